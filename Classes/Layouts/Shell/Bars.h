#pragma once

/// What loading, the reload and the logout do to the bars and banners around the scenes.
namespace velloquin::bars {

/// Puts the top bar on the game layer and, in the modern interface, the bottom bar.
void addToGameLayer();
/// Lets the notification banners show, or holds them back during the first steps of the tutorial.
void releaseOrHoldBanners();
/// Switches the bottom bar's alerts off, in the modern interface.
void clearBottomAlerts();

} // namespace velloquin::bars
