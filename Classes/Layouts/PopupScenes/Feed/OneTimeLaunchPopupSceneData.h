#pragma once

#include "Data/Models/DataObject.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// What a popup that the server launches once opens with.
// TODO: not built yet. Only the inbox fills it, and nothing shows it.
class OneTimeLaunchPopupSceneData : public GenericPopupSceneData {
public:
    void setPopupType(std::string type) { popupType = std::move(type); }
    void setPopupId(int id) { popupId = id; }
    void setTitle(std::string text) { title = std::move(text); }
    void setBody(std::string text) { body = std::move(text); }
    void setImage(std::string address) { image = std::move(address); }
    void setBtnText(std::string text) { buttonText = std::move(text); }

    std::string popupType;
    int popupId = 0;
    std::string body;
    std::string image;
    std::string buttonText;
    TextMap deepLink;
};

} // namespace velloquin
