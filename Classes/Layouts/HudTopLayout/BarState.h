#pragma once

// What the top bar, HudTopLayout, remembers of its own display, in groups.

#include "Engine/Base/Ref.h"
#include "Engine/Math/Geometry.h"
#include "TouchHandler/TouchEventType.h"
#include "Utilities/Delegate.h"

#include <cstdint>
#include <map>
#include <string>

namespace velloquin {

class PushedSceneBase;
class SettingsLayout;

/// The entries of the main menu. An entry's number is also the index of its alert.
enum MenuEntry : int {
    kMenuInbox = 3,
    kMenuHome = 4,
    kMenuEarnCurrency = 5,
    kMenuPremiumStore = 6,
    kMenuFashionFeed = 7,
    kMenuPerfectLook = 8,
    kMenuVoting = 9,
    kMenuEvents = 10,
    kMenuShop = 11,
    kMenuProfile = 12,
    kMenuClanRally = 13, ///< An alert without an entry of its own.
    kMenuClan = 14,
    kMenuVip = 15,
    kMenuDeals = 16,
    kMenuAccount = 18,
    kMenuLogOut = 19,
    kMenuScreenRecording = 20,
    kMenuHelp = 21,
};

/// The figures of the currency line.
struct Balances {
    std::int32_t cash = 0;
    std::int32_t tickets = 0;
    std::int32_t ticketCap = 0;
    std::int32_t diamonds = 0;
};

struct CurrencyDisplay {
    static constexpr std::int32_t kNoFake = -1;

    /// Where the next count-ups start.
    Balances displayed;
    /// A tutorial shows these in place of the player's own while they are 0 or more.
    std::int32_t fakeCash = kNoFake;
    std::int32_t fakeDiamonds = kNoFake;
    /// Where the layout file puts the line, which leaves room for a message under it.
    float lineY = 0;
};

struct ChatBadge {
    /// The last arguments of `showChatAlert`.
    bool savedShown = false;
    int savedCount = 0;
    bool showing = false;
    bool rallyPending = false;
};

/// The main menu, which the bar and the tab scene uncover by sliding to the right.
struct SlideOutMenu {
    engine::Ref<SettingsLayout> layout;
    /// The tab scene that slides with the bar; it withdraws itself when it leaves.
    PushedSceneBase* scene = nullptr;
    /// Runs when the menu has closed.
    FastDelegate0 onClosed;

    bool locked = false;
    bool sliding = false;
    bool open = false;
    /// Open, or being dragged.
    bool dragTouchEnabled = false;
    /// To be rebuilt before it next opens, and then with the alerts of the feed and the deals.
    bool stale = false;
    bool alertsPending = false;
    bool hasClanEntry = false;
};

/// What the store and the inbox leave with the bar.
struct StoreNotes {
    std::string promoText;
    std::string promoType;
    bool canClaimAllowance = false;
    bool delayedUpdateSaleData = false;
    /// The menu points to a video that pays.
    bool videoUpsell = false;
    int popupWatchCount = 0;
    /// The device's time when the wallet boost was last found inactive, in seconds; 0 before that.
    std::int64_t walletCheckTime = 0;
};

/// The caller's own answers to the push-notification question.
struct KeptAnswers {
    TapHandler yes;
    TapHandler no;
};

/// What has been worked out about the player's closet.
struct ClosetLookups {
    /// Owned garments by season key, then by user filter type.
    std::map<std::string, std::map<std::string, int>> seasonCounts;
    /// Garment ids by the name of the hair style.
    std::map<std::string, std::int32_t> blackHairIds;
    /// Closet levels by garment id.
    std::map<std::int32_t, std::int32_t> hairLevels;
    std::map<std::int32_t, std::int32_t> makeupLevels;
};

} // namespace velloquin
