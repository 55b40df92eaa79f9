#pragma once

#include "Layouts/Events/CampaignTierLayout.h"

namespace velloquin {

/// A locked tier of the tour: a greyed picture with the stars that open it and its reward. A tap explains it.
class UnAvailableCampaignLayout : public CampaignTierLayout {
public:
    explicit UnAvailableCampaignLayout(std::int64_t tierId);

    std::string getObjectType() const override { return "UnAvailableCampaignLayout"; }

    void activateBtn(engine::Node* sender);

private:
    void setupContent();
};

} // namespace velloquin
