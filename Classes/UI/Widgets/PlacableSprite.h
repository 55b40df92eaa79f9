#pragma once

#include "Engine/Scene/Sprite.h"
#include "Network/NetworkCallbackThread.h"
#include "TouchHandler/TouchDelegate.h"
#include "TouchHandler/TouchEventType.h"
#include "UI/Widgets/PlacableBaseInterface.h"

namespace velloquin {

class SpinningWheelLayout;

/// The direction in which a widget's touch area is widened.
enum class ExtraBoundsLockType { Both = 0, Horizontal = 1, Vertical = 2 };

/// The base of widgets that draw and take touches: buttons, pictures, quads and lists. Its touch listener starts
/// switched off, and is switched off again when the widget leaves the scene.
class PlacableSprite : public engine::Sprite,
                       public PlacableBaseInterface,
                       public TouchDelegate,
                       public NetworkCallbackThread {
public:
    PlacableSprite();
    ~PlacableSprite() override;

    /// Adds a tap handler; one that is already there, or unbound, is not added.
    void setActivateHandler(const TapHandler& handler) { activateHandlers_.add(handler); }
    void removeActivateHandler(const TapHandler& handler) { activateHandlers_.remove(handler); }
    void removeAllActivateHandlers() { activateHandlers_.clear(); }
    /// The same for handlers that hear of every phase of a touch.
    void setActivateTouchHandler(const TouchPhaseHandler& handler) { activateTouchHandlers_.add(handler); }
    void removeActivateTouchHandler(const TouchPhaseHandler& handler) { activateTouchHandlers_.remove(handler); }
    void removeAllActivateTouchHandlers() { activateTouchHandlers_.clear(); }

    /// Whether the touch lies on the part of the widget that its list shows.
    bool touchApplies(engine::Touch* touch) override;
    /// A setter, despite its name: widens the touch area towards `extent` times the window.
    virtual void isExtraTouchBoundsEnabled(bool enabled, float extent = 0.2f,
                                           ExtraBoundsLockType lock = ExtraBoundsLockType::Both);

    /// Makes the widget react to touches, or not.
    virtual void setEnabled(bool enabled) { setIsTouchEnabled(enabled); }
    /// The widget's part in PlacableContainer::disableTouchofChildren and enableTouchofChildren.
    virtual void setTouchAllowed(bool /*allowed*/, bool /*refreshLook*/) {}
    /// Buttons swallow their touches in a popup and pass them on elsewhere.
    virtual bool isButton() const { return false; }

    void postCreate() override;
    /// Returns to the program the widget was created with.
    virtual void removeGreyShader();

    /// Shows or hides a loading wheel at the widget's centre.
    void addSpinningWheel(bool show = true);
    void removeSpinningWheel();
    virtual SpinningWheelLayout* getSpinningWheel() const { return spinningWheel; }
    virtual void setSpinningWheel(SpinningWheelLayout* wheel);

    /// The largest width and height among `node` (this widget when null), its texture, and those below it that have
    /// children.
    engine::Size findContentSize(engine::Node* node = nullptr);

    void visit(engine::Renderer& renderer, const engine::Transform& toWorld) override;
    void onExit() override;

    /// Points cut from the bottom of the touch area.
    int touchHeightTrim = 0;

protected:
    bool keepsTouch(bool offered) const override;
    bool hasActivateHandlers() const { return !activateHandlers_.empty(); }
    bool hasActivateTouchHandlers() const { return !activateTouchHandlers_.empty(); }
    /// Both keep the widget's ancestors alive meanwhile: the first handler may close the screen that owns the second.
    void callActivateHandlers();
    void callActivateTouchHandlers(TouchEventType phase);

private:
    bool clipToEnclosingList(engine::Rect& area) const;
    void widenTouchArea(engine::Rect& area) const;
    void onBeforeVisitScissor();
    void onAfterVisitScissor();

    DelegateSet<engine::Node*> activateHandlers_;
    DelegateSet<engine::Node*, TouchEventType> activateTouchHandlers_;
    bool extraTouchBounds = false;
    float extraTouchExtent = 0.2f;
    ExtraBoundsLockType extraTouchLock = ExtraBoundsLockType::Both;
    engine::Ref<engine::Program> savedProgram;
    engine::Ref<SpinningWheelLayout> spinningWheel;
};

} // namespace velloquin
