#pragma once

#include "Layouts/Events/EventPage/EventBase.h"

#include <string>

namespace velloquin {

/// The section of an event that is coming, open or in voting: its picture, theme, costs, rewards, prize and status.
class EventInfo : public EventBase {
public:
    explicit EventInfo(EventDataObject event) : EventBase("event_info", std::move(event)) {}

    std::string getObjectType() const override { return "EventInfo"; }
    void onEnter() override;

    void setupInfo();
    void setupReward();
    void setStarRating(float rating);
    /// False hides the judging alert over the picture; true leaves it as it is.
    void showJudgingAlert(bool show);

    void activateBonusPopup(engine::Node* sender = nullptr);
    void activateEmailSignup(engine::Node* sender = nullptr);
    void activateWebpageBtn(engine::Node* sender = nullptr);

private:
    void setupBonus();
    void setupStatus();
    void setupFromCachedEvent();
    void setupTag(const std::string& tagText);
};

} // namespace velloquin
