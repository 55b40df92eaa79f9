/*
 * Queues batches of banners and puts them on the game layer one batch at a time. showNotification
 * stores a batch in pending_. The scheduled update takes the oldest one, once active_ is empty,
 * and creates all its banners in the same pass. Each banner stays in active_ until
 * notificationEnded removes it, and the last removal lets the next update go on. One mutex guards
 * both lists.
 */
#include "Layouts/Hud/NotificationManager.h"

#include "Engine/Base/Scheduler.h"
#include "Layouts/Shell/GameApplication.h"
#include "UI/MainScene.h"

#include <algorithm>

namespace velloquin {
namespace {

constexpr int kBannerZOrder = 100;

} // namespace

NotificationManager* NotificationManager::getInstance()
{
    static auto* const manager = new NotificationManager;
    return manager;
}

void NotificationManager::showNotification(Batch batch)
{
    if (batch.empty())
        return;
    engine::scheduler().schedule(this, &NotificationManager::update);
    const std::lock_guard lock(mutex_);
    pending_.push(std::move(batch));
}

void NotificationManager::clearPendingNotifications()
{
    const std::lock_guard lock(mutex_);
    pending_ = {};
}

void NotificationManager::update(float)
{
    if (paused_ || GameApplication::getInstance()->isReloading || !MainScene::gameLayer())
        return;
    // The lock is held for the list change alone, not while a banner is created, added or started.
    // The mutex isn't recursive, so a banner that asked isCurrentNotification under it would
    // deadlock.
    for (Batch batch = takeNextBatch(); !batch.empty(); batch.pop()) {
        auto* banner = createLayout<NotificationLayout>(std::move(batch.front()));
        {
            const std::lock_guard lock(mutex_);
            active_.emplace_back(banner);
        }
        MainScene::gameLayer()->addChild(banner, kBannerZOrder);
        banner->startAnimation();
    }
}

/// Empty while a batch is on screen.
NotificationManager::Batch NotificationManager::takeNextBatch()
{
    const std::lock_guard lock(mutex_);
    if (!active_.empty() || pending_.empty())
        return {};
    Batch batch = std::move(pending_.front());
    pending_.pop();
    return batch;
}

bool NotificationManager::isShowing() const
{
    const std::lock_guard lock(mutex_);
    return !active_.empty();
}

bool NotificationManager::isCurrentNotification(const NotificationLayout* banner) const
{
    const std::lock_guard lock(mutex_);
    // With banners A and B active, B is current; when B ends, A becomes current.
    return !active_.empty() && active_.back().get() == banner;
}

bool NotificationManager::isNotificationActive(const NotificationLayout* banner) const
{
    const std::lock_guard lock(mutex_);
    return std::any_of(active_.begin(), active_.end(), [banner](const auto& active) { return active.get() == banner; });
}

void NotificationManager::notificationEnded(NotificationLayout* banner)
{
    const std::lock_guard lock(mutex_);
    std::erase_if(active_, [banner](const auto& active) { return active.get() == banner; });
}

void showBanner(NotificationData banner)
{
    NotificationManager::Batch batch;
    batch.push(std::move(banner));
    NotificationManager::getInstance()->showNotification(std::move(batch));
}

} // namespace velloquin
