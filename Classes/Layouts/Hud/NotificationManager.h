#pragma once

#include "Engine/Base/Object.h"
#include "Layouts/Hud/NotificationLayout.h"

#include <atomic>
#include <mutex>
#include <queue>
#include <vector>

namespace velloquin {

/// Shows banners over the game, one batch at a time. The banners of a batch lie on each other, the last on top.
class NotificationManager final : public engine::Object {
public:
    using Batch = std::queue<NotificationData>;

    /// Never destroyed. Any thread.
    static NotificationManager* getInstance();

    /// Any thread.
    void showNotification(Batch batch);
    /// Banners that are on screen stay.
    void clearPendingNotifications();

    bool isShowing() const;
    bool isCurrentNotification(const NotificationLayout* banner) const;
    bool isNotificationActive(const NotificationLayout* banner) const;
    void notificationEnded(NotificationLayout* banner);

    /// While paused, batches wait.
    bool isPaused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    /// A tutorial owns the pause, so loading leaves it alone.
    bool getLockPause() const { return lockPause_; }
    void setLockPause(bool locked) { lockPause_ = locked; }
    /// The closet has reached a new level that the player has not been told of.
    bool getShowLevelUpPopup() const { return showLevelUpPopup_; }
    void setShowLevelUpPopup(bool due) { showLevelUpPopup_ = due; }

private:
    NotificationManager() = default;

    void update(float dt);
    Batch takeNextBatch();

    /// Guards the two lists.
    mutable std::mutex mutex_;
    std::queue<Batch> pending_;
    /// In the order of their creation; the last is the current banner.
    std::vector<engine::Ref<NotificationLayout>> active_;

    std::atomic<bool> paused_ = false;
    std::atomic<bool> lockPause_ = false;
    std::atomic<bool> showLevelUpPopup_ = false;
};

/// Queues one banner as a batch of its own:  showBanner({.message = text, .title = localized("saved")});
void showBanner(NotificationData banner);

} // namespace velloquin
