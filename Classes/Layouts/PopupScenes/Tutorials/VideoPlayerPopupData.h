#pragma once

#include "Engine/Math/Geometry.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>
#include <vector>

namespace velloquin {

/// What a video popup plays first. Its subclasses fill it from JSON; it is not opened from JSON itself.
class VideoPlayerPopupData : public GenericPopupSceneData {
public:
    /// A file of the package.
    std::string videoFileName;
    /// The clip's size in pixels, which gives the player its height; zero when unknown.
    engine::Size videoSize;
    bool looping = false;

protected:
    /// The lists of a paged video popup, one entry a page, each a text key but for the file names.
    struct PageLists {
        std::vector<std::string>& buttons;
        std::vector<std::string>& titles;
        std::vector<std::string>& bodies;
        std::vector<std::string>& videos;
    };

    /// Reads the generic popup's keys, the clip's size and looping and the pages' lists, as both paged popups do;
    /// the first page's video and title become the popup's.
    void parsePages(const GameJSONValue& json, const PageLists& pages);
};

} // namespace velloquin
