#pragma once

#include "Layouts/Framework/PopupScene.h"

#include <string>

namespace velloquin {

/// A picture of the clan chat at full size, over the chat, with a close button.
class ChatZoomPopup : public PopupScene {
public:
    ChatZoomPopup();

    void onEnter() override;
    void onExit() override;

    void activateBtnClose(engine::Node* sender = nullptr);

    const std::string& getImageURL() const { return imageURL; }

private:
    void onBackKey(engine::Event* event) override;

    std::string imageURL;
    bool handlingBackKey_ = false;
};

} // namespace velloquin
