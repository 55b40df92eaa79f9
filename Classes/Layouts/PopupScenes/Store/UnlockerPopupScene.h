#pragma once

#include "Layouts/Framework/PopupScene.h"
#include "Layouts/Framework/SceneDataBase.h"

#include <string>

namespace velloquin {

/// The texts of an offer to unlock something for a price, and what its two buttons do.
class UnlockerPopupSceneData : public SceneDataBase {
public:
    UnlockerPopupSceneData(std::string title, std::string message1, std::string message2, std::string amount,
                           std::string buttonLabel, TapHandler onBuy, TapHandler onClose)
        : title(std::move(title)), message1(std::move(message1)), message2(std::move(message2)),
          buttonLabel(std::move(buttonLabel)), amount(std::move(amount)), closeHandler(std::move(onClose)),
          buyHandler(std::move(onBuy))
    {}

    std::string title;
    std::string message1;
    std::string message2;
    std::string buttonLabel;
    std::string amount;
    TapHandler closeHandler;
    TapHandler buyHandler;
};

/// An offer to unlock something for a price, with a buy button and a close button. Only a link that names it opens
/// it, with the layout that the link names and then without data.
class UnlockerPopupScene : public PopupScene {
public:
    UnlockerPopupScene();
    ~UnlockerPopupScene() override;

    void onEnter() override;
    void onExit() override;

    void activateBuyButton(engine::Node* sender);
    void activateBtnClose(engine::Node* sender);

protected:
    void onBackKey(engine::Event* event) override;
};

} // namespace velloquin
