#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// What the popup that announces an unlocked campaign tier opens with.
// TODO: not built yet. Only the inbox fills it.
class CampaignUnlockSceneData : public SceneDataBase {
public:
    void setText(std::string title, std::string body)
    {
        titleText = std::move(title);
        bodyText = std::move(body);
    }
    void setTierID(std::int32_t id) { tierId = id; }

    std::string titleText;
    std::string bodyText;
    std::int32_t tierId = 0;
};

} // namespace velloquin
