#include "Layouts/Events/EventDataHelper.h"

#include "Avatar/GarmentDownloadManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"

#include <utility>

namespace velloquin {

EventDataHelper EventDataHelper::hlpr;

void EventDataHelper::downloadInitialGarments(std::set<std::int64_t> garmentIds, Completion done, const void* owner)
{
    completion = std::move(done);
    cancelRunning();
    owner_ = owner;
    requestedIds.assign(garmentIds.begin(), garmentIds.end());
    pendingCount = static_cast<int>(requestedIds.size());

    // Nothing to wait for would leave the batch open for ever, and the scene that asked without its garments.
    if (requestedIds.empty()) {
        if (const Completion finished = std::exchange(completion, {}))
            finished({});
        return;
    }
    // A garment that is ready already reports inside the request, so the count is set before the first one.
    const std::vector<std::int64_t> batch = requestedIds;
    for (const std::int64_t id : batch) {
        GarmentDownloadManager::getInstance()->createDownloadRequest(
            static_cast<int>(id), GarmentDownloadManager::kUsualPriority, this,
            {this, &EventDataHelper::garmentsDownloadedCallback});
    }
}

void EventDataHelper::downloadFashionFixInitialGarments(std::int32_t eventId, Completion done, const void* owner)
{
    fashionFixEventId = eventId;
    std::vector<std::int32_t> offered;
    std::set<std::int32_t> initial;
    if (const auto event = readModel<EventDataObject>(eventId)) {
        offered = event->garments;
        initial = event->initialGarmentsList;
    }

    std::int64_t hair = -1;
    std::int64_t makeup = -1;
    for (const std::int32_t id : offered) {
        const auto garments = readGarments(id);
        if (!garments)
            continue;
        const std::string_view superType = garments->getSuperType(id);
        if (hair < 0 && superType == "hair")
            hair = id;
        else if (makeup < 0 && superType == "makeup")
            makeup = id;
        if (hair >= 0 && makeup >= 0)
            break;
    }

    // A kind that the event lacks would join as -1, which no download ever answers: it is left out, as are garments
    // that the catalogue does not know.
    std::set<std::int64_t> picks;
    for (const std::int64_t id : {makeup, hair}) {
        if (id >= 0)
            picks.insert(id);
    }
    for (const std::int32_t id : initial) {
        if (readGarments(id))
            picks.insert(id);
    }
    // The event is read as a copy, so that `done` may run, and write models, without the cache's lock held.
    downloadInitialGarments(std::move(picks), std::move(done), owner);
}

void EventDataHelper::cancelDownloads(const void* owner)
{
    if (owner == owner_)
        cancelRunning();
}

void EventDataHelper::cancelRunning()
{
    GarmentDownloadManager::getInstance()->cancelDownloads(this);
    pendingCount = 0;
    owner_ = nullptr;
}

void EventDataHelper::garmentsDownloadedCallback(int /*garmentId*/)
{
    if (pendingCount <= 0)
        return;
    if (--pendingCount > 0 || !completion)
        return;
    const Completion finished = std::exchange(completion, {});
    finished(std::set<std::int64_t>(requestedIds.begin(), requestedIds.end()));
}

} // namespace velloquin
