#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

class TipPopupData;

/// A tip of several parts with one button, which answers once. The back key is taken and ignored.
class TipPopup : public PopupScene {
public:
    TipPopup();
    ~TipPopup() override;

    bool init() override;
    void onEnter() override;

    void activateButtonHandler(engine::Node* node);
    void enableButtons(bool enabled);
    void setEnableInput(bool enable) { inputLocked = !enable; }
    TipPopupData& getSceneData() const;

protected:
    void onBackKey(engine::Event* event) override;

private:
    void showTexts();
    void showIcons();
    void showImage();

    bool inputLocked = false;
};

} // namespace velloquin
