#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Math/Geometry.h"
#include "TouchHandler/TouchEventType.h"
#include "Utilities/Installable.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {
class Node;
class Object;
} // namespace engine

namespace velloquin {

class GameJSONValue;

/// A tip bubble as a tutorial step asks for it; the screens turn it into their tip popup.
struct TipBubble {
    std::string text;
    std::string yesLabel;
    std::string noLabel;
    engine::Vec2 offset;
    bool manualClose = false;
    int arrowLocation = 0;
    /// In world coordinates; none when the bubble points at nothing.
    std::optional<engine::Rect> target;
    TapHandler yesHandler;
    TapHandler noHandler;
    /// False once the step that showed the bubble has moved on, or has shown another since.
    std::function<bool()> isAnswerAwaited;
};

/// What the tutorials need of the screens above them: the nodes that target paths start from, the scene stack, the
/// bars, the session and a few screens' own buttons. The defaults do nothing and find nothing. Main thread only.
class TutorialHost : public Installable<TutorialHost> {
public:
    /// The nodes that a target path may start from.
    enum class Root { Scene, Popup, Hud, Nav, Menu };

    // Touch. The stack keeps its touch lock set around both, so that no screen switches touch back behind the
    // tutorial's back.

    /// Touch comes back after the stack's usual short delay.
    virtual void enableTouchUnderLock() {}
    virtual void disableTouchUnderLock() {}
    /// No tutorial is left: the lock goes, and touch comes back.
    virtual void releaseTouchLock() {}

    // What is on screen.

    virtual engine::Node* rootNode(Root /*root*/) const { return nullptr; }
    /// The scene of a change that is under way, else null.
    virtual engine::Node* sceneBeingPushed() const { return nullptr; }
    virtual bool isTipOnTop() const { return false; }

    // The scene stack.

    virtual void popPopup(bool /*immediate*/) {}
    virtual void popAllPopups() {}
    /// The next popup push, or scene push, is dropped once.
    virtual void suppressNextPopup() {}
    virtual void suppressNextScene() {}
    /// By scene type when the name is one, else the scene class itself. True when a scene is on its way; false when
    /// the stack refused it (no such class, no layout, a locked tab, a suppressed push).
    virtual bool switchScene(const std::string& /*scene*/, const std::string& /*layout*/,
                             engine::Ref<engine::Object> /*sceneData*/)
    {
        return false;
    }
    /// Over the current popup, which is removed and hidden, animated.
    virtual void pushPopup(const std::string& /*popup*/, const std::string& /*layout*/,
                           engine::Ref<engine::Object> /*sceneData*/)
    {}
    /// Pushed over the current popup, which stays; or queued to show when the top popup closes.
    virtual void showTip(const TipBubble& /*bubble*/, bool /*queued*/) {}
    virtual void enableTipButtons() {}
    virtual void popTipIfOnTop() {}

    // Scene data, which the screens define.

    /// The object of the registered class that the member "type" names; null for an unknown type.
    virtual engine::Ref<engine::Object> createSceneData(const GameJSONValue& /*json*/) { return {}; }
    /// Fills the object from JSON; false when it is no scene data.
    virtual bool parseIntoSceneData(engine::Object* /*sceneData*/, const GameJSONValue& /*json*/) { return false; }
    /// The popup's own buttons call these. Some kinds of data have two.
    virtual void setButtonHandlers(engine::Object* /*sceneData*/, const TapHandler& /*first*/,
                                   const TapHandler& /*second*/, const TapHandler& /*third*/)
    {}
    /// Given to the scene being pushed, else the current scene; or to the top popup.
    virtual void injectSceneData(const GameJSONValue& /*json*/) {}
    virtual void injectPopupData(const GameJSONValue& /*json*/) {}
    virtual void setResetSceneOnForeground(bool /*reset*/) {}

    // The bars, the banners and the session.

    virtual void setHudButtonsEnabled(bool /*enabled*/) {}
    virtual void setBottomNavEnabled(bool /*enabled*/) {}
    virtual void tapMenuButton() {}
    virtual void refreshUserInbox() {}
    virtual void setFakeCashValue(int /*value*/) {}
    virtual void setFakeDiamondValue(int /*value*/) {}
    virtual void pauseNotifications() {}
    virtual void unpauseNotifications() {}
    virtual void reloadGame() {}
    virtual bool isReloading() const { return false; }
    virtual void redeemPromoCode() {}
    virtual std::int64_t userId() const { return 0; }
    /// The tracker's state; -1 without a tracker.
    virtual int userTutorialState() const { return -1; }
    virtual int userAvatarVersion() const { return 2; }
    virtual int userInterfaceVersion() const { return 2; }
    virtual std::map<std::string, std::string> userVariables() const { return {}; }
    /// Every flow that was to go has gone: an account link that waited for the tutorial may go ahead.
    virtual void guidedFlowsRemoved() {}

    // The screens' own buttons.

    /// On the dressing scene of an event.
    virtual void selectGarment(engine::Node* /*garmentTile*/) {}
    virtual void buyGarment(engine::Node* /*garmentTile*/) {}
    virtual void confirmBuyGarment(engine::Node* /*garmentTile*/) {}
    virtual void shareEvent() {}
    virtual void setRallyParticipationOn() {}
};

} // namespace velloquin
