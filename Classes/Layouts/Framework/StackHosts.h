/*
 * Declares four adapters through which the lower layers reach the scene stack while knowing only
 * their own host interfaces. They have no fields, so every answer is read afresh at the call.
 * Nodes come back as plain pointers that carry no ownership; a caller should ask again after a
 * scene or popup change and not keep them.
 */
#pragma once

#include "Network/NetworkScreenHost.h"
#include "Platform/PlatformScreenHost.h"
#include "Tutorials/TutorialHost.h"
#include "UI/UIHost.h"

/// The scene stack's answers to the layers below it. The shell derives from these to add what the session and the
/// bars know.
namespace velloquin {

class StackUIHost : public UIHost {
public:
    void fireGuidedFlowEvent(const std::string& event, engine::Node* payload) override;
    bool isTabScenePageShowing() const override;
    void popTopPopup() override;
    std::int64_t cachedUserId() const override;
};

class StackNetworkScreenHost : public NetworkScreenHost {
public:
    bool isScreenBusy() const override;
    void showConfirmation(const Confirmation& confirmation) override;
    void popPopup() override;
    void popAllPopups() override;
    // Empty when no connection dialog is up.
    std::optional<ConnectionErrorType> shownConnectionError() const override;
    void showConnectionError(const ConnectionError& error) override;
    void updateTryInSeconds(int seconds) override;
    void hideConnectionError() override;
};

class StackPlatformScreenHost : public PlatformScreenHost {
public:
    engine::Node* currentScene() const override;
    engine::Node* currentPopup() const override;
    void popPopup() override;
    bool isDressingSceneCurrent() const override;
    bool isShopGarmentListCurrent() const override;
    bool popupOffersNotificationSettings() const override;
};

// Steers the screens for tutorials. The two UnderLock calls leave the stack locked again, so a
// tutorial has to finish with releaseTouchLock().
class StackTutorialHost : public TutorialHost {
public:
    void enableTouchUnderLock() override;
    void disableTouchUnderLock() override;
    void releaseTouchLock() override;

    // Answers for the scene and the popup; the other roots give null at this level.
    engine::Node* rootNode(Root root) const override;
    engine::Node* sceneBeingPushed() const override;
    bool isTipOnTop() const override;

    void popPopup(bool immediate) override;
    void popAllPopups() override;
    void suppressNextPopup() override;
    void suppressNextScene() override;
    // True when the stack took the scene on, false when nothing changed, as with a locked
    // destination.
    bool switchScene(const std::string& scene, const std::string& layout,
                     engine::Ref<engine::Object> sceneData) override;
    void pushPopup(const std::string& popup, const std::string& layout, engine::Ref<engine::Object> sceneData) override;
    void showTip(const TipBubble& bubble, bool queued) override;
    void enableTipButtons() override;
    void popTipIfOnTop() override;

    engine::Ref<engine::Object> createSceneData(const GameJSONValue& json) override;
    bool parseIntoSceneData(engine::Object* sceneData, const GameJSONValue& json) override;
    // The third handler is left out for a popup of dynamic size.
    void setButtonHandlers(engine::Object* sceneData, const TapHandler& first, const TapHandler& second,
                           const TapHandler& third) override;
    // Prefers the scene on its way in to the one shown.
    void injectSceneData(const GameJSONValue& json) override;
    void injectPopupData(const GameJSONValue& json) override;
    void setResetSceneOnForeground(bool reset) override;
};

} // namespace velloquin
