#pragma once

#include "Layouts/Events/CampaignTierLayout.h"

namespace velloquin {

/// An open tier of the tour: its picture, name and description, and a box with its three events.
class AvailableCampaignLayout : public CampaignTierLayout {
public:
    explicit AvailableCampaignLayout(std::int64_t tierId);

    std::string getObjectType() const override { return "AvailableCampaignLayout"; }

private:
    void setupContent();
};

} // namespace velloquin
