/*
 * Turns the engine's touch callbacks into began, moved, ended and cancelled calls on sets of
 * delegates. The listener's lambdas enter through the virtual phase methods: `onTouchBegan`
 * decides the claim, and the later phases use `claimed` and `touchStartInView` to tell a tap from
 * a drag. A timer may end a held press through the same `onTouchEnded`, after which `forgetTouch`
 * clears the state of that touch. The objects share `wasScrollTouchActive`, which turns new
 * touches away while it is set.
 */
#include "TouchHandler/TouchDelegate.h"

#include "Engine/Base/Clock.h"
#include "Engine/Base/Log.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Scene/Node.h"

#include <cmath>

namespace velloquin {

using engine::Event;
using engine::Node;
using engine::Ref;
using engine::Touch;

namespace {

// Scheduling and unscheduling must use the same target and key, or the timer would run on.
constexpr const char* kLongTouchKey = "TouchDelegate::longTouchTimer";

} // namespace

/// Marks the phase being handled for as long as it lives.
class TouchDelegate::PhaseScope {
public:
    PhaseScope(TouchDelegate& delegate, Phase phase) : delegate_(delegate) { delegate_.touchPhase = phase; }
    ~PhaseScope() { delegate_.touchPhase = Phase::None; }

private:
    TouchDelegate& delegate_;
};

// Raised by an object that is touched while being dragged, and lowered by `forgetTouch` of
// whichever object finishes a touch, or by the destructor.
bool TouchDelegate::wasScrollTouchActive = false;

TouchDelegate::TouchDelegate() = default;

TouchDelegate::~TouchDelegate()
{
    if (touchPhase != Phase::None)
        engine::logError("Classes/TouchHandler/TouchDelegate function:~TouchDelegate line:41");
    // Only the object that raised the shared flag lowers it here; left up, it would keep turning
    // touches away from the other delegates. The timer and the listener go next, since both hold
    // lambdas that capture `this`.
    if (startedScrollTouch)
        wasScrollTouchActive = false;
    stopLongTouch();
    destroyEventListener();
}

void TouchDelegate::createEventListener(Node* node, ListenerKind kind)
{
    if (kind == ListenerKind::OneByOne)
        createEventListenerTouchOneByOne(node);
    else if (kind == ListenerKind::AllAtOnce)
        createEventListenerTouchAllAtOnce(node);
}

// Every callback holds the node, since a handler may remove it from the scene.
Ref<engine::TouchListener> TouchDelegate::makeOneByOneListener()
{
    auto listener = engine::make<engine::TouchListener>();
    listener->onTouchBegan = [this](Touch* touch, Event* event) {
        const Ref<Node> held = node_;
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](Touch* touch, Event* event) {
        const Ref<Node> held = node_;
        onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [this](Touch* touch, Event* event) {
        const Ref<Node> held = node_;
        onTouchEnded(touch, event);
    };
    // No end follows the engine's own cancellation, so the touch has to be forgotten here.
    listener->onTouchCancelled = [this](Touch* touch, Event* event) {
        const Ref<Node> held = node_;
        onTouchCancelled(touch, event);
        forgetTouch();
    };
    return listener;
}

void TouchDelegate::createEventListenerTouchOneByOne(Node* node)
{
    destroyEventListener();
    node_ = node;
    const auto listener = makeOneByOneListener();
    listener->setSwallowTouches(true);
    // Switched off before it is added, so it takes no touch until `setListenerEnabled` or
    // `setIsTouchEnabled` switches it on. `isTouchEnabled` is a separate flag and may be true
    // meanwhile.
    listener->setEnabled(false);
    listener_ = listener;
    engine::eventDispatcher().addListener(listener, node);
}

void TouchDelegate::createEventListenerTouchAllAtOnce(Node* node)
{
    destroyEventListener();
    node_ = node;
    // One wrapper serves the three phases. A call through a member pointer is still virtual, so
    // overrides in derived classes are reached.
    const auto forwardTo = [this](void (TouchDelegate::*phase)(const Touches&, Event*)) {
        return [this, phase](const Touches& touches, Event* event) {
            const Ref<Node> held = node_;
            (this->*phase)(touches, event);
        };
    };
    const auto listener = engine::make<engine::MultiTouchListener>();
    listener->onTouchesBegan = forwardTo(&TouchDelegate::onTouchesBegan);
    listener->onTouchesMoved = forwardTo(&TouchDelegate::onTouchesMoved);
    listener->onTouchesEnded = forwardTo(&TouchDelegate::onTouchesEnded);
    listener->setEnabled(false);
    listener_ = listener;
    engine::eventDispatcher().addListener(listener, node);
}

void TouchDelegate::useFixedPriorityListener(int priority)
{
    destroyEventListener();
    listener_ = makeOneByOneListener();
    isTouchEnabled = true;
    engine::eventDispatcher().addListenerWithFixedPriority(listener_, priority);
}

void TouchDelegate::destroyEventListener()
{
    if (!listener_)
        return;
    // A touch in progress still holds the listener, and must not call into this object again.
    if (auto* oneByOne = dynamic_cast<engine::TouchListener*>(listener_.get()))
        oneByOne->onTouchCancelled = nullptr;
    listener_->setEnabled(false);
    engine::eventDispatcher().removeListener(listener_);
    listener_.reset();
}

// Changes both switches. With the flag off, a phase method that is still called for a touch in
// progress reaches no delegate.
void TouchDelegate::setIsTouchEnabled(bool enabled)
{
    isTouchEnabled = enabled;
    setListenerEnabled(enabled);
}

void TouchDelegate::setListenerEnabled(bool enabled)
{
    if (listener_)
        listener_->setEnabled(enabled);
}

bool TouchDelegate::isListenerEnabled() const
{
    return listener_ && listener_->isEnabled();
}

void TouchDelegate::setSwallowTouches(bool swallow)
{
    if (auto* oneByOne = dynamic_cast<engine::TouchListener*>(listener_.get()))
        oneByOne->setSwallowTouches(swallow);
}

bool TouchDelegate::onTouchBegan(Touch* touch, Event* event)
{
    const PhaseScope phase(*this, Phase::Began);
    if (wasScrollTouchActive) {
        tapStillPossible = false;
        return claimed;
    }
    // A refused touch leaves the claim as it stands and returns it: false, unless an earlier touch
    // is still claimed.
    if (!isTouchEnabled || !touchApplies(touch))
        return claimed;

    // The timer starts before the delegates run and is stopped below if the touch is not kept.
    if (longTouchEnabled)
        startLongTouch(touch);
    if (isBeingDragged())
        startedScrollTouch = wasScrollTouchActive = true;

    // Read before the call, since a handler may add or remove delegates. By default this alone
    // decides the claim: without a began delegate the touch is not kept.
    const bool offered = !beganDelegates_.empty();
    beganDelegates_(touch, event);
    claimed = keepsTouch(offered);
    if (!claimed)
        stopLongTouch();
    touchStartInView = touch->getLocationInView();
    return claimed;
}

// Moved delegates run only where `followsDrags()` is true. Elsewhere a move is ignored until it
// exceeds the tap tolerance.
void TouchDelegate::onTouchMoved(Touch* touch, Event* event)
{
    const PhaseScope phase(*this, Phase::Moved);
    if (followsDrags()) {
        if (isTouchEnabled && touchApplies(touch))
            movedDelegates_(touch, event);
        return;
    }
    if (!hasDrifted(*touch))
        return;
    if (touchApplies(touch)) {
        onTouchCancelled(touch, event);
        return;
    }

    // The finger has left the node. Dropping the claim keeps further moves out here from
    // cancelling again, and an end out here from reaching any delegate.
    tapStillPossible = false;
    if (claimed)
        onTouchCancelled(touch, event);
    claimed = false;
    stopLongTouch();
}

void TouchDelegate::onTouchEnded(Touch* touch, Event* event)
{
    const PhaseScope phase(*this, Phase::Ended);
    stopLongTouch();
    // A claimed tap may end slightly off the node: one that slips out by 40 across and 20 down
    // still counts as ended, while 50 across does not. This must be worked out before
    // `forgetTouch` clears the claim.
    const bool slippedJustOutside = claimed && tapStillPossible && !hasDrifted(*touch);
    if (isTouchEnabled && (touchApplies(touch) || slippedJustOutside))
        endedDelegates_(touch, event);
    else if (claimed)
        onTouchCancelled(touch, event);
    forgetTouch();
}

void TouchDelegate::onTouchCancelled(Touch* touch, Event* event)
{
    const PhaseScope phase(*this, Phase::Cancelled);
    stopLongTouch();
    // A disabled object still stops its timer but tells no delegate.
    if (isTouchEnabled)
        cancelledDelegates_(touch, event);
}

void TouchDelegate::onTouchesBegan(const Touches& touches, Event* event)
{
    for (Touch* touch : touches)
        onTouchBegan(touch, event);
}

void TouchDelegate::onTouchesMoved(const Touches& touches, Event* event)
{
    for (Touch* touch : touches)
        onTouchMoved(touch, event);
}

void TouchDelegate::onTouchesEnded(const Touches& touches, Event* event)
{
    for (Touch* touch : touches)
        onTouchEnded(touch, event);
}

void TouchDelegate::onTouchesCancelled(const Touches& touches, Event* event)
{
    for (Touch* touch : touches)
        onTouchCancelled(touch, event);
}

bool TouchDelegate::hasDrifted(const Touch& touch) const
{
    const engine::Vec2 drift = touch.getLocationInView() - touchStartInView;
    // Fractions are cut off before comparing, so 45.9 across is within the tolerance and 46 is
    // not; down, the limit lies between 30.9 and 31. Exceeding either axis is enough.
    return std::trunc(std::abs(drift.x)) > kTapToleranceX || std::trunc(std::abs(drift.y)) > kTapToleranceY;
}

// Must run after the ended delegates, which may read `longTouchFired`.
void TouchDelegate::forgetTouch()
{
    longTouchFired = false;
    claimed = false;
    startedScrollTouch = false;
    wasScrollTouchActive = false;
    longTouchStartTime = 0;
}

void TouchDelegate::startLongTouch(Touch* touch)
{
    longTouch_ = touch;
    longTouchStartTime = engine::Clock::milliseconds();
    engine::scheduler().schedule(this, kLongTouchKey, [this](float dt) { longTouchTimer(dt); });
}

void TouchDelegate::stopLongTouch()
{
    // `longTouch_` doubles as the sign that a timer is scheduled, so repeated calls do nothing.
    if (!longTouch_)
        return;
    longTouch_.reset();
    engine::scheduler().unschedule(this, kLongTouchKey);
}

void TouchDelegate::longTouchTimer(float)
{
    if (engine::Clock::milliseconds() - longTouchStartTime < kLongTouchMilliseconds)
        return;
    const Ref<Node> held = node_;
    // `onTouchEnded` resets `longTouch_` before its delegates run, so this copy keeps the touch
    // alive for them. They get a null event on this path. The same reset unschedules the timer, so
    // it fires once for a press.
    const Ref<Touch> touch = longTouch_;
    longTouchFired = true;
    onTouchEnded(touch, nullptr);
}

} // namespace velloquin
