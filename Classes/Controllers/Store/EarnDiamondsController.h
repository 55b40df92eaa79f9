#pragma once

#include "Engine/Scene/Node.h"
#include "Layouts/PopupScenes/Store/IAPPlusEarnPopup.h"

#include <vector>

namespace velloquin {

class PlacableScrollView;

/// The earn rows of the premium store: videos, offer walls, surveys and the partners' deals.
// TODO: not built yet. It adds no rows.
class EarnDiamondsController : public engine::Node {
public:
    virtual PlacableScrollView* getScrollView() const { return scrollView_; }
    virtual void setScrollView(PlacableScrollView* view) { scrollView_ = view; }
    void initializeLayouts(std::vector<IAPPlusEarnPopup::moduleData>&) {}
    void onCompleteOffers(engine::Node*) {}
    void enableButtons(bool, bool) {}
    void onApplicationWillEnterForeground() {}
    void killCallbacks() {}

private:
    PlacableScrollView* scrollView_ = nullptr;
};

} // namespace velloquin
