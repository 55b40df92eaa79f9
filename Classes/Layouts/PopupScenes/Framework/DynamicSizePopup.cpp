/*
 * Builds a panel exactly as high as its modules, in three groups: above, inside and below a scroll
 * view. `buildPopup` measures and places what the groups hold at that moment, so they must be
 * filled before it runs. Heights are measured from the panel's lower edge.
 */
#include "Layouts/PopupScenes/Framework/DynamicSizePopup.h"

#include "Engine/Base/Director.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

REGISTER_SCENE(DynamicSizePopup);
REGISTER_SCENE_DATA(DynamicSizePopupData);

namespace {

float heightOf(const DynamicSizePopup::Modules& modules)
{
    float height = 0;
    for (const PlacableLayout* module : modules)
        height += module->getContentSize().height;
    return height;
}

// Places each module by its lower edge, in list order. From a `top` of 300, modules 100 and 50
// high land at 200 and 150.
void stackDownFrom(float top, const DynamicSizePopup::Modules& modules, engine::Node& panel)
{
    for (PlacableLayout* module : modules) {
        top -= module->getContentSize().height;
        module->setPositionY(top);
        panel.addChild(module);
    }
}

} // namespace

DynamicSizePopup::DynamicSizePopup()
{
    enterAnimations = {{"content", {"animation_popup", "popup_in"}}, {"dim", {"animation_popup", "popup_fade_in"}}};
    exitAnimations = {{"content", {"animation_popup", "popup_out"}}, {"dim", {"animation_popup", "popup_fade_out"}}};
}

// Null modules are dropped here, as the layout code dereferences each entry; lists given to the
// setters must hold none.
void DynamicSizePopup::registerModule(PlacableLayout* module, Placement placement)
{
    if (!module)
        return;
    if (placement == Placement::OverScrollView)
        over_.emplace_back(module);
    else if (placement == Placement::InScrollView)
        inside_.emplace_back(module);
    else if (placement == Placement::UnderScrollView)
        under_.emplace_back(module);
}

void DynamicSizePopup::buildPopup()
{
    engine::Node* panel = find("content");
    if (!panel || (over_.empty() && inside_.empty() && under_.empty())) {
        sceneStack().popPopup();
        return;
    }
    const float width = panel->getContentSize().width;
    const float height = heightOf(over_) + heightOf(inside_) + heightOf(under_);
    panel->setContentSize({width, height});

    // The list rests on the lower group. With groups of 100, 300 and 50 from the top, the panel is
    // 450 high, the list spans 50 to 350 and the upper group fills the rest.
    PlacableScrollView* list = PlacableScrollView::create("scroll_view", {width, heightOf(inside_)});
    list->setPositionY(heightOf(under_));
    list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    list->scrollEnabled = height > engine::director().getVisibleSize().height;
    list->hideSpinningWheel();
    panel->addChild(list);

    stackDownFrom(height, over_, *panel);
    for (PlacableLayout* module : inside_)
        list->addRow(module);
    stackDownFrom(heightOf(under_), under_, *panel);
}

} // namespace velloquin
