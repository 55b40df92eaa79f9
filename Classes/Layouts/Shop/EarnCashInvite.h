#pragma once

// The shop's offer of cash for inviting friends on Facebook.

namespace velloquin {

class PlacableLayout;

/// Labels, shows and binds the scene's "header.btn_action", if it has one.
void setUpEarnCashButton(PlacableLayout& scene);

} // namespace velloquin
