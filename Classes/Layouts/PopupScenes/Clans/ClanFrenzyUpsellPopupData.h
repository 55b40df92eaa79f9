#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

namespace velloquin {

/// Why the popup that advertises the runway rally opens.
// TODO: not built yet. It knows only the top bar's reason.
class ClanFrenzyUpsellPopupData : public GenericPopupSceneData {
public:
    static constexpr int kFromChatButton = 8;

    int getPopupState() const { return popupState_; }
    void setPopupState(int state) { popupState_ = state; }

private:
    int popupState_ = 0;
};

} // namespace velloquin
