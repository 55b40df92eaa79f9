#pragma once

#include "Layouts/Framework/PopupScene.h"

#include <map>
#include <vector>

namespace velloquin {

class TourPopupData;

/// A picture, a title and a few lines about a feature, with a continue button, one or two answers, or an answer
/// beside a Facebook invite. Each button answers once, unless its data or a confirmation it opened says otherwise.
class TourPopup : public PopupScene {
public:
    TourPopup();
    ~TourPopup() override;

    bool init() override;
    void onEnter() override;
    void onApplicationWillEnterForeground() override;
    void onTextLabelExpandedOutOfBoundsHeight(PlacableLabel* label, float growth) override;
    /// Its notification opt-in answers a refusal of the system's with the way to the settings.
    bool offersNotificationSettings() const override { return true; }

    /// Every tap of every button lands here.
    void activateButtonHandler(engine::Node* node);
    void activateBtnClose(engine::Node* node);
    void activateFbInvite(engine::Node* node);
    void facebookLoggedIn();
    void facebookLogInFailed() {}

    void enableButtons(bool enabled);
    /// Also locks or unlocks a popup whose buttons die after the first tap.
    void setEnableButtons(bool enable);
    void disableContinueButton();
    /// Runs after every close, in the order added.
    void addCloseActivationHandler(TapHandler handler) { closeActivationHandlers.push_back(std::move(handler)); }
    void setIsFinalNufPopup(bool final) { isFinalNufPopup = final; }
    bool getIsFinalNufPopup() const { return isFinalNufPopup; }

    TourPopupData& tourData() const;

protected:
    void onBackKey(engine::Event* event) override;

private:
    void setupButtons();
    void routeButton(const char* name, const TapHandler& handler);
    void retireButton(const char* name);
    void showPictures();
    /// A lone answer stands in the middle of the footer.
    void centreLoneAction();
    bool matchesLabel(engine::Node* node, const std::string& text) const;

    std::vector<TapHandler> closeActivationHandlers;
    std::map<engine::Node*, TapHandler> buttonHandlers;
    bool buttonsLocked = false;
    bool isFinalNufPopup = false;
    bool handlingBackKey_ = false;
};

} // namespace velloquin
