#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

class ConversionSceneData;

/// The cash shortfall: it offers to cover the missing cash with diamonds, through the opener's handler.
class ConversionPopup : public PopupScene {
public:
    ConversionPopup();

    void onEnter() override;
    /// Tells the opener through the exit handler, when it has given one.
    void onExit() override;
    /// The action button: the opener's buy handler, then its second one when it has given one.
    void activateBtnClose(engine::Node* sender);
    /// The close button of a popup opened without its data.
    void closePopup(engine::Node* sender);

    /// The texts and icons that both shortfall popups share.
    static void showTexts(PlacableLayout& popup, const ConversionSceneData& data);
    /// `showsMissingDiamonds`: the out-of-diamonds popup keeps its diamond figure, the one number it has to show.
    static void showIcons(PlacableLayout& popup, const ConversionSceneData& data, bool showsMissingDiamonds = false);
    /// Both popups' back key: the close handler, else the buy handler, else the popup closes.
    static void answerBackKey(PopupScene& popup, engine::Event* event);

protected:
    void onBackKey(engine::Event* event) override;
};

} // namespace velloquin
