#pragma once

#include "Engine/Math/Geometry.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// What a video popup plays first. Its subclasses fill it from JSON; it is not opened from JSON itself.
class VideoPlayerPopupData : public GenericPopupSceneData {
public:
    /// A file of the package.
    std::string videoFileName;
    /// The clip's size in pixels, which gives the player its height; zero when unknown.
    engine::Size videoSize;
    bool looping = false;
};

} // namespace velloquin
