/*
 * Carries the opener's choice of tab and alert text to IAPPlusEarnPopup, which reads them once,
 * after the server's data has arrived and the list is built.
 */
#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// How the store popup opens: on which tab, and under which alert.
class IAPPlusEarnPopupSceneData : public GenericPopupSceneData {
public:
    // TabPromo has no button of its own: the popup scrolls to the promo cell and marks tab 0.
    enum eTabs : int { TabDiamonds = 0, TabSpecials = 1, TabEarn = 2, TabPromo = 3 };

    eTabs getSelectedTab() const { return selectedTab_; }
    void setSelectedTab(eTabs tab) { selectedTab_ = tab; }
    const std::string& getAlertTitle() const { return alertTitle_; }
    void setAlertTitle(std::string text) { alertTitle_ = std::move(text); }
    const std::string& getAlertMessage() const { return alertMessage_; }
    void setAlertMessage(std::string text) { alertMessage_ = std::move(text); }

private:
    eTabs selectedTab_ = TabDiamonds;
    // The alert shows only when title and message are both non-empty.
    std::string alertTitle_;
    std::string alertMessage_;
};

} // namespace velloquin
