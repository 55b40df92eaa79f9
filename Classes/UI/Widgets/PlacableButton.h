#pragma once

#include "UI/TextFit.h"
#include "UI/Widgets/PlacableSprite.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace velloquin {

class GameJSONValue;
class PlacableLabel;
class TutorialHint;

/// The tappable widget. It has a picture and a label for each of five states and shows one pair at a time.
/// Leaving the scene removes its tap handlers, so screens bind them on entering.
class PlacableButton : public PlacableSprite {
public:
    enum State { kNormal = 0, kActive = 1, kDisabled = 2, kToggledNormal = 3, kToggledActive = 4 };
    static constexpr int kStateCount = 5;
    /// For enableTutorialState: whichever state is showing.
    static constexpr int kVisibleState = -1;
    static inline int instanceCount = 0;

    PlacableButton();
    ~PlacableButton() override;

    static PlacableButton* createWithJSON(engine::Node* parent, const GameJSONValue& element,
                                          const std::string& layoutName);

    void showNormalState();
    void showActiveState();
    void showDisabledState();
    void hideImageStates();
    bool getIsInActiveState() const;
    /// Switches between the two pairs of looks, showing the active one when toggled and the normal one when not.
    void setToggled(bool toggled);
    bool isToggled() const { return toggled_; }

    /// Enables or disables the button and shows it.
    void setEnabled(bool enabled) override { setEnabled(enabled, false, true); }
    /// With `keepRemembered` the change is temporary: enabling returns to what was last set without it.
    void setEnabled(bool enabled, bool keepRemembered, bool refresh);
    bool isEnabled() const { return enabled_; }
    void setVisibleAndEnabled(bool on);

    /// Sets the text of every state and returns the growth. With Fit::GrowWidth the button grows too.
    float setLabel(const std::string& text, Fit fit = Fit::None, TextFlags flags = {});
    void setDisabledLabel(const std::string& text);
    std::string getLabelText() const;
    void updateText();
    /// Null for a state that has none. A picture is a Quad or a PlacableImage.
    PlacableLabel* getStateLabel(int state = kNormal) const;
    PlacableSprite* getStateImage(int state = kNormal) const;

    void setActivateHandlerIfNotNull(const TapHandler& handler) { setActivateHandler(handler); }
    /// Runs the handlers as a tap would, enabled or not, without telling the tutorials.
    void triggerTap();

    /// While disabled, the button shows a loading wheel in place of its label.
    void setDisabledSpinningWheel();
    void removeDisabledSpinningWheel();
    void applyGreyShader(bool strong);
    void removeGreyShader() override;
    /// Stretches the button, but not its text.
    void updateSize(float dw, float dh);

    /// Shows or removes a tutorial's hint: `text` sliding beside the label of a state, `offset` points from it, over
    /// a coloured quad. The engine's grey stands for no colour.
    void enableTutorialState(bool on, const std::string& text = {}, int offset = 0,
                             engine::Color4 quadColor = engine::colors::kGrey, int stateIndex = kVisibleState,
                             engine::Color4 textColor = engine::colors::kGrey);
    void resetTutorialAnimationAndTrigger();
    void stopTutorialAnimation() {}

    /// While set, the disabled look is shown wherever the normal one would return.
    bool getLockActiveModeUntilTouchEnded() const { return lockActiveMode_; }
    void setLockActiveModeUntilTouchEnded(bool lock) { lockActiveMode_ = lock; }
    /// While set, requests for that look are ignored.
    bool getSkipNormalState() const { return skipNormalState_; }
    void setSkipNormalState(bool skip) { skipNormalState_ = skip; }
    bool getSkipActiveState() const { return skipActiveState_; }
    void setSkipActiveState(bool skip) { skipActiveState_ = skip; }
    /// Shows the active look and keeps it through touches that come to nothing, such as a drag that starts on the
    /// button; or, unpinned, shows the normal look. For hearts and other marks that show a choice.
    void pinActiveState(bool pinned);

    /// Keeps the button alive until the start of the next frame.
    void addDelayedRelease();

    bool isButton() const override { return true; }
    void setTouchAllowed(bool allowed, bool refreshLook) override { setEnabled(allowed, true, refreshLook); }
    void setParentLayout(PlacableLayout* layout) override;
    void postCreate() override;
    void setVisible(bool visible) override;
    void setOpacity(std::uint8_t opacity) override;
    void onExit() override;
    void cleanup() override;

    /// Cleared by tab bars and option lists, whose pressed look stays until the owner changes it.
    bool returnToNormalAfterTap = true;
    /// The item the button acts on; only its owner reads it.
    std::int64_t itemId = 0;

private:
    void buildStateImage(int state, const GameJSONValue& element, const std::string& layoutName);
    void buildStateLabel(int state, const GameJSONValue& element, const std::string& layoutName);
    void showOnly(int state);
    void showRestingState();
    int visibleState() const;

    void touchBegan();
    void touchEnded();
    void touchCancelled();

    std::array<engine::Ref<PlacableSprite>, kStateCount> images_;
    std::array<engine::Ref<PlacableLabel>, kStateCount> labels_;
    engine::Ref<SpinningWheelLayout> disabledWheel_;
    std::unique_ptr<TutorialHint> hint_;
    bool enabled_ = false;
    bool rememberedEnabled_ = false;
    bool toggled_ = false;
    bool lockActiveMode_ = false;
    bool skipNormalState_ = false;
    bool skipActiveState_ = false;
};

} // namespace velloquin
