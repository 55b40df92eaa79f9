/*
 * Creates the filter panel once, when the filter model is loaded, and detaches it again when the
 * owning screen is destroyed.
 */
#include "Layouts/Filters/FilterDelegate.h"

#include "Layouts/Filters/FilterLayout.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "UI/MainScene.h"

namespace velloquin {

FilterDelegate::FilterDelegate() = default;

FilterDelegate::~FilterDelegate()
{
    if (!panel_)
        return;
    // The panel's pointer back is cleared before it leaves its parent, so it cannot call the dying
    // owner.
    panel_->setOwner(nullptr);
    panel_->removeFromParent();
}

void FilterDelegate::createFilters(engine::Node* parent, bool withWearing)
{
    if (!filterData().isLoaded || panel_)
        return;
    panel_ = createLayout<FilterLayout>(this, withWearing);
    if (parent)
        panel_->placeIn(parent);
}

FilterLayout* FilterDelegate::getFilters(bool withWearing)
{
    if (!panel_)
        createFilters(MainScene::singleton()->getLayerByName(MainScene::kGameLayer), withWearing);
    return panel_;
}

} // namespace velloquin
