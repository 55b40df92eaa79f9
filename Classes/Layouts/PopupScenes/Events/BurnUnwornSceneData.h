#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <vector>

namespace velloquin {

/// What the offer of unworn garments shows before a look is entered, and whom it tells of the player's choice.
class BurnUnwornSceneData : public SceneDataBase {
public:
    using GarmentHandler = Delegate<void(engine::Node*, std::int64_t)>;
    using DeclineHandler = Delegate<void(engine::Node*, void*)>;

    /// The garment that the player picked, to wear in the look.
    GarmentHandler garmentHandler;
    /// Called with a null pointer: the look goes in as it is.
    DeclineHandler declineHandler;
    std::vector<std::int64_t> suggestedGarmentIds;
    std::vector<std::int64_t> availableGarmentIds;
    /// How much more of the unworn bonus the look could earn.
    float bonusFactor = 0;
    std::int64_t eventId = 0;
};

} // namespace velloquin
