#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Layouts/PopupScenes/Framework/GenericPreamblePopupSceneData.h"

#include <string>

namespace velloquin {

/// Introduces something, such as a garment pack, with a picture, a title, a text and the button that opens it.
class GenericPreamblePopup : public GenericPopup {
public:
    void onEnter() override;
    /// Closes every popup.
    void activateBtnClose(engine::Node* sender = nullptr) override;

private:
    void createImg(const std::string& url, int version);
    void addSpacer();
    void addTitle(const std::string& text);
    void addMessage(const std::string& text);
    /// Appends a row with the button that launches what the popup introduces.
    void createButton(const std::string& label, const TapHandler& handler);
};

} // namespace velloquin
