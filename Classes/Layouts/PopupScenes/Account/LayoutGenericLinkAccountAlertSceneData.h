#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// What the alert that asks the player to link the account is opened with: its title, its button and who asked.
// TODO: not built yet. "LayoutGenericLinkAccountAlert" is not registered, so the alert never opens.
class LayoutGenericLinkAccountAlertSceneData : public GenericPopupSceneData {
public:
    /// "WhatsHotLevelOne" or "AccountInfoPopup".
    std::string callerName;
};

} // namespace velloquin
