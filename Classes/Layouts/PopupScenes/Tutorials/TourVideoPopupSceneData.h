#pragma once

#include "Layouts/PopupScenes/Tutorials/PagedVideoPopupData.h"

namespace velloquin {

/// The pages of a video tour, with the size of their text rows.
class TourVideoPopupSceneData : public PagedVideoPopupData {
public:
    TourVideoPopupSceneData();

    /// The size of the title and body rows.
    engine::Size textRowSize;
};

} // namespace velloquin
