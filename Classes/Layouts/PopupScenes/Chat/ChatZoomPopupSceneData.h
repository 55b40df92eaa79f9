#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <string>

namespace velloquin {

/// The picture of the clan chat that "ChatZoomPopup" shows.
class ChatZoomPopupSceneData : public SceneDataBase {
public:
    std::string imageURL;
};

} // namespace velloquin
