#pragma once

namespace velloquin {

/// The alert that asks the player to link the account, so that the closet is not lost with the device.
// TODO: not built yet. Only its state is known; the popup is not registered, so it never opens.
class LayoutGenericLinkAccountAlert {
public:
    /// The user's "show_popup_index" that asks for the alert.
    static constexpr int showState = 9;
};

} // namespace velloquin
