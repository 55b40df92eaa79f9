#pragma once

#include "Network/ActionParams.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velloquin {

class Action;

/// One row of the table of server actions: all that sets one action apart from the others.
struct ActionDefinition {
    enum Trait : unsigned {
        /// The request carries "sid", "user_id", "did".
        kSid = 1U << 0,
        kUserId = 1U << 1,
        kDid = 1U << 2,
        /// Signed without the user token, which its reply may bring.
        kPreLogin = 1U << 3,
        /// A msgpack reply has no signature.
        kUnsignedReply = 1U << 4,
        /// A final failure goes to the caller; without this it restarts the game.
        kFailsToCaller = 1U << 5,
        /// A final failure that only a notice of the server has told the player of goes to the caller, who must go
        /// on behind it; any other restarts the game as without kFailsToCaller.
        kNoticeToCaller = 1U << 6,
    };

    std::string_view name;
    int retries = 0;
    unsigned traits = 0;
    /// Checked in this order before the call is sent.
    std::vector<std::string_view> required = {};
    /// The action's own step before each attempt is sent, if it has one.
    void (*prepare)(Action& action, ActionParams& params) = nullptr;
    std::string_view endpoint = "/api.php";

    bool has(Trait trait) const { return (traits & trait) != 0; }
};

/// Every server action, by name.
const std::map<std::string_view, ActionDefinition>& getActionClassMap();

/// The actions that the channel itself knows by name.
namespace actions {
inline constexpr const char* kBuyDiamonds = "BuyDiamonds";
inline constexpr const char* kGetGarments = "GetGarments";
inline constexpr const char* kGetUserData = "GetUserData";
inline constexpr const char* kLaunchGame = "LaunchGame";
inline constexpr const char* kPoll = "Poll";
} // namespace actions

} // namespace velloquin
