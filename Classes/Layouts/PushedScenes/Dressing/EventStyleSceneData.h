#pragma once

#include "Avatar/Garment.h"
#include "Layouts/PushedScenes/Dressing/BaseDressSceneData.h"

#include <map>

namespace velloquin {

/// What the scene for styling an event entry is opened with.
class EventStyleSceneData : public BaseDressSceneData {
public:
    void parseJson(const GameJSONValue& json) override;

    // The accessors that tutorials and the scene use; the members below are the same values.
    virtual const std::map<std::int64_t, int>& getCurrentEventGarmentCount() const { return currentEventGarmentCount; }
    virtual void setCurrentEventGarmentCount(const std::map<std::int64_t, int>& value)
    {
        currentEventGarmentCount = value;
    }
    virtual const std::vector<engine::Ref<Garment>>& getAvatarGarments() const { return avatarGarments; }
    virtual void setAvatarGarments(const std::vector<engine::Ref<Garment>>& value) { avatarGarments = value; }
    virtual const std::vector<int>& getAvatarGarmentsVersion() const { return avatarGarmentsVersion; }
    virtual void setAvatarGarmentsVersion(const std::vector<int>& value) { avatarGarmentsVersion = value; }
    virtual const std::string& getSkinColor() const { return skinColor; }
    virtual void setSkinColor(const std::string& value) { skinColor = value; }
    virtual bool getOpenOnce() const { return openOnce; }
    virtual void setOpenOnce(bool value) { openOnce = value; }
    virtual int getSourceTab() const { return sourceTab; }
    virtual void setSourceTab(int value) { sourceTab = value; }
    virtual bool getClearFilter() const { return clearFilter; }
    virtual void setClearFilter(bool value) { clearFilter = value; }
    virtual std::int32_t getBorrowedGarmentId() const { return borrowedGarmentId; }
    virtual void setBorrowedGarmentId(std::int32_t value) { borrowedGarmentId = value; }
    virtual std::int32_t getBorrowedFriendId() const { return borrowedFriendId; }
    virtual void setBorrowedFriendId(std::int32_t value) { borrowedFriendId = value; }
    virtual std::int32_t getChosenCloset() const { return chosenCloset; }
    virtual void setChosenCloset(std::int32_t value) { chosenCloset = value; }
    virtual bool getIsTuckin() const { return isTuckin; }
    virtual void setIsTuckin(bool value) { isTuckin = value; }
    virtual bool getPreFilterSeason() const { return preFilterSeason; }
    virtual void setPreFilterSeason(bool value) { preFilterSeason = value; }
    virtual bool getResetAvatarOnLoad() const { return resetAvatarOnLoad; }
    virtual void setResetAvatarOnLoad(bool value) { resetAvatarOnLoad = value; }
    virtual bool getBoostUnwornEnabled() const { return boostUnwornEnabled; }
    virtual void setBoostUnwornEnabled(bool value) { boostUnwornEnabled = value; }
    virtual bool getIsTutorialEvent() const { return isTutorialEvent; }
    virtual void setIsTutorialEvent(bool value) { isTutorialEvent = value; }

    /// The clan's free copies, by garment id.
    std::map<std::int64_t, int> currentEventGarmentCount;

    // An outfit to put on.
    std::vector<engine::Ref<Garment>> avatarGarments;
    std::vector<int> avatarGarmentsVersion;
    std::string skinColor;
    bool isTuckin = false;
    /// -1 for none.
    std::int32_t borrowedGarmentId = -1;
    std::int32_t borrowedFriendId = -1;
    std::int32_t chosenCloset = -1;

    /// The tab of the events screen to return to.
    int sourceTab = 0;
    bool openOnce = false;
    /// The scene clears the filter selection as it opens, and this flag with it.
    bool clearFilter = false;
    bool preFilterSeason = true;
    bool resetAvatarOnLoad = false;
    bool boostUnwornEnabled = true;
    bool isTutorialEvent = false;
};

/// What the scene for a fashion fix is opened with.
class FashionFixStyleSceneData : public EventStyleSceneData {};

} // namespace velloquin
