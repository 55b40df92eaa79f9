/*
 * Takes in the player's tutorial progress and tells the app about it in two stages. init()
 * compares the arriving locks with the held ones and informs observers at once, then stores the
 * data, saves the state locally and queues dispatchEvents(). That later step copies what it needs
 * under the cache's read lock and signals the host, the engine's event dispatcher and the guided
 * flows. The destructor withdraws queued work, as it refers to this object by pointer.
 */
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"

#include "Data/DataHost.h"
#include "Data/Models/ModelField.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Input/EventDispatcher.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalData.h"

namespace velloquin {

namespace {

UserTutorialProgressTrackerDataObject::LockedFeatures readLocks(const GameJSONValue& locks)
{
    return {
        .voting = locks["voting"].GetBool(),
        .profile = locks["profile"].GetBool(),
        .inbox = locks["inbox"].GetBool(),
        .leaderboard = locks["leaderboard"].GetBool(),
        .clanJoin = locks["clan_join"].GetBool(),
        .clanCreate = locks["clan_create"].GetBool(),
        .story = locks["story"].GetBool(),
        .tour = locks["tour"].GetBool(),
        .shopOnline = locks["shop_online"].GetBool(),
        .createLook = locks["create_look"].GetBool(),
        .mediumEvents = locks["medium_events"].GetBool(),
        .aggressiveEvents = locks["aggressive_events"].GetBool(),
        .flashbackEvents = locks["flashback_events"].GetBool(),
    };
}

} // namespace

std::span<const ModelField> UserTutorialProgressTrackerDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id},
        {"state", &Self::state},
        {"tutorial_id", &Self::tutorialId, Via::Int64},
    };
    return kFields;
}

void UserTutorialProgressTrackerDataObject::init(const GameJSONValue& json, bool isNew)
{
    // Kept apart from lockedFeatures until the comparison is done; storing it directly would leave
    // no old values to compare with.
    const LockedFeatures arrived = readLocks(json["locked_features"]);
    // Set ahead of the base init because reportChangedLocks() sends the id to the observers.
    id = json["id"].GetInt64();
    if (!DataHost::current().getUseOldLoginFlow())
        reportChangedLocks(arrived);

    DataObject::init(json, isNew);
    lockedFeatures = arrived;
    // Entries are overwritten or added, not cleared, so a feature missing from this reply keeps
    // its earlier threshold.
    for (const auto& [feature, events] : json["unlock_feature_thresholds"].members())
        unlockFeatureThresholds[feature] = events.GetInt();
    if (const GameJSONValue counts = json["event_entry_count"]; counts.IsObject())
        timedEventEntryCount = counts["timed"].GetInt();

    saveLocalData(std::to_string(state), "TutorialProgressState", "LocalData", true);
    postWork(this, "user_tracker_data_object_dispatch_events", &Self::dispatchEvents);
}

UserTutorialProgressTrackerDataObject::~UserTutorialProgressTrackerDataObject()
{
    WorkQueue::getInstance()->removeWorkers(this);
}

void UserTutorialProgressTrackerDataObject::reportChangedLocks(const LockedFeatures& arrived) const
{
    constexpr std::pair<const char*, bool LockedFeatures::*> kWatched[] = {
        {PROPERTY_HOME_LOCKED, &LockedFeatures::leaderboard},
        {PROPERTY_CLAN_LOCKED, &LockedFeatures::clanJoin},
        {PROPERTY_PROFILE_LOCKED, &LockedFeatures::profile},
    };

    std::vector<UpdatedProperty> changes;
    for (const auto& [property, lock] : kWatched) {
        // For a new tracker the held locks are all false, so a profile that arrives locked is
        // reported as a change from false to true.
        if (lockedFeatures.*lock != arrived.*lock)
            changes.push_back(UpdatedProperty::of(property, lockedFeatures.*lock, arrived.*lock));
    }
    // Called even when changes is empty.
    notifyObservers(kindName.c_str(), static_cast<std::int32_t>(id), changes);
}

void UserTutorialProgressTrackerDataObject::dispatchEvents()
{
    // Copied out, since the listeners may want the write lock.
    std::int32_t reachedState = 0;
    std::int32_t entryCount = 0;
    if (const ModelsCacheReadLock lock; lock.isLocked()) {
        reachedState = state;
        entryCount = timedEventEntryCount;
    }
    // Also ends here if the read lock was not obtained, since reachedState is then still 0.
    if (reachedState < 1)
        return;

    DataHost& host = DataHost::current();
    host.setServerNufState(reachedState);
    engine::eventDispatcher().dispatchCustomEvent(kProgressEvent, this);
    host.fireGuidedFlowEvent("TUTORIAL_PROGRESS_STATUS_UPDATE", reachedState);
    // The count is -1 until a reply has brought event_entry_count.
    host.fireGuidedFlowEvent("EVENT_ENTRY_COUNT", entryCount);
}

std::int32_t
UserTutorialProgressTrackerDataObject::getNumEventsNeededToUnlockFeature(const std::string& featureName) const
{
    const auto found = unlockFeatureThresholds.find(featureName);
    return found == unlockFeatureThresholds.end() ? -1 : found->second;
}

} // namespace velloquin
