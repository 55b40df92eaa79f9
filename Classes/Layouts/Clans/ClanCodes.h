#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velloquin {

class ClanDataObject;

/// The codes by which a fashion house names its region, language and privacy on the wire, and the roles that a
/// player holds in a house, as the house's and the player's models tell them.
namespace clans {

/// In the order in which the settings pickers list them.
inline constexpr std::array<std::string_view, 7> kRegionCodes = {"na", "eu", "au", "sa", "ca", "asia", "africa"};
/// In the order of the game's languages, English first.
inline constexpr std::array<std::string_view, 6> kLanguageCodes = {"en", "pt", "fr", "it", "de", "es"};

/// A house's privacy.
enum class Status : int { Public = 0, Private = 1, Closed = 2 };

struct StatusTexts {
    Status status;
    std::string_view code;
    std::string_view titleKey;
    std::string_view subtitleKey;
};

inline constexpr std::array<StatusTexts, 3> kStatuses = {{
    {Status::Public, "0", "fashion_settings_public", "fashion_settings_public_sub"},
    {Status::Private, "1", "fashion_settings_private", "fashion_settings_private_sub"},
    {Status::Closed, "2", "fashion_settings_closed", "fashion_settings_closed_sub"},
}};

/// The localized name of a region's code, of any letter case; empty for an empty code.
std::string regionName(std::string_view code);
/// The index of a language's code among the game's languages, or -1.
int languageIndex(std::string_view code);
/// The localized name of the game language with that code; an unknown code is shown as it is.
std::string languageName(std::string_view code);

/// The viewer's relation to one house.
enum class Role { Clanless, Applicant, MemberOfAnotherClan, Member, CoLeader, Leader };

struct Standing {
    Role role = Role::Clanless;
    /// The co-leader to whom the leader is handing the house over.
    bool isPendingLeader = false;
};

/// The first, smallest, id of the leader set; 0 when the set is empty.
std::int32_t leaderOf(const ClanDataObject& clan);
/// Whether the house has no room left: its members are at least its capacity.
bool isFull(const ClanDataObject& clan);
/// Whether the player's closet is big enough to join a house.
bool mayJoinByLevel(std::int32_t closetLevel, std::int32_t minimumJoinLevel);

/// The viewer's standing in a house. Only the low 32 bits of the player's clan id are compared. `clan` may be null,
/// which leaves only what the player's own model tells.
Standing standingOf(std::int32_t viewerId, std::int64_t viewerClanId, std::int64_t viewerPendingClanId,
                    std::int64_t clanId, const ClanDataObject* clan);

} // namespace clans
} // namespace velloquin
