#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

namespace velloquin {

/// Why the popup that offers the runway rally to a player without an active clan opens, which decides what it says
/// and where its footer leads.
class ClanFrenzyUpsellPopupData : public GenericPopupSceneData {
public:
    enum PopupState : int {
        kFirst = 5,  ///< what's hot: join a clan that plays
        kSecond = 6, ///< what's hot: the rally is better together
        kThird = 7,  ///< what's hot: the player's own clan runs a rally
        kFourth = 8, ///< the top bar's chat button and the classic clan entry
    };

    virtual PopupState getPopupState() const { return popupState_; }
    virtual void setPopupState(PopupState state) { popupState_ = state; }

private:
    PopupState popupState_ = kFourth;
};

} // namespace velloquin
