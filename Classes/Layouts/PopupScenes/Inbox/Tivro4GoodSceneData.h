#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <string>

namespace velloquin {

/// What the invitation to share a charity event's picture is opened with.
// TODO: not built yet. The popup is not registered, so the invitation never opens.
class Tivro4GoodSceneData : public SceneDataBase {
public:
    void setData(std::string image, int pictureVersion)
    {
        imageName = std::move(image);
        version = pictureVersion;
    }

    std::string imageName;
    int version = 0;
};

} // namespace velloquin
