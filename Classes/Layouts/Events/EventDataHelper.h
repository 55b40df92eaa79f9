#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace velloquin {

/// Fetches the garments that an event starts a look with, before a dressing scene or a story shows them. One batch
/// runs at a time: a new one replaces the one before, whose completion is then never called. Main thread only.
class EventDataHelper {
public:
    using Completion = std::function<void(std::set<std::int64_t>)>;

    /// The only helper; its downloads are owned by it.
    static EventDataHelper hlpr;

    /// Downloads the garments, then calls `done` once with their ids. With nothing to fetch it calls `done` at once.
    /// `owner` is the screen that asked, which alone may cancel the batch.
    void downloadInitialGarments(std::set<std::int64_t> garmentIds, Completion done, const void* owner);
    /// Picks a fashion-fix event's first hair style and makeup, with its starting garments, and downloads them.
    void downloadFashionFixInitialGarments(std::int32_t eventId, Completion done, const void* owner);
    /// Forgets the batch that is running when `owner` started it: its `done` is never called. A screen that goes
    /// away thus leaves alone the batch of the screen that replaced it.
    void cancelDownloads(const void* owner);

    void garmentsDownloadedCallback(int garmentId);

    std::int32_t getFashionFixEventId() const { return fashionFixEventId; }
    int getPendingCount() const { return pendingCount; }

private:
    std::vector<std::int64_t> requestedIds;
    int pendingCount = 0;
    std::int32_t fashionFixEventId = 0;
    Completion completion;
    const void* owner_ = nullptr;

    void cancelRunning();
};

} // namespace velloquin
