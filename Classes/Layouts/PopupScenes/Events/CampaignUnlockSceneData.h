#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <string>
#include <utility>

namespace velloquin {

/// What the popup about a tier of the tour opens with: its title, its message and the tier.
class CampaignUnlockSceneData : public SceneDataBase {
public:
    void setText(std::string title, std::string body)
    {
        titleText = std::move(title);
        bodyText = std::move(body);
    }
    void setTierID(std::int64_t id) { tierId = id; }

    std::string titleText;
    std::string bodyText;
    std::int64_t tierId = 0;
};

} // namespace velloquin
