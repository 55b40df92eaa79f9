#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// The picture that the invitation to share a charity event's entry shows and shares.
class Tivro4GoodSceneData : public GenericPopupSceneData {
public:
    void setData(std::string url, int version)
    {
        imageUrl = std::move(url);
        imageVersion = version;
    }

    std::string imageUrl;
    int imageVersion = 0;
};

} // namespace velloquin
