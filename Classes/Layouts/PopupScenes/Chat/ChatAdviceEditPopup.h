#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/Framework/PopupScene.h"
#include "Network/DroppedCalls.h"

#include <cstdint>
#include <map>
#include <string>

namespace velloquin {

class ChatAdviceEditSceneData;
class DynamicButton;
class GameJSONValue;
class PlacableButton;
class PlacableLabel;
class TextEditBox;

/// Where a player asks the clan for style advice: a few words, kept per event between openings, up to three of the
/// player's looks for the event, and the button that creates the request on the server and posts its card to the
/// clan chat.
///
/// The dressing room's advice flyout derives from it and lays it out otherwise, so every operation that the flyout
/// may replace is called through the virtual interface below, never directly.
class ChatAdviceEditPopup : public PopupScene {
public:
    static constexpr int kSlotCount = 3;
    /// The custom events that the composer's dialogs send as they close.
    static constexpr const char* kClosedConfirmationEvent = "ChatAdviceEditPopup::closedConfirmation";
    static constexpr const char* kClosedRestoreEvent = "ChatAdviceEditPopup::closedConfirmationRestoreImageUrls";
    static constexpr const char* kCloseSameLookEvent = "ChatAdviceEditPopup::closeConfirmationPopup";

    ChatAdviceEditPopup();
    ~ChatAdviceEditPopup() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void parseLayout() override;
    std::string getObjectType() const override { return "ChatAdviceEditPopup"; }
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void popupRegainedFocus() override;
    void popupLostFocus() override;

    // What the flyout may replace, in this order.
    virtual void touchEnded(float distance);
    virtual bool getAmClosing() const { return amClosing; }
    virtual void setAmClosing(bool closing) { amClosing = closing; }
    virtual void activateBtnClose(engine::Node* sender);
    virtual void activateBtnSend(engine::Node* sender);
    virtual void onActivateRemove(engine::Node* button);
    virtual void onActivateAddImage(engine::Node* button);
    virtual void closedConfirmation(engine::Node* sender);
    virtual void closedConfirmationRestoreImageUrls(engine::Node* sender);
    virtual void onImgLoaded(DynamicButton* button);
    virtual void closeConfirmationPopup(engine::Node* sender);
    virtual PlacableButton* getAddBtnFromTag(int slot);
    virtual PlacableButton* getRemoveBtnFromTag(int slot);
    virtual DynamicButton* getLookBtnFromTag(int slot);
    virtual engine::Node* getLookContFromTag(int slot);
    virtual engine::Node* getLookImgFromTag(int slot);
    virtual PlacableLabel* getTextViewLabel();
    virtual void enableAddBtn(int slot, bool enabled);
    virtual void enableRemoveBtn(int slot, bool enabled);
    /// Pops the top popup, whatever the argument.
    virtual void closePopup(bool popAll);
    virtual bool getDuplicateImageConfirmation() const { return duplicateImageConfirmation; }
    virtual void setDuplicateImageConfirmation(bool shown) { duplicateImageConfirmation = shown; }

    void createTextView();
    /// Builds the text box again after it was taken down, with the text it had.
    void createRecreateTextView();
    /// Keeps the box's text and takes the box down.
    void destroyTextViewWithPreservation();
    void updateImageModule(int slot);
    void enableButtons(bool enabled);
    void enableSendBtn(bool enabled);
    /// The HUD keeps the event's pictures, in slot order, while the composer is closed.
    void backupAdviceImageUrlsToHud();
    void returnCallback() {}
    void newlineHandler();

    void getOutfitUrlCB(const GameJSONValue& data, bool success, bool handled);
    void adviceCB(const GameJSONValue& data, bool success, bool handled);

    std::int64_t getAdviceEventId() const { return adviceEventId; }
    const std::map<int, std::string>& getLookUrls() const { return lookUrls; }
    TextEditBox* getTextBox() const { return textBox.get(); }

protected:
    void onBackKey(engine::Event* event) override;
    ChatAdviceEditSceneData* adviceData() const;
    /// The event's id as the scene data gives it.
    std::int64_t eventIdOfRequest() const;
    /// Moves the HUD's pictures of the event into the slots, and empties the HUD's list.
    void takeHudPictures();
    void scheduleHandlerChanges(int slot);

    bool amClosing = false;
    bool duplicateImageConfirmation = false;
    engine::Ref<TextEditBox> textBox;
    int currentSlot = 0;
    std::int64_t adviceEventId = 0;
    std::map<int, std::string> lookUrls;
    std::map<DynamicButton*, engine::Ref<engine::Node>> loadingSpinners;
    std::string preservedText;
    bool pendingAdd = false;
    std::map<engine::Ref<PlacableButton>, TapHandler> pendingTapHandlers;
    engine::Ref<PlacableButton> sendButton;
    bool covered = false;
    engine::CustomListener* confirmationListener = nullptr;

private:
    void showConfirmationDialog(const std::string& title, const std::string& body, const std::string& secondButton,
                                const std::string& eventName);
    void releaseConfirmationListener();
    std::string draftKey() const;
    /// Posts the request that was created before and whose card waits still, rather than a second one; false when
    /// there is none to post.
    bool postKeptRequestAgain();
    /// Hands the request's card to the chat, and says that it waits for the chat when it cannot go out now.
    void postCard(const std::string& card, const std::string& text);
    /// The card is in the room: nothing is left to post.
    void cardPosted();
    /// Closed, and perhaps still sliding out, so that a late reply opens nothing over what lies beneath.
    bool wasClosed() const;
    void hearDroppedCalls();
    void callDropped(const std::string& action);

    bool handlingBackKey_ = false;
    /// The composer's own calls that are out.
    bool lookAwaited_ = false;
    bool requestAwaited_ = false;
    DroppedCalls droppedCalls_;
};

} // namespace velloquin
