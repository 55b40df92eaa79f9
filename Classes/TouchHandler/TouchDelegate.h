#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Forward.h"
#include "Engine/Math/Geometry.h"
#include "Utilities/DelegateSet.h"

#include <cstdint>
#include <vector>

namespace velloquin {

/// The mixin through which widgets and layouts take touches. It owns the node's touch listener, decides whether a
/// touch is claimed, cancels one that drifts too far to be a tap, and can end a held press early (long touch).
class TouchDelegate {
public:
    using PhaseDelegate = Delegate<void(engine::Touch*, engine::Event*)>;
    using Touches = std::vector<engine::Touch*>;

    enum class Phase { None = 0, Began = 1, Moved = 2, Ended = 3, Cancelled = 4 };
    enum class ListenerKind { OneByOne = 1, AllAtOnce = 2 };

    static constexpr int kTapToleranceX = 45;
    static constexpr int kTapToleranceY = 30;
    static constexpr std::int64_t kLongTouchMilliseconds = 250;

    /// A touch began on a list that was still moving. That touch only stops the list: nobody else claims it.
    static bool wasScrollTouchActive;

    TouchDelegate();
    TouchDelegate(const TouchDelegate&) = delete;
    TouchDelegate& operator=(const TouchDelegate&) = delete;
    virtual ~TouchDelegate();

    /// Registers a swallowing listener at the node's place in the scene graph. It starts switched off.
    void createEventListener(engine::Node* node, ListenerKind kind = ListenerKind::OneByOne);
    void createEventListenerTouchOneByOne(engine::Node* node);
    void createEventListenerTouchAllAtOnce(engine::Node* node);
    /// Replaces the listener by one that is switched on, swallows nothing and has a fixed priority; a negative one
    /// is ahead of the whole scene graph.
    void useFixedPriorityListener(int priority);
    void destroyEventListener();

    virtual bool getIsTouchEnabled() const { return isTouchEnabled; }
    virtual void setIsTouchEnabled(bool enabled);
    /// Switches only the listener, leaving getIsTouchEnabled() as it is.
    void setListenerEnabled(bool enabled);
    bool isListenerEnabled() const;

    virtual bool getDoesSwallowTouch() const { return doesSwallowTouch; }
    /// Whether a claimed touch is kept from the listeners below.
    virtual void setSwallowTouches(bool swallow);
    virtual void setDoesSwallowTouch(bool swallow) { setSwallowTouches(swallow); }

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    virtual void onTouchesBegan(const Touches& touches, engine::Event* event);
    virtual void onTouchesMoved(const Touches& touches, engine::Event* event);
    virtual void onTouchesEnded(const Touches& touches, engine::Event* event);
    virtual void onTouchesCancelled(const Touches& touches, engine::Event* event);

    void addTouchBeganDelegate(const PhaseDelegate& delegate) { beganDelegates_.add(delegate); }
    void removeTouchBeganDelegate(const PhaseDelegate& delegate) { beganDelegates_.remove(delegate); }
    void addTouchMovedDelegate(const PhaseDelegate& delegate) { movedDelegates_.add(delegate); }
    void removeTouchMovedDelegate(const PhaseDelegate& delegate) { movedDelegates_.remove(delegate); }
    void addTouchEndedDelegate(const PhaseDelegate& delegate) { endedDelegates_.add(delegate); }
    void removeTouchEndedDelegate(const PhaseDelegate& delegate) { endedDelegates_.remove(delegate); }
    void addTouchCancelledDelegate(const PhaseDelegate& delegate) { cancelledDelegates_.add(delegate); }
    void removeTouchCancelledDelegate(const PhaseDelegate& delegate) { cancelledDelegates_.remove(delegate); }

    /// Whether the touch lies on the node.
    virtual bool touchApplies(engine::Touch* touch) = 0;

    /// A press held for 250 ms ends by itself, with `longTouchFired` set while its handlers run.
    bool longTouchEnabled = false;
    bool longTouchFired = false;

protected:
    /// Edges do not count, so that two neighbours never both take a touch.
    static bool isStrictlyInside(const engine::Rect& area, engine::Vec2 point)
    {
        return point.x > area.minX() && point.x < area.maxX() && point.y > area.minY() && point.y < area.maxY();
    }

    /// A list follows the finger however far it goes; any other widget cancels a touch that drifts.
    virtual bool followsDrags() const { return false; }
    virtual bool isBeingDragged() const { return false; }
    /// Whether a touch that the began delegates have seen is kept; `offered` says that there were any.
    virtual bool keepsTouch(bool offered) const { return offered; }

    Phase touchPhase = Phase::None;
    bool tapStillPossible = true;

private:
    class PhaseScope;

    engine::Ref<engine::TouchListener> makeOneByOneListener();
    bool hasDrifted(const engine::Touch& touch) const;
    void forgetTouch();
    void startLongTouch(engine::Touch* touch);
    void stopLongTouch();
    void longTouchTimer(float dt);

    bool isTouchEnabled = true;
    bool claimed = false;
    bool doesSwallowTouch = false;
    bool startedScrollTouch = false;
    engine::Vec2 touchStartInView;
    std::int64_t longTouchStartTime = 0;
    engine::Ref<engine::Touch> longTouch_;

    DelegateSet<engine::Touch*, engine::Event*> beganDelegates_;
    DelegateSet<engine::Touch*, engine::Event*> movedDelegates_;
    DelegateSet<engine::Touch*, engine::Event*> endedDelegates_;
    DelegateSet<engine::Touch*, engine::Event*> cancelledDelegates_;

    engine::Node* node_ = nullptr;
    engine::Ref<engine::EventListener> listener_;
};

} // namespace velloquin
