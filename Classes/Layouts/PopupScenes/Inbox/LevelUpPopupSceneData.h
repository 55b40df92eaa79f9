#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>

namespace velloquin {

/// Which closet level the plain level-up popup shows, and whether it offers the way to the rewards story.
class LevelUpPopupSceneData : public SceneDataBase {
public:
    void parseJson(const GameJSONValue& json) override;

    virtual bool getMoreInfoEnabled() const { return moreInfoEnabled; }
    virtual void setMoreInfoEnabled(bool enabled) { moreInfoEnabled = enabled; }

    /// 0 or less stands for the player's own level.
    std::int32_t closetLevel = 0;

private:
    bool moreInfoEnabled = true;
};

} // namespace velloquin
