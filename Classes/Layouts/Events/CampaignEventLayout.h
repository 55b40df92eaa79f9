#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>

namespace velloquin {

/// One event in the box of an open tier: its picture, title, stars and state. A tap opens the event's card.
class CampaignEventLayout : public PlacableLayout {
public:
    /// The box of a tier shows its events in this state.
    enum class CampaignState : int { InTier = 1 };

    CampaignEventLayout(std::int64_t eventId, CampaignState state);

    void parseLayout() override;
    void onEnter() override;
    std::string getObjectType() const override { return "CampaignEventLayout"; }
    std::int64_t getObjectDataId() const override { return eventId_; }

    void onActivateStoryBtn(engine::Node* sender);

private:
    std::int64_t eventId_;
    CampaignState state_;
};

} // namespace velloquin
