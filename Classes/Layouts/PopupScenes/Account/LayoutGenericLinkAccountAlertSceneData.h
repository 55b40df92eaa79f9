#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// What the alert that asks the player to link the account is opened with: its title and buttons, who asked, and
/// what the account popup's log-out does on either answer.
class LayoutGenericLinkAccountAlertSceneData : public GenericPopupSceneData {
public:
    /// Runs, with no node, when the player goes on from the account popup's log-out.
    TapHandler continueHandler;
    TapHandler cancelHandler;
    /// "WhatsHotLevelOne" or "AccountInfoPopup"; the account popup's log-out has two footer buttons.
    std::string source;
};

} // namespace velloquin
