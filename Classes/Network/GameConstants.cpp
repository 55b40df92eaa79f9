/*
 * Answers questions about the server in use, which the constructor sets to production. Names and
 * chat prefixes come from a table indexed by the enum's number, addresses from the settings, and
 * the bundled catalogue's version and file are given for production only.
 */
#include "Network/GameConstants.h"

#include "Platform/Settings.h"

#include <array>

namespace velloquin {
namespace {

// A new `Server` value needs its row at the index equal to its number, as ContentTeam, 3, finds
// "CONTENT TEAM".
struct Environment {
    const char* name;
    const char* chatRoomPrefix;
};

/// By GameConstants::Server. The addresses of the one in use are the deployment's settings.
constexpr std::array<Environment, 6> kEnvironments = {{
    {"UNKNOWN", ""},
    {"STAGE", "stage_"},
    {"PRODUCTION", "prod_"},
    {"CONTENT TEAM", "stage_"},
    {"DEV", "stage_"},
    {"QA", "stage_"},
}};

constexpr int kBundledCatalogueVersion = 2496;

} // namespace

GameConstants* GameConstants::getInstance()
{
    // Created on first use, which the language makes thread-safe, and never deleted, so it stays
    // valid during shutdown.
    static auto* const instance = new GameConstants;
    return instance;
}

std::string GameConstants::apiBase() const
{
    return currentServer == Server::Unknown ? "" : Settings::get().apiBase;
}

std::string GameConstants::contentBase() const
{
    return currentServer == Server::Unknown ? "" : Settings::get().contentBase;
}

std::string GameConstants::serverName() const
{
    return serverName(currentServer);
}

std::string GameConstants::serverName(Server server)
{
    const auto index = static_cast<std::size_t>(server);
    // A number outside the table, negative ones included after the cast, falls back to "UNKNOWN".
    return index < kEnvironments.size() ? kEnvironments[index].name : kEnvironments[0].name;
}

std::string GameConstants::chatRoomPrefix() const
{
    // Unlike `serverName`, this throws for a number outside the table.
    return kEnvironments.at(static_cast<std::size_t>(currentServer)).chatRoomPrefix;
}

int GameConstants::getCurrentBundleVersion() const
{
    // 0 goes with the empty file name below: no catalogue is named for other servers.
    return currentServer == Server::Production ? kBundledCatalogueVersion : 0;
}

std::string GameConstants::getCurrentBundleBinaryFileName(bool avatarVersion3) const
{
    if (currentServer != Server::Production)
        return {};
    return avatarVersion3 ? "garmentsultra_PROD.bin.gz" : "garments_PROD.bin.gz";
}

} // namespace velloquin
