#pragma once

#include "Data/Models/Feed/StoryDataObject.h"
#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// What a story scene or a shop page is opened with.
class LevelTwoData : public SceneDataBase {
public:
    /// A story's `currentTab` that opens its event.
    static constexpr int kEventTab = 2;

    StoryDataObject story;
    std::int64_t eventId = -1;
    int currentTab = -1;
    bool eventPageFlag = false;

    // The entry that a shop page is opened for.
    std::int64_t borrowedGarmentId = -1;
    std::int64_t lenderUserId = -1;
    /// Garment ids, separated by commas.
    std::string outfitGarmentList;
    float newItemsBonus = -1;
    float seasonBonus = -1;
};

} // namespace velloquin
