#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// What the promotion of a fashion-fix event is opened with.
class FashionFixPromoPopupSceneData : public SceneDataBase {
public:
    std::int32_t eventId = 0;
    /// The player has just entered the event, so closing returns to the events hub.
    bool openedAfterEntry = false;
    bool fromStory = false;
    /// Confirms the entry.
    std::string message;
    /// The dressing button opens the usual styling scene.
    bool useEventScene = false;
};

} // namespace velloquin
