#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <map>
#include <string>

namespace velloquin {

/// How far the player is in the new-user flow, and what is still locked. Cached under the user id.
class UserTutorialProgressTrackerDataObject final : public Model<UserTutorialProgressTrackerDataObject> {
public:
    static constexpr std::string_view kKind = "UserTutorialProgressTrackerData";

    // The properties that observers can watch.
    static constexpr const char* PROPERTY_PROFILE_LOCKED = "profile";
    static constexpr const char* PROPERTY_HOME_LOCKED = "leaderboard";
    static constexpr const char* PROPERTY_CLAN_LOCKED = "clan_join";

    /// The engine event that follows an init, with the tracker as its user data.
    static constexpr const char* kProgressEvent = "TUTORIAL_PROGRESS_UPDATE";

    /// True while the feature is locked.
    struct LockedFeatures {
        bool voting = false;
        bool profile = false;
        bool inbox = false;
        bool leaderboard = false;
        bool clanJoin = false;
        bool clanCreate = false;
        bool story = false;
        bool tour = false;
        bool shopOnline = false;
        bool createLook = false;
        bool mediumEvents = false;
        bool aggressiveEvents = false;
        bool flashbackEvents = false;
    };

    ~UserTutorialProgressTrackerDataObject() override;

    void init(const GameJSONValue& json, bool isNew) override;

    /// What follows an init on the main thread: from state 1 on, screens and guided flows hear of the progress.
    void dispatchEvents();

    /// -1 for a feature that the server never named.
    std::int32_t getNumEventsNeededToUnlockFeature(const std::string& featureName) const;

    std::int32_t state = 0;
    std::int32_t tutorialId = -1;

    LockedFeatures lockedFeatures;
    std::map<std::string, std::int32_t> unlockFeatureThresholds;
    std::int32_t timedEventEntryCount = -1;

private:
    std::span<const ModelField> fields() const override;

    void reportChangedLocks(const LockedFeatures& arrived) const;
};

} // namespace velloquin
