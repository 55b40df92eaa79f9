/*
 * Stacks child modules downwards inside a "container" node and turns timed actions into changes of
 * visibility or horizontal slides. The running offset currentPos carries the stacking from one
 * added child to the next. Slides go through the popup's animation queue, so a container with no
 * popup can't slide.
 */
#include "Layouts/Inbox/Modular/ModularContainer.h"

#include "Engine/Actions/Actions.h"
#include "Layouts/PopupScenes/Inbox/ModularPopup.h"
#include "Platform/DeviceInfo.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

using namespace engine::actions;

namespace {

/// The period of the elastic ease of the slides.
constexpr float kElasticPeriod = 2.0f;

} // namespace

ModularBase* ModularContainer::create(const GameJSONValue&, ModularPopup*)
{
    auto* container = engine::create<ModularContainer>();
    container->parseLayout();
    return container;
}

void ModularContainer::parseMetaData(const GameJSONValue& metadata)
{
    const char* startKey = DeviceInfo::isDevicePhone() ? "start_pos_x_phone" : "start_pos_x_tablet";
    if (metadata.HasMember(startKey))
        setPositionX(metadata[startKey].GetFloat() * layoutScale());
    // Setting the parent container's offset back to 0 makes its next child start at the top again,
    // over those already stacked. The parent's x offset is kept.
    if (metadata["reset_start_pos_y"].GetBool()) {
        if (auto* parent = dynamic_cast<ModularContainer*>(getMainContainer()))
            parent->setCurrentPos({parent->getCurrentPos().x, 0});
    }
    if (metadata.HasMember("visible"))
        setVisible(metadata["visible"].GetBool());
}

void ModularContainer::addToMainContainer(ModularBase* child)
{
    engine::Node* node = findOptional("container");
    if (!node || !child)
        return;
    node->addChild(child);
    const float height = child->getContentSize().height;
    // The offset runs negative. In a node 500 high, a first child of 100 sits at y 400 and leaves
    // -100; a second of 50 then sits at 350.
    child->setPositionY(node->getContentSize().height + currentPos.y - height);
    currentPos.y -= height;
}

void ModularContainer::runAction(const ModularAction& action)
{
    if (action.name == "set_visible") {
        setVisible(action.json["value"].GetBool());
        return;
    }
    const bool moves = action.name == "scroll_main_container" || action.name == "scroll_main_container_to";
    engine::Node* node = findOptional("container");
    ModularPopup* popup = getParentModularPopup();
    if (!moves || !node || !popup)
        return;
    const float amount = action.json[DeviceInfo::isDevicePhone() ? "amount_phone" : "amount_tablet"].GetFloat();
    const float scale = layoutScale();
    // Only the relative slide negates its amount: at scale 2, an amount of 100 moves the node 200
    // to the left, while the absolute form ends at x 200.
    engine::Ref<engine::Action> move = action.name == "scroll_main_container"
                                           ? moveBy(action.length, {-amount * scale, 0})
                                           : moveTo(action.length, {amount * scale, node->getPositionY()});
    popup->pushAnimationToQueue(
        {sequence({ease(engine::Easing::ElasticInOut, move, kElasticPeriod), popup->getActionCallback()}), node});
    popup->animationRunNext();
}

void ModularScrollView::addToMainContainer(ModularBase* child)
{
    if (auto* list = findOptional<PlacableScrollView>("content"))
        list->addData(child);
}

} // namespace velloquin
