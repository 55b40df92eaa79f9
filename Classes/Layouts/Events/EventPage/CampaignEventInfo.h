#pragma once

#include "Layouts/Events/EventPage/EventBase.h"

#include <string>

namespace velloquin {

/// The section of a tour's event that is open or in voting: its picture, theme, costs, the stars it is worth and its
/// status.
class CampaignEventInfo : public EventBase {
public:
    explicit CampaignEventInfo(EventDataObject event) : EventBase("campaign_info", std::move(event)) {}

    std::string getObjectType() const override { return "CampaignEventInfo"; }
    void onEnter() override;

    void setupInfo();
    void setStarRating(float rating);

private:
    void setupStatus();
};

} // namespace velloquin
