#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>

namespace velloquin {

/// What the results of an event are opened with: by the inbox for the player's own entry, by the borrow mail for a
/// friend's look, or by a finished event's card for its lists alone.
class EventResultsData : public Cloneable<EventResultsData> {
public:
    enum class Mode { OwnResults = 0, ListsOnly = 1 };
    enum class AfterClose { Nothing = 0, SharePopup = 3, RateAppPopup = 4 };

    ~EventResultsData() override;

    /// Reads only the five switches, each only when present.
    void parseJson(const GameJSONValue& json) override;

    virtual bool getPostEnabled() const { return postEnabled_; }
    virtual void setPostEnabled(bool enabled) { postEnabled_ = enabled; }
    virtual bool getStyleScoreEnabled() const { return styleScoreEnabled_; }
    virtual void setStyleScoreEnabled(bool enabled) { styleScoreEnabled_ = enabled; }
    virtual bool getShareEnabled() const { return shareEnabled_; }
    virtual void setShareEnabled(bool enabled) { shareEnabled_ = enabled; }
    virtual bool getEnableRateAppPopup() const { return rateAppPopupEnabled_; }
    virtual void setEnableRateAppPopup(bool enabled) { rateAppPopupEnabled_ = enabled; }
    virtual bool getCloseButtonEnabled() const { return closeButtonEnabled_; }
    virtual void setCloseButtonEnabled(bool enabled) { closeButtonEnabled_ = enabled; }

    std::int64_t eventId = 0;
    /// 0 stands for the owner that the look names.
    std::int64_t resultsUserId = 0;
    /// The inbox's row for the event: "outfit_id", "status", "rewards_cost", "rewards_afford".
    GameJSONValue messageData;
    /// The message was opened before: the final values show at once.
    bool messageRead = false;
    std::int64_t messageId = 0;
    /// A list tab was last shown.
    int listTabActive = 0;
    /// The last tab shown, plus one.
    int selectedTab = 0;
    int resultsMode = static_cast<int>(Mode::OwnResults);
    /// Set by the opener; the screen does not read it.
    bool reservedFlag = false;
    int afterCloseAction = static_cast<int>(AfterClose::Nothing);
    /// A friend's look page in place of the player's own results.
    bool friendResult = false;
    std::int64_t friendOutfitId = -1;
    /// Handed to the friend's page, which does not read it.
    bool friendPageFlag = false;
    /// An older top look: the friend's page keeps the tab bar.
    bool oldTopLook = false;

private:
    bool postEnabled_ = true;
    bool styleScoreEnabled_ = true;
    bool shareEnabled_ = true;
    bool rateAppPopupEnabled_ = true;
    bool closeButtonEnabled_ = true;
};

} // namespace velloquin
