/*
 * Runs the life of a flyout: it is laid out beside its place, slides in, lets the subclass fill
 * the list, slides out and leaves its parent. The end of each animation arrives in
 * actionSequenceFinished, which moves the overlay to its next stage. Two flags keep the order:
 * opened_ lets didOpen run once, and closing_ makes slideOut final. Subclasses supply the content
 * through didOpen and close through slideOut.
 */
#include "Layouts/PopupScenes/Dressing/FlyoutOverlay.h"

#include "Layouts/Filters/FilteredDressingScene.h"
#include "Platform/Services/BackKey.h"
#include "Platform/UpdateHelper.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/Quad.h"

#include <fmt/format.h>

namespace velloquin {

using engine::Node;

// The keys of both animation lists are names of child nodes, so the layout must keep its
// "container" and "dim".
FlyoutOverlay::FlyoutOverlay(std::string className, bool hasFooter) : hasFooter_(hasFooter)
{
    objectType = std::move(className);
    layoutName = "style_flyout";
    enterAnimations = {{"container", {"animation_style_review", "style_review_slide_in"}},
                       {"dim", {"animation_dimmer", "dimmer_fade_in"}}};
    exitAnimations = {{"container", {"animation_style_review", "style_review_slide_out"}},
                      {"dim", {"animation_dimmer", "dimmer_fade_out"}}};
    setIsOverlay(true);
    setKeypadEnabled(true);
}

void FlyoutOverlay::parseLayout()
{
    PopupScene::parseLayout();
    setGlyph("header.btn", "cross");
    setChildVisible("footer", hasFooter_);
    setChildVisible("btn_set_2", false);
    for (const char* button : {"btn_set_2.btn_1", "btn_set_2.btn_2"})
        setChildEnabled(button, false);
    // The footer's button follows the footer: hiding the bar alone would not disable the button.
    setChildEnabled("btn_set_1.btn", hasFooter_);
}

void FlyoutOverlay::onEnter()
{
    PopupScene::onEnter();
    layOutParts();
    postOnEnter();
}

/// The frame takes the overlay's size, and waits beside it to slide in.
void FlyoutOverlay::layOutParts()
{
    // The parts are placed only if all are found. For a 400 by 900 overlay with an 80 high header
    // and a 100 high footer, the container starts at x 400, the list's top is at 820 and its
    // height is 720. Without a footer the height is 820.
    const engine::Size size = getContentSize();
    Node* container = find("container");
    Node* header = find("header");
    Node* footer = find("footer");
    auto* paper = find<Quad>("paper");
    PlacableScrollView* list = getScrollView();
    if (!container || !header || !footer || !paper || !list)
        return;

    container->setContentSize(size);
    container->setPosition(size.width, size.height);
    paper->setSize(size);
    paper->setPositionY(size.height);
    header->setPositionY(size.height);

    const float footerHeight = hasFooter_ ? getChildSize("footer.bg").height : 0;
    footer->setPositionY(footerHeight);
    const float listTop = size.height - header->getContentSize().height;
    list->setContentSize({size.width, listTop - footerHeight});
    list->setPositionY(listTop);
    list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
}

void FlyoutOverlay::postOnEnter()
{
    PopupScene::postOnEnter();
    // Comes after the base class, whose placing of the dim it overrides; actionSequenceFinished
    // does the same after each animation.
    resetDim();
}

/// A popup's dim covers the window; this one begins at the overlay's corner.
void FlyoutOverlay::resetDim()
{
    if (Node* dim = find("dim")) {
        dim->setAnchorPoint(engine::kAnchorTopLeft);
        dim->setPosition(0, getContentSize().height);
    }
}

void FlyoutOverlay::actionSequenceFinished(Node* node, Transition transition)
{
    PopupScene::actionSequenceFinished(node, transition);
    resetDim();
    if (FilteredDressingScene* scene = FilteredDressingScene::current())
        scene->safeActivateShareTextArea(transition == Transition::Out);

    // Removal waits for the pre-update step, so the overlay is not taken off its parent in the
    // middle of its own callback. The captured reference keeps it alive until then. In the other
    // branch, a slide-in that ends after closing has begun neither wires the cross nor fills the
    // list.
    if (transition == Transition::Out) {
        didClose();
        // The function's name carries the overlay's address: a pending function of the same name is replaced, and an
        // overlay of the same class that slid out in the same frame would otherwise stay on its parent for good.
        UpdateHelper::addPreUpdateFunc(fmt::format("{}::actionSequenceFinished{}", objectType, fmt::ptr(this)),
                                       [overlay = engine::Ref<Node>(this)] { overlay->removeFromParent(); });
    } else if (!closing_ && !std::exchange(opened_, true)) {
        onSwallowedTap("header.btn", [this](Node* sender) { activateCloseBtn(sender); });
        didOpen();
    }
}

void FlyoutOverlay::slideOut()
{
    // The flag is set before the delegate runs, so a delegate that asks isClosing gets true, and
    // one that closes the overlay again returns here.
    if (std::exchange(closing_, true))
        return;
    // Keeps the overlay alive to the end of this method, even if the delegate lets go of it.
    const engine::Ref<Node> held = this;
    closeDelegate();
    killAnimations();
    runAnimsList(exitAnimations);
    if (Node* dim = find("dim"))
        dim->setScaleY(2);
}

void FlyoutOverlay::onBackKey(engine::Event* event)
{
    // A closing overlay does not claim the key. The cross and the key share one virtual method, so
    // an override changes both, and it must accept the null sender passed here.
    if (!closing_ && handleBackKey(BackKeyKind::DressingScene, event, this))
        activateCloseBtn(nullptr);
}

} // namespace velloquin
