#include "Layouts/Shell/Bars.h"

// TODO: not built yet. There are no bars and no banners.
namespace velloquin::bars {

void addToGameLayer() {}

void releaseOrHoldBanners() {}

void clearBottomAlerts() {}

} // namespace velloquin::bars
