#pragma once

#include "Layouts/Framework/PushedSceneManager.h"
#include "TouchHandler/TouchEventType.h"

namespace velloquin {

/// A footer button's handler that calls `method` of the popup that shows the tapped button.
///
/// A popup that fills its own footer writes the buttons into its scene data, and the data outlives the popup: the
/// stack creates the popup anew from the same data when a popup that replaced it closes. A handler bound to the popup
/// that first filled the data would answer every later popup's taps with that first one, gone or on its way out.
template <class Popup>
TapHandler handlerOfShowingPopup(void (Popup::*method)(engine::Node*))
{
    return [method](engine::Node* button) {
        if (auto* popup = dynamic_cast<Popup*>(PushedSceneManager::getParentPopup(button)))
            (popup->*method)(button);
    };
}

} // namespace velloquin
