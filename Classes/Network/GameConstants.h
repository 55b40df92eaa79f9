#pragma once

#include <string>

namespace velloquin {

/// The table of server environments and the one in use. It never changes, so any thread may read it.
class GameConstants {
public:
    enum class Server { Unknown = 0, Stage = 1, Production = 2, ContentTeam = 3, Dev = 4, Qa = 5 };

    static GameConstants* getInstance();

    /// The game always talks to production.
    void setCurrentServer() { currentServer = Server::Production; }

    /// Scheme and host, without a trailing "/".
    std::string apiBase() const;
    std::string contentBase() const;

    std::string serverName() const;
    /// The display name of any environment: "STAGE", "PRODUCTION", "CONTENT TEAM", "DEV", "QA", else "UNKNOWN".
    static std::string serverName(Server server);
    std::string chatRoomPrefix() const;

    /// The version and the file of the garment catalogue in the application package.
    int getCurrentBundleVersion() const;
    std::string getCurrentBundleBinaryFileName(bool avatarVersion3) const;

    Server currentServer = Server::Unknown;

private:
    GameConstants() { setCurrentServer(); }
};

} // namespace velloquin
