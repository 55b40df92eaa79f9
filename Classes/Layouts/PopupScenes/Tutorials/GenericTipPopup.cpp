#include "Layouts/PopupScenes/Tutorials/GenericTipPopup.h"

#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Engine/Input/Touch.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Tutorials/GenericTipPopupData.h"
#include "Platform/DeviceInfo.h"
#include "Platform/Services/BackKey.h"
#include "Platform/UpdateHelper.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/Quad.h"

#include <algorithm>

namespace velloquin {

REGISTER_SCENE(GenericTipPopup);

namespace {

constexpr float kFooterGap = 2;

/// The size that a node covers on screen: a quad is resized by scaling it.
engine::Size scaledSize(const engine::Node& node)
{
    return {node.getContentSize().width * node.getScaleX(), node.getContentSize().height * node.getScaleY()};
}

/// A container's children keep their place from its bottom; the bubble's are kept from its top, where it is placed.
void resizeKeepingTop(engine::Node& container, engine::Size size)
{
    const float rise = size.height - container.getContentSize().height;
    container.setContentSize(size);
    for (engine::Node* child : container.getChildren())
        child->setPositionY(child->getPositionY() + rise);
}

/// A quad draws at the size it is given, any other node at its content size; both hang from the top.
void growHeight(engine::Node& node, float growth)
{
    const engine::Size size(scaledSize(node).width, scaledSize(node).height + growth);
    if (auto* quad = dynamic_cast<Quad*>(&node))
        quad->setSize(size);
    else
        node.setContentSize(size);
}

} // namespace

/// The widgets of one bubble, all in the popup's points, y up, each hanging from its top left corner.
struct GenericTipPopup::Bubble {
    engine::Node* tip = nullptr;
    engine::Node* bg = nullptr;
    engine::Node* txt = nullptr;
    engine::Node* arrow = nullptr;
    engine::Node* footer = nullptr;
    float nudge = 0;
    /// The height of the one-button footer's button, counted whether or not a button shows.
    float buttonHeight = 0;
};

GenericTipPopup::GenericTipPopup()
{
    setKeypadEnabled(true);
}

bool GenericTipPopup::init()
{
    return sceneDataAs<GenericTipPopupData>() && PopupScene::init();
}

GenericTipPopupData& GenericTipPopup::tipData() const
{
    return *sceneDataAs<GenericTipPopupData>();
}

float GenericTipPopup::deviceNudge()
{
    if (DeviceInfo::isDeviceTabletType())
        return 0;
    if (DeviceInfo::isDevicePhoneHD())
        return 1;
    if (DeviceInfo::isDevicePhone6Plus())
        return 2;
    return 3;
}

void GenericTipPopup::onEnter()
{
    parseIfEmpty();
    PopupScene::onEnter();
    buildBubble();
}

void GenericTipPopup::onExit()
{
    UpdateHelper::removeUpdateFuncByName("GenericTipPopup::onKeyReleased");
    PopupScene::onExit();
}

void GenericTipPopup::buildBubble()
{
    Bubble bubble;
    bubble.tip = findOptional("tip");
    bubble.bg = findOptional("bg");
    bubble.txt = findOptional("txt");
    bubble.arrow = findOptional("arw");
    bubble.footer = findOptional("footer");
    bubble.nudge = deviceNudge();
    bubble.buttonHeight = getChildSize("footer.btn_set_1.btn").height;
    if (!bubble.tip || !bubble.bg || !bubble.txt || !bubble.arrow)
        return;

    const float grown = setText("txt", tipData().text, Fit::GrowHeight);
    if (bubble.txt->getPositionY() - bubble.txt->getContentSize().height >= 0)
        growHeight(*bubble.bg, grown);

    bool hasButtons = false;
    setUpButtons(hasButtons);
    if (tipData().arrowLocation == GenericTipPopupData::kNoArrow)
        placeWithoutArrow(bubble, hasButtons);
    else
        placeAtTarget(bubble, hasButtons);

    if (auto* dim = findOptional<Quad>("dim")) {
        onSwallowedTap("dim", &GenericTipPopup::activateBgTapHandler);
        dim->setTouchPassesAt([this](engine::Vec2 location) { return leavesToTheBar(location); });
        dim->setEnabled(true);
        dim->setVisible(false); // Hidden nodes still take their taps.
    }
    sceneStack().setCurrentPopupExitTransitionFunc(
        [](PopupScene& popup, const TransitionCallback& done) { popup.transitionPopOut(done); });
}

void GenericTipPopup::setUpButtons(bool& hasButtons)
{
    const GenericTipPopupData& data = tipData();
    const bool two = !data.yesLabel.empty() && !data.noLabel.empty();
    const bool one = !data.yesLabel.empty() && data.noLabel.empty();
    setChildVisible("footer.btn_set_1", one);
    setChildVisible("footer.btn_set_2", two);
    setChildVisible("footer", one || two);
    if (two) {
        setText("footer.btn_set_2.btn_1", data.yesLabel, Fit::Shrink);
        onSwallowedTap("footer.btn_set_2.btn_1", &GenericTipPopup::activateYesHandler);
        setText("footer.btn_set_2.btn_2", data.noLabel, Fit::Shrink);
        onSwallowedTap("footer.btn_set_2.btn_2", &GenericTipPopup::activateNoHandler);
    } else if (one) {
        setText("footer.btn_set_1.btn", data.yesLabel, Fit::Shrink);
        onSwallowedTap("footer.btn_set_1.btn", &GenericTipPopup::activateYesHandler);
    }
    hasButtons = one || two;
}

void GenericTipPopup::placeWithoutArrow(Bubble& bubble, bool hasButtons)
{
    const float arrowHeight = bubble.arrow->getContentSize().height;
    bubble.bg->setPositionY(bubble.bg->getPositionY() + arrowHeight);
    bubble.txt->setPositionY(bubble.txt->getPositionY() + arrowHeight);
    const float footerHeight = bubble.footer ? bubble.footer->getContentSize().height : 0;
    if (bubble.footer)
        bubble.footer->setPositionY(bubble.bg->getPositionY() - scaledSize(*bubble.bg).height + kFooterGap);
    resizeKeepingTop(*bubble.tip, {scaledSize(*bubble.bg).width, scaledSize(*bubble.bg).height + footerHeight});
    if (hasButtons)
        bubble.arrow->setVisible(false);
}

void GenericTipPopup::placeAtTarget(Bubble& bubble, bool hasButtons)
{
    const GenericTipPopupData& data = tipData();
    const int location = data.arrowLocation;
    engine::Node& bg = *bubble.bg;
    engine::Node& arrow = *bubble.arrow;
    const float n = bubble.nudge;
    const float bw = scaledSize(bg).width;
    const float bh = scaledSize(bg).height;
    const float aw = arrow.getContentSize().width;
    const float ah = arrow.getContentSize().height;
    const float buttonHeight = bubble.buttonHeight;
    const engine::Rect& target = data.target;
    const float tx = target.origin.x;
    const float ty = target.origin.y;
    const float tw = target.size.width;
    const float th = target.size.height;

    arrow.setAnchorPoint({0.5f, 0.5f});
    arrow.setVisible(true);
    const auto moveBgAndText = [&](float dx, float dy) {
        bg.setPosition(bg.getPositionX() + dx, bg.getPositionY() + dy);
        bubble.txt->setPosition(bubble.txt->getPositionX() + dx, bubble.txt->getPositionY() + dy);
    };
    const float withButtons = hasButtons ? 1.0f : 0.0f;

    float x = 0;
    float y = 0;
    switch (location) {
    case GenericTipPopupData::kLeft:
        arrow.setRotation(-90);
        // The message moves with its background: the two are siblings in the layout, and a background moved
        // alone would leave the text hanging off the bubble's left edge.
        moveBgAndText(ah, 0);
        arrow.setPosition(bg.getPositionX() - ah / 2 + n, bg.getPositionY() - bh / 2 - withButtons * buttonHeight / 2);
        x = tx + tw;
        y = ty + (bh - th) / 2 + withButtons * buttonHeight / 2;
        break;
    case GenericTipPopupData::kTopLeft:
        arrow.setPosition(bg.getPositionX() + aw / 2 - n, bg.getPositionY() + ah / 2 - n);
        x = tx + (tw - aw) / 2;
        y = ty - th;
        break;
    case GenericTipPopupData::kTopCentre:
        arrow.setPosition(arrow.getPositionX() + aw / 2, bg.getPositionY() + ah / 2 - n);
        x = tx + (tw - bw) / 2;
        y = ty - th;
        break;
    case GenericTipPopupData::kTopRight:
        arrow.setPosition(bg.getPositionX() + scaledSize(bg).width - aw / 2 + n, bg.getPositionY() + ah / 2 - n);
        x = tx - bw + (tw + aw) / 2;
        y = ty - th;
        break;
    case GenericTipPopupData::kRight:
        arrow.setRotation(90);
        arrow.setPosition(bg.getPositionX() + bw + ah / 2 - n,
                          bg.getPositionY() - bh / 2 - withButtons * buttonHeight / 2);
        x = tx - bw - ah;
        y = ty + (bh - th) / 2 + withButtons * buttonHeight / 2;
        break;
    case GenericTipPopupData::kBottomLeft:
    case GenericTipPopupData::kBottomCentre:
    case GenericTipPopupData::kBottomRight: {
        arrow.setRotation(180);
        moveBgAndText(0, ah);
        const float arrowY = bg.getPositionY() - bh - ah / 2 + n - withButtons * (buttonHeight - 2);
        if (location == GenericTipPopupData::kBottomLeft)
            arrow.setPosition(bg.getPositionX() + aw / 2 - n, arrowY);
        else if (location == GenericTipPopupData::kBottomCentre)
            arrow.setPosition(arrow.getPositionX() + aw / 2, arrowY);
        else
            arrow.setPosition(bg.getPositionX() + scaledSize(bg).width - aw / 2 + n, arrowY);
        x = location == GenericTipPopupData::kBottomLeft     ? tx + (tw - aw) / 2
            : location == GenericTipPopupData::kBottomCentre ? tx + (tw - bw) / 2
                                                             : tx - bw + (tw + aw) / 2;
        // Without buttons the left place adds no arrow height, unlike the other two.
        if (hasButtons)
            y = ty + bh + ah + buttonHeight - n;
        else
            y = location == GenericTipPopupData::kBottomLeft ? ty + bh - n : ty + bh + ah - n;
        break;
    }
    default:
        break;
    }

    const bool sideArrow = location == GenericTipPopupData::kLeft || location == GenericTipPopupData::kRight;
    float tipHeight = sideArrow ? scaledSize(bg).height + buttonHeight : scaledSize(bg).height + ah + buttonHeight;
    if (location == GenericTipPopupData::kTopCentre)
        tipHeight -= n;
    const float tipWidth = sideArrow ? scaledSize(bg).width + ah : scaledSize(bg).width;
    if (bubble.footer)
        bubble.footer->setPositionY(bg.getPositionY() - bh + kFooterGap);
    resizeKeepingTop(*bubble.tip, {tipWidth, tipHeight});

    // On screen, whatever the target.
    const engine::Size screen = engine::director().getVisibleSize();
    const float footerHeight = hasButtons && bubble.footer ? bubble.footer->getContentSize().height : 0;
    const float bubbleHeight = tipHeight + footerHeight;
    const float placedX = x;
    x = std::max(x, 0.0f);
    if (y - bubbleHeight < 0)
        y = bubbleHeight;
    if (x + tipWidth > screen.width)
        x = screen.width - tipWidth;
    if (y > screen.height)
        y = screen.height;
    bubble.tip->setPosition(x, y);
    // A bubble kept on screen slides along its edge away from its target. Its arrow slides back, as far as the
    // bubble reaches, so that it still points at the target: left where it was laid out, the arrow of a bubble over a
    // button in the window's corner pointed at the button beside it.
    if (!sideArrow && location != GenericTipPopupData::kNoArrow && x != placedX) {
        const float first = bg.getPositionX() + aw / 2;
        const float last = std::max(first, bg.getPositionX() + bw - aw / 2);
        arrow.setPositionX(std::clamp(arrow.getPositionX() - (x - placedX), first, last));
    }

    addTapArea();
    setPosition(0, 0);
    bubble.tip->setPosition(x + data.offset.x, y + data.offset.y);
}

void GenericTipPopup::addTapArea()
{
    const engine::Rect& target = tipData().target;
    Quad* area = Quad::createHorizontalSpacer(target.size.width, target.size.height, Quad::TIPBLUE);
    // The rectangle's origin is its top left corner, as the quad's anchor is.
    area->setPosition(target.origin.x, target.origin.y);
    area->setVisible(false);
    area->setActivateHandler({this, &GenericTipPopup::activateYesHandler});
    addChild(area);
    area->setSwallowTouches(true);
    area->setEnabled(true);
}

/// The backdrop and the popup take every touch but those on the bar's sign-in header. The bar shows "Already have an
/// account?" exactly while the tutorial runs, whose steps are tips like this one, with a handler that heeds no switch
/// of the bar's buttons: a sign-in meant to be reachable then. A backdrop that took that tap as well would answer the
/// tip with it, and the header could never be pressed. The bubble and the tap area, above the backdrop, keep their
/// taps.
///
/// The header is left alone only where the bar is what lies beneath the tip. A popup under the tip that covers the
/// header, as the event card does with the backdrop that closes it, would take the tap instead: its close would take
/// the tip away unanswered, the tutorial would stay on the step that the tip was for, and the card would never close
/// again. There the backdrop answers the tip, as it does everywhere else.
///
/// A popup that another has hidden counts as much as a shown one. It hears no touch while it is hidden, but it still
/// lies between the tip and the bar, and the tip passes a tap on to the bar only where nothing but the bar lies
/// beneath; anywhere else the backdrop answers the tip, as the tip's rule has it.
bool GenericTipPopup::leavesToTheBar(engine::Vec2 location) const
{
    const engine::Node* header = hud().findOptional("btn_container.base_header_signin");
    if (!header || !header->isVisibleInTree() || !header->getWorldBoundingBox().contains(location))
        return false;
    const auto& popups = sceneStack().getPopupStack();
    return std::none_of(popups.begin(), popups.end(), [&](const PushedSceneManager::PopupData& entry) {
        return entry.instance && entry.instance.get() != this && takesTouchAt(*entry.instance, location);
    });
}

bool GenericTipPopup::takesTouchAt(const PopupScene& popup, engine::Vec2 location)
{
    return !popup.getIsOverlay() || isStrictlyInside(popup.getWorldBoundingBox(), location);
}

bool GenericTipPopup::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    return !leavesToTheBar(touch->getLocation()) && PopupScene::onTouchBegan(touch, event);
}

void GenericTipPopup::enableButtons(bool enabled)
{
    for (const char* path : {"footer.btn_set_1.btn", "tip_btn"}) {
        if (auto* button = findOptional<PlacableButton>(path))
            button->setEnabled(enabled, false, false);
    }
    if (enabled)
        inputLocked_ = false;
}

bool GenericTipPopup::takeAnswer()
{
    // Departure: a bubble that had already been closed or covered, such as one whose back key was answered a frame
    // late after a newer tip had taken its place, closed the popup on top, and its answer reached whatever now stood
    // there. Only the bubble on top answers, and it closes itself.
    if (inputLocked_ || sceneStack().currentPopup != this)
        return false;
    inputLocked_ = true;
    return true;
}

bool GenericTipPopup::isAnswerAwaited() const
{
    const GenericTipPopupData& data = tipData();
    return !data.isAnswerAwaited || data.isAnswerAwaited();
}

void GenericTipPopup::activateYesHandler(engine::Node* node)
{
    if (!takeAnswer())
        return;
    const engine::Ref<GenericTipPopup> keepAlive(this);
    const TapHandler handler = tipData().yesHandler;
    // Asked before the popup goes: what its leaving sets off may move the flow on, though the answer came first.
    const bool awaited = isAnswerAwaited();
    // A bubble whose step has moved on closes even when it is kept open by hand: nothing would ever enable it again.
    if (!tipData().manualClose || !awaited)
        sceneStack().popPopup(true);
    if (awaited)
        handler(node);
}

void GenericTipPopup::activateNoHandler(engine::Node* node)
{
    if (!takeAnswer())
        return;
    const engine::Ref<GenericTipPopup> keepAlive(this);
    const TapHandler handler = tipData().noHandler;
    const bool awaited = isAnswerAwaited();
    sceneStack().popPopup(true);
    if (awaited)
        handler(node);
}

void GenericTipPopup::activateBgTapHandler(engine::Node* node)
{
    const GenericTipPopupData& data = tipData();
    if (engine::Clock::milliseconds() > data.creationMillis + data.minimumDisplayMillis)
        activateYesHandler(node);
}

void GenericTipPopup::onBackKey(engine::Event* event)
{
    if (!handleBackKey(BackKeyKind::Popup, event, this))
        return;
    // A frame later, by which time the popup may be gone: the function holds it, and a closed bubble answers nothing.
    const engine::Ref<GenericTipPopup> self(this);
    UpdateHelper::addPreUpdateFunc("GenericTipPopup::onKeyReleased", [self] {
        if (self->backKeyAnswering_)
            return;
        self->backKeyAnswering_ = true;
        self->activateYesHandler(nullptr);
        self->backKeyAnswering_ = false;
    });
}

void GenericTipPopup::onTextLabelExpandedOutOfBoundsHeight(PlacableLabel* /*label*/, float growth)
{
    if (engine::Node* bg = findOptional("bg"); bg && growth > 0)
        growHeight(*bg, growth);
}

} // namespace velloquin
