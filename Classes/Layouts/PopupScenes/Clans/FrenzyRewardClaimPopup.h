#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

namespace velloquin {

/// A popup over a claim that, as it closes, lets the claim popup named in its data go on with its next step.
class FrenzyRewardClaimPopup : public GenericPopup {
public:
    void activateBtnClose(engine::Node* sender = nullptr) override;
};

} // namespace velloquin
