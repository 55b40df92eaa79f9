#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/Framework/LinkRecord.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace velloquin {

class LevelOneData;

/// Routes links to places in the game: a scene, then a popup or second scene, then a web page. A link from outside
/// reloads the game and runs once it has loaded; a link from inside runs at once.
///
/// Main thread only, but for `setLaunchLinkParams`, `addCachedPixlog` and the deferred-reload flag.
class DeepLinkManager {
public:
    /// A popup that a launch link asked for, which waits for the first tab scene.
    enum class QueuedPopup { None = 0, EarnTab = 1, DiamondsTab = 2, PromoTab = 3, Account = 4, OwnClan = 5 };

    /// The "Scene" of a link that carries a celebrity promo code, and the code's key among the user variables.
    static constexpr const char* kQuenbryKey = "quenbryKey";

    static DeepLinkManager* singleton();

    /// Takes a link from outside. Any but a promo code asks for a reload of the game.
    void setLaunchLinkParams(const LinkRecord& record);
    bool getDeferredReloadGame() const;
    void setDeferredReloadGame(bool reload);

    /// Takes a link from inside the game. Without `runNow` it waits for `executeCurrentState`.
    void pushDeepLink(const LinkRecord& record, bool runNow = true);
    /// Runs the waiting link. After loading, and without one, it opens the default destination.
    void executeCurrentState();
    /// Opens the queued popup and answers whether there was one.
    bool checkAndLaunchQueuedPopup();
    /// For a logout: drops the waiting link, so that the next session opens on its default destination.
    void resetPendingState();

    /// Keeps the analytics record of an outside link until a user id is known.
    void addCachedPixlog(const LinkRecord& record);
    /// Sends those records. Sent from the background, they are kept to be sent again.
    void executeCachedPixlogs(bool background);

    /// Empty for a scene that links from outside may not open.
    static std::string getLayoutName(const std::string& sceneName);
    /// A link's "Tab" must be below this.
    static int getMaxTabIndex(const std::string& sceneName);

    /// The event that the last link to the events hub named; the new-user flow starts with it.
    std::int64_t linkedEventId = 0;

private:
    DeepLinkManager() = default;

    static bool quenbryPromo(const LinkRecord& record);
    bool pushScene(const LinkRecord& record);
    engine::Ref<LevelOneData> makeLevelOneData(const LinkRecord& record) const;
    static void pushDefault();

    void pushSecondaryScene(const LinkRecord& record);
    void queueSecondaryScene(const std::string& name);
    static void openSecondaryScene(const std::string& name, const LinkRecord& record);

    std::string linkSceneName;
    QueuedPopup queuedPopupKind = QueuedPopup::None;
    LinkRecord linkState;
    /// False until the first link has run, and while one from outside runs.
    bool inGame = false;

    /// Guards the members below.
    mutable std::mutex mutex_;
    LinkRecord launchParams;
    std::vector<LinkRecord> cachedPixlogs;
    bool DeferredReloadGame = false;
};

} // namespace velloquin
