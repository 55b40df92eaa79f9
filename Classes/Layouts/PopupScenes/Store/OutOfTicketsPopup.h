#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

namespace velloquin {

/// Tells the player that the tickets have run out: a fixed alert line and the opener's message, in the standard
/// dialog. Any flow that opens popups by name can show it.
class OutOfTicketsPopup : public GenericPopup {
public:
    bool init() override;
    void onEnter() override;

    void addSpacer();
    void setupContent();
};

} // namespace velloquin
