#pragma once

#include "Layouts/Framework/LinkRecord.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// A message that the server schedules once: an announcement whose button may follow a link, or the offer to move to
/// the newer interface.
class OneTimeLaunchPopupSceneData : public GenericPopupSceneData {
public:
    static constexpr const char* kLaunchPopup = "launch_popup";
    static constexpr const char* kModernUISwitchPopup = "modern_ui_switch_popup";

    const std::string& getPopupType() const { return popupType; }
    void setPopupType(const std::string& type) { popupType = type; }
    const int& getPopupId() const { return popupId; }
    void setPopupId(const int& id) { popupId = id; }
    const std::string& getBtnText() const { return btnText; }
    void setBtnText(const std::string& text) { btnText = text; }
    /// The title row of the message; the popup's own header stays empty.
    const std::string& getTitle() const { return messageTitle; }
    void setTitle(const std::string& text) { messageTitle = text; }
    const std::string& getBody() const { return body; }
    void setBody(const std::string& text) { body = text; }
    const std::string& getImage() const { return image; }
    void setImage(const std::string& url) { image = url; }

    /// The model's in-game link; launch popups only.
    LinkRecord link;

private:
    std::string popupType;
    int popupId = 0;
    std::string btnText;
    std::string messageTitle;
    std::string body;
    std::string image;
};

} // namespace velloquin
