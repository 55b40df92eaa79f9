#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"
#include "Layouts/PopupScenes/Store/IAPPlusEarnPopup.h"

#include <vector>

namespace velloquin {

/// What the popup of the ticket boosts opens with: the store's rows of its offers, under the title it was given.
class IAPTicketBoostPopupSceneData : public GenericPopupSceneData {
public:
    std::vector<IAPPlusEarnPopup::moduleData> moduleData;
};

} // namespace velloquin
