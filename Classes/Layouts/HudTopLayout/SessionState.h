#pragma once

// What the session hub, HudTopLayout, knows of the player, in groups. A reload starts all of it afresh.

#include "Layouts/Framework/SceneType.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velloquin {

/// What the player has liked, by id.
struct Likes {
    std::set<std::int64_t> looks;
    std::set<std::int64_t> garments;
    std::set<std::int64_t> brands;
};

/// Where the game opens when no link says otherwise.
struct LandingData {
    SceneType sceneType = SceneType::Home;
    int tabId = 0;
    int eventId = -1;
    std::string layoutName = "level_1";
};

/// Whether, and when, to ask the player to rate the game, as the inbox last said.
struct RateMePrompt {
    bool wanted = false;
    /// Event messages still to be claimed before the prompt is due.
    int countdown = 0;
};

/// What the replies about the user and the game say beside their models.
struct ServerFacts {
    /// In the server's order.
    std::vector<std::int32_t> brandIds;
    /// By season key: the digest of a stored game-data reply that is still current, or "true" or "false".
    std::map<std::string, std::string> garmentRequestFlags;
    std::string filterKey;
    /// The story that explains voting.
    std::int32_t gameVotingStoryId = -1;
    bool emailPermissions = false;
    bool promo = false;
    /// The rating dialog's title, text and two buttons, once the inbox has sent them.
    std::vector<std::string> rateMeTexts;
    RateMePrompt rateMe;
};

/// The player's dealings with garments in this session.
struct Wardrobe {
    static constexpr std::int32_t kNotFetched = -1;

    /// The id of the "UserGarmentsData" model in use.
    std::int32_t garmentDataId = kNotFetched;
    /// The garment last bought for each slot, until the outfit in progress has put it on.
    std::map<int, std::int32_t> chosenGarments;
};

/// The texts of the alert that can only be left by quitting.
struct FatalAlert {
    std::string title;
    std::string message;
};

/// A link that the player agreed to, which is sent once the tutorial's flow has ended.
struct PendingLinks {
    bool facebook = false;
    bool email = false;
};

/// A message from support that asks the player to reload the game or clear its cache.
struct ToolboxAlert {
    static constexpr int kNone = 0;
    static constexpr int kReload = 1;

    std::string message;
    int pending = kNone;
    bool shown = false;
};

/// Calls that the bar could not act on yet; the per-frame update repeats them.
struct DeferredBarCalls {
    bool enableChatPending = false;
    bool enableChat = false;
    bool showChatPending = false;
    bool showChat = false;
    bool chatAlertPending = false;
    bool chatAlertShown = false;
    int chatAlertCount = 0;
    bool rebuildSettings = false;
};

} // namespace velloquin
