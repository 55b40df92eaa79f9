#pragma once

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Framework/ConfirmationSceneData.h"
#include "Platform/ScreenListeners.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// The question or message box: a title, a body, one to three buttons and an optional countdown. It ignores the back
/// key.
class ConfirmationPopup : public PopupScene, public ShareSheetListener {
public:
    void onEnter() override;
    void onApplicationWillEnterForeground() override;
    void shareSheetClosed() override { enableButtons(true); }

    /// The buttons that are shown.
    void enableButtons(bool enabled);
    void disableAllButtons();
    void activateBtnClose(engine::Node* sender = nullptr);

private:
    ConfirmationSceneData* data() const { return sceneDataAs<ConfirmationSceneData>(); }

    void addBody();
    void fitPanelToBody();
    void closeTitleBand();
    void showBody(const std::string& text, TextFlags shrinkFlags);
    void setUpAnswerButtons();
    void setUpShareButtons();
    /// Labels and enables a button of the shown set; null when the layout lacks it.
    PlacableButton* setUpButton(int index, const std::string& label, const TapHandler& handler);

    void activateBtnYes() { enableButtons(false); }
    void activateBtnPostToChat() { enableButtons(false); }
    void activateBtnYesEvent();
    void activateBtnNoEvent();

    void delayTimerUpdate(float);
    void activateDelayHandler();
    void enableTouchIfNecessary();
    void updateTexture();
    void destroyTextViewIfNeeded();

    int buttonCount = 0;
    engine::Ref<PlacableLayout> messageRow;
    std::int64_t countdownStart_ = 0;
    std::int64_t lastShownElapsed = 0;
};

/// Opens a confirmation; null when a tutorial has suppressed it.
///
///     showConfirmation({.title = localized("sell_title"), .body = localized("sell_body"),
///                       .yesHandler = {this, &Closet::sell}, .noHandler = closeTopPopup});
ConfirmationPopup* showConfirmation(Confirmation confirmation, const PopupOptions& options = {});

/// A tap handler that closes the top popup on the next frame.
void closeTopPopup();

} // namespace velloquin
