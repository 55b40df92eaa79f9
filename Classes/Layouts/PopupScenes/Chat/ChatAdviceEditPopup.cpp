#include "Layouts/PopupScenes/Chat/ChatAdviceEditPopup.h"

#include "Chat/ChatClient.h"
#include "Chat/ChatMessage.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Chat/ChatTextEntry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/ChatAdviceEditSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "Platform/Services/BackKey.h"
#include "Platform/UpdateHelper.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/SpinningWheelLayout.h"
#include "UI/Widgets/TextEditBox.h"
#include "Utilities/StringUtil.h"

#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace velloquin {

using engine::Node;

REGISTER_SCENE(ChatAdviceEditPopup);

namespace {

constexpr const char* kDraftPrefix = "AdviceMessage_";
/// Letters, digits, spaces and punctuation.
constexpr int kAdviceInput = 28;
constexpr const char* kDefaultMessageKey = "default_advice_message";

/// A request that the server has created, and whose card the chat client keeps for its next login.
struct KeptRequest {
    std::string card;
    /// The player's clan when the card was kept, whose room alone the client sends it to.
    std::int64_t clanId = 0;
};

/// The kept requests by player and event, for the whole run, as the chat client keeps their cards: a composer opened
/// again for the event finds its request there.
std::map<std::pair<std::int32_t, std::int64_t>, KeptRequest>& keptRequests()
{
    static auto* const kept = new std::map<std::pair<std::int32_t, std::int64_t>, KeptRequest>;
    return *kept;
}

std::string withMiniPicture(std::string url)
{
    if (const std::size_t at = url.find("/default"); at != std::string::npos)
        url.replace(at, 8, "/mini_default");
    return url;
}

} // namespace

ChatAdviceEditPopup::ChatAdviceEditPopup()
{
    setKeypadEnabled(true);
    scheduleUpdate();
}

ChatAdviceEditPopup::~ChatAdviceEditPopup()
{
    setKeypadEnabled(false);
    unscheduleUpdate();
    unscheduleAllCallbacks();
    releaseConfirmationListener();
}

ChatAdviceEditSceneData* ChatAdviceEditPopup::adviceData() const
{
    return sceneDataAs<ChatAdviceEditSceneData>();
}

std::int64_t ChatAdviceEditPopup::eventIdOfRequest() const
{
    const ChatAdviceEditSceneData* data = adviceData();
    if (!data)
        return 0;
    if (!data->presetLookUrl.empty())
        return data->presetEventId;
    const auto found = data->lookParams.find("event_id");
    return found == data->lookParams.end() ? 0 : std::atoll(found->second.c_str());
}

std::string ChatAdviceEditPopup::draftKey() const
{
    return kDraftPrefix + std::to_string(adviceEventId);
}

// Entering

void ChatAdviceEditPopup::parseLayout()
{
    PopupScene::parseLayout();
    if (PlacableLabel* label = getTextViewLabel())
        label->setText("", Fit::Shrink);
}

void ChatAdviceEditPopup::onEnter()
{
    if (getChildren().empty())
        parseLayout();
    adviceEventId = eventIdOfRequest();
    setLocalizedText("txt_title", "chat_advice_popup_title", Fit::Shrink);
    setLocalizedText("txt_details", "chat_advice_popup_details", Fit::Shrink);
    onTap("btn_close", [this](Node* sender) { activateBtnClose(sender); });
    sendButton = findOptional<PlacableButton>("btn_action_1");
    if (sendButton) {
        sendButton->setActivateHandler([this](Node* sender) { activateBtnSend(sender); });
        sendButton->setLabel(localized("chat_post_button"), Fit::Shrink);
    }
    takeHudPictures();
    for (int slot = 1; slot <= kSlotCount; ++slot)
        updateImageModule(slot);
    setTouchEndCallbk([this](float distance) { touchEnded(distance); });
    fixDim();
    PopupScene::onEnter();
}

void ChatAdviceEditPopup::takeHudPictures()
{
    auto& pictures = hud().adviceEventImgList[adviceEventId];
    for (std::size_t index = 0; index < pictures.size() && index < kSlotCount; ++index)
        lookUrls[static_cast<int>(index) + 1] = pictures[index];
    pictures.clear();
}

void ChatAdviceEditPopup::actionSequenceFinished(Node* node, Transition transition)
{
    if (transition == Transition::In)
        createRecreateTextView();
    PopupScene::actionSequenceFinished(node, transition);
}

void ChatAdviceEditPopup::touchEnded(float) {}

// The text box

void ChatAdviceEditPopup::createTextView()
{
    if (covered)
        return;
    std::string draft = getPrefsString(draftKey());
    if (draft.empty())
        draft = preservedText;
    PlacableLabel* label = getTextViewLabel();
    if (!label)
        return;
    label->setText("", Fit::Shrink);
    if (textBox)
        return;
    // A native text view would float above the composer at a global depth of -100; this box is drawn in its place.
    textBox = chat_entry::createOver(label, {.placeholder = localized(kDefaultMessageKey),
                                             .inputRestriction = kAdviceInput,
                                             .onReturn = {this, &ChatAdviceEditPopup::returnCallback},
                                             .onNewline = {this, &ChatAdviceEditPopup::newlineHandler}});
    if (textBox && !draft.empty())
        textBox->setText(draft);
}

void ChatAdviceEditPopup::createRecreateTextView()
{
    if (covered || textBox)
        return;
    createTextView();
    if (!textBox || preservedText.empty())
        return;
    if (preservedText == localized(kDefaultMessageKey))
        textBox->setPlaceHolder(preservedText);
    else
        textBox->setText(preservedText);
}

void ChatAdviceEditPopup::destroyTextViewWithPreservation()
{
    if (!textBox)
        return;
    preservedText = textBox->getText();
    textBox->removeFromParent();
    textBox = nullptr;
}

void ChatAdviceEditPopup::update(float dt)
{
    PopupScene::update(dt);
    if (pendingAdd) {
        if (Node* image = getLookImgFromTag(currentSlot))
            image->setVisible(true);
        pendingAdd = false;
    }
    // The box's text is kept even when it is empty: a box that the player emptied comes back empty, not with the
    // words of an earlier take-down.
    if (sceneStack().currentPopup.get() != this && sceneStack().getPopupCount() >= 2 && textBox)
        destroyTextViewWithPreservation();
}

void ChatAdviceEditPopup::popupLostFocus()
{
    covered = true;
}

void ChatAdviceEditPopup::popupRegainedFocus()
{
    covered = false;
    enableSendBtn(true);
    enableButtons(true);
    // A screen that covered the composer took its box down; the composer's own dialogs build it again as they close,
    // but another screen's would leave it gone, and with it the words: a post would then create the request without
    // its card, and a close would store an empty draft. The box comes back with the words whenever the composer is on
    // top again (a box that is there already stays as it is).
    createRecreateTextView();
}

// The slots

PlacableButton* ChatAdviceEditPopup::getAddBtnFromTag(int slot)
{
    return findOptional<PlacableButton>("btn_add_" + std::to_string(slot));
}

PlacableButton* ChatAdviceEditPopup::getRemoveBtnFromTag(int slot)
{
    return findOptional<PlacableButton>("btn_remove_" + std::to_string(slot));
}

DynamicButton* ChatAdviceEditPopup::getLookBtnFromTag(int slot)
{
    return findOptional<DynamicButton>("look_" + std::to_string(slot) + ".avatar_placeholder");
}

Node* ChatAdviceEditPopup::getLookContFromTag(int slot)
{
    return findOptional("look_" + std::to_string(slot));
}

Node* ChatAdviceEditPopup::getLookImgFromTag(int slot)
{
    return findOptional("img_" + std::to_string(slot));
}

PlacableLabel* ChatAdviceEditPopup::getTextViewLabel()
{
    return findOptional<PlacableLabel>("txt_type");
}

void ChatAdviceEditPopup::enableAddBtn(int slot, bool enabled)
{
    if (PlacableButton* add = getAddBtnFromTag(slot)) {
        add->setVisible(enabled);
        add->setEnabled(enabled);
    }
}

void ChatAdviceEditPopup::enableRemoveBtn(int slot, bool enabled)
{
    if (PlacableButton* remove = getRemoveBtnFromTag(slot)) {
        remove->setVisible(enabled);
        remove->setEnabled(enabled);
    }
}

void ChatAdviceEditPopup::updateImageModule(int slot)
{
    enableButtons(true);
    const auto found = lookUrls.find(slot);
    const std::string url = found == lookUrls.end() ? std::string() : found->second;

    PlacableButton* remove = getRemoveBtnFromTag(slot);
    if (remove) {
        remove->setTag(slot);
        remove->removeAllActivateHandlers();
        pendingTapHandlers[remove] =
            url.empty() ? TapHandler() : TapHandler([this](Node* button) { onActivateRemove(button); });
    }
    PlacableButton* add = getAddBtnFromTag(slot);
    if (add) {
        add->setTag(slot);
        add->removeAllActivateHandlers();
        pendingTapHandlers[add] =
            url.empty() ? TapHandler([this](Node* button) { onActivateAddImage(button); }) : TapHandler();
    }
    enableAddBtn(slot, add && url.empty());
    enableRemoveBtn(slot, remove && !url.empty());

    DynamicButton* picture = getLookBtnFromTag(slot);
    Node* container = getLookContFromTag(slot);
    if (picture) {
        picture->setTag(slot);
        picture->setEnabled(false);
        if (!url.empty()) {
            picture->clear(false);
            picture->isAvatarImage = true;
            picture->fillAndClip = true;
            picture->noAvatarPadding = true;
            picture->setDefaultImageDownloadFolder("outfit", "default");
            picture->setURLAndVersion(withMiniPicture(url), DynamicButton::kNoVersion, false);
            picture->startDownload();
            picture->removeSpinningWheel();
            picture->onImageReady = [this](DynamicButton* loaded) { onImgLoaded(loaded); };
            if (container) {
                container->setVisible(true);
                if (auto* group = dynamic_cast<PlacableContainer*>(container))
                    group->clipToScreenRect = true;
                if (!loadingSpinners.contains(picture)) {
                    if (SpinningWheelLayout* wheel = SpinningWheelLayout::create(container->getContentSize(),
                                                                                 SpinningWheelLayout::kWidgetScale)) {
                        container->addChild(wheel, 1000);
                        loadingSpinners[picture] = wheel;
                    }
                }
            }
        } else {
            picture->clear(false);
            if (container)
                container->setVisible(false);
        }
    }
    if (!pendingTapHandlers.empty())
        scheduleHandlerChanges(slot);
}

void ChatAdviceEditPopup::scheduleHandlerChanges(int slot)
{
    // A tap's own handler may be the one replaced, so the change waits for the start of the next frame.
    UpdateHelper::addPreUpdateFunc("ChatAdviceEditPopup::preUpdateChangeBtnHandlers-" + std::to_string(slot),
                                   [popup = engine::Ref<ChatAdviceEditPopup>(this)] {
                                       for (auto& [button, handler] : std::exchange(popup->pendingTapHandlers, {})) {
                                           button->removeAllActivateHandlers();
                                           if (handler)
                                               button->setActivateHandler(handler);
                                       }
                                   });
}

void ChatAdviceEditPopup::enableButtons(bool enabled)
{
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const bool filled = lookUrls.contains(slot);
        if (PlacableButton* add = getAddBtnFromTag(slot))
            add->setEnabled(enabled && !filled);
        if (PlacableButton* remove = getRemoveBtnFromTag(slot))
            remove->setEnabled(enabled && filled);
    }
    enableSendBtn(enabled);
    hud().setEnableBackButton(enabled);
    if (auto* header = findOptional<PlacableButton>("header.btn"))
        header->setEnabled(enabled, false, true);
}

void ChatAdviceEditPopup::enableSendBtn(bool enabled)
{
    if (sendButton)
        sendButton->setEnabled(enabled, false, true);
}

void ChatAdviceEditPopup::onActivateRemove(Node* button)
{
    if (!button)
        return;
    lookUrls.erase(button->getTag());
    updateImageModule(button->getTag());
}

void ChatAdviceEditPopup::onActivateAddImage(Node* button)
{
    if (!button)
        return;
    currentSlot = button->getTag();
    enableButtons(false);
    const ChatAdviceEditSceneData* data = adviceData();
    if (data && !data->presetLookUrl.empty()) {
        lookUrls[currentSlot] = data->presetLookUrl;
        updateImageModule(currentSlot);
        return;
    }
    pendingAdd = true;
    lookAwaited_ = true;
    hearDroppedCalls();
    callServer(this, "GetOutfitUrl", data ? data->lookParams : ActionParams{}, &ChatAdviceEditPopup::getOutfitUrlCB);
}

void ChatAdviceEditPopup::getOutfitUrlCB(const GameJSONValue& reply, bool success, bool)
{
    pendingAdd = false;
    lookAwaited_ = false;
    if (!requestAwaited_)
        droppedCalls_.stop();
    // Departure: closed while the look was asked for, the composer may still be sliding out when the reply comes. It
    // fills no slot and says nothing: the dialog that the look was there already came up over the screen the player
    // had gone back to, and a look the player never saw would have been kept with the event's draft.
    if (wasClosed())
        return;
    if (success && reply.HasMember("outfitUrl")) {
        const std::string url = reply["outfitUrl"].GetString();
        bool alreadyThere = false;
        for (const auto& [slot, held] : lookUrls)
            alreadyThere = alreadyThere || held == url;
        if (!alreadyThere) {
            lookUrls[currentSlot] = url;
        } else if (!getDuplicateImageConfirmation()) {
            destroyTextViewWithPreservation();
            showConfirmationDialog("same_look_title", "same_look_text", "", kCloseSameLookEvent);
            setDuplicateImageConfirmation(true);
        }
    }
    updateImageModule(currentSlot);
}

void ChatAdviceEditPopup::onImgLoaded(DynamicButton* button)
{
    const auto found = loadingSpinners.find(button);
    if (found == loadingSpinners.end())
        return;
    engine::Ref<Node> spinner = found->second;
    loadingSpinners.erase(found);
    spinner->setVisible(false);
    UpdateHelper::addPreUpdateFunc(fmt::format("ChatAdviceEditPopup::onImgLoaded-{}", fmt::ptr(spinner.get())),
                                   [spinner] { spinner->removeFromParent(); });
}

void ChatAdviceEditPopup::backupAdviceImageUrlsToHud()
{
    std::vector<std::string> pictures;
    for (const auto& [slot, url] : lookUrls)
        pictures.push_back(url);
    hud().adviceEventImgList[adviceEventId] = std::move(pictures);
}

// Sending

void ChatAdviceEditPopup::newlineHandler()
{
    if (textBox)
        textBox->closeKeyboard();
    activateBtnSend(nullptr);
}

void ChatAdviceEditPopup::activateBtnSend(Node*)
{
    if (textBox) {
        const std::string& text = textBox->getText();
        if (const std::size_t feed = text.find('\n'); !text.empty() && feed != std::string::npos)
            textBox->setText(text.substr(0, feed));
    }
    // The popup leaves with an animation, and the keyboard's Enter in the meantime would create a request that no card
    // follows, or tell of a post without looks over the popups under the composer.
    if (pendingAdd || getAmClosing())
        return;
    enableSendBtn(false);
    if (lookUrls.empty()) {
        showConfirmationDialog("advice_post_fail_title", "advice_post_fail_text", localized("cancel"),
                               kClosedConfirmationEvent);
        return;
    }
    if (postKeptRequestAgain())
        return;
    backupAdviceImageUrlsToHud();
    std::vector<std::string> urls;
    for (const auto& [slot, url] : lookUrls)
        urls.push_back(url);
    requestAwaited_ = true;
    hearDroppedCalls();
    callServer(
        this, "Advice",
        {{"urls", StringUtil::join(urls, ",")}, {"event_id", std::to_string(adviceEventId)}, {"operation", "create"}},
        &ChatAdviceEditPopup::adviceCB);
    enableButtons(false);
}

void ChatAdviceEditPopup::adviceCB(const GameJSONValue& reply, bool success, bool)
{
    requestAwaited_ = false;
    if (!lookAwaited_)
        droppedCalls_.stop();
    if (!success) {
        enableSendBtn(true);
        enableButtons(true);
        return;
    }
    if (!textBox) {
        enableSendBtn(true);
        return;
    }
    const std::string text = textBox->getText().empty() ? textBox->getPlaceHolder() : textBox->getText();
    const auto user = copyModel<UserDataObject>(HudTopLayout::getCachedUserID());
    if (!user) {
        enableSendBtn(true);
        return;
    }
    ChatMessage request;
    request.senderUserId = HudTopLayout::getCachedUserID();
    request.senderUsername = user->userName;
    request.message = text;
    request.adviceID = static_cast<std::int32_t>(reply["adviceId"].GetInt64());
    request.msgType = ChatMessage::Type::AdviceRequest;
    request.closetLevel = request.senderClosetLevel = user->closetLevel;
    postCard(request.toJSONString(), text);
}

// Departure: told that the card has not gone out and to try again, the player taps the button once more. That created a
// second request on the server, whose card went to the room beside the first one once the chat was back: the clan read
// the same question twice. The request that was created is posted again instead, and only once: its card, when the
// chat client keeps it still; when the client has sent it since, the composer closes as after a post; when it forgot
// it, since the player has left that clan, a request is made anew for the clan of now.
bool ChatAdviceEditPopup::postKeptRequestAgain()
{
    const std::int32_t player = HudTopLayout::getCachedUserID();
    const auto found = keptRequests().find({player, adviceEventId});
    if (found == keptRequests().end())
        return false;
    const KeptRequest kept = found->second;
    if (ChatClient::getInstance()->keepsForNextLogin(kept.card)) {
        ChatMessage card;
        card.init(kept.card.c_str());
        postCard(kept.card, card.message);
        return true;
    }
    keptRequests().erase(found);
    if (readField(player, &UserDataObject::clanId) != kept.clanId)
        return false;
    cardPosted();
    return true;
}

void ChatAdviceEditPopup::postCard(const std::string& card, const std::string& text)
{
    const std::int32_t player = HudTopLayout::getCachedUserID();
    if (ChatClient::getInstance()->sendMessageWithConfirmation(card)) {
        keptRequests().erase({player, adviceEventId});
        cardPosted();
        return;
    }
    keptRequests()[{player, adviceEventId}] = {.card = card, .clanId = readField(player, &UserDataObject::clanId)};
    // The chat client keeps the card for its next login; the draft and the looks stay for another try.
    setPrefsString(draftKey(), text);
    // Departure: closed by its cross while the request was created, the composer may still be sliding out when the
    // reply comes. The card waits for the next login all the same, but no dialog says so: it came up over the screen
    // the player had gone back to.
    if (wasClosed())
        return;
    destroyTextViewWithPreservation();
    showConfirmationDialog("message_not_sent", "reconnecting_to_chat_try_again", "", kClosedRestoreEvent);
}

void ChatAdviceEditPopup::cardPosted()
{
    if (textBox)
        textBox->setText("");
    lookUrls.clear();
    hud().adviceEventImgList.erase(adviceEventId);
    setPrefsString(draftKey(), "");
    if (const ChatAdviceEditSceneData* data = adviceData(); data && data->sentCallback)
        data->sentCallback(nullptr);
    closePopup(false);
}

bool ChatAdviceEditPopup::wasClosed() const
{
    // The flyout of the dressing rooms stands on no popup stack and closes by its own steps.
    return getIsOverlay() ? getAmClosing() : !sceneStack().isOnStack(this);
}

void ChatAdviceEditPopup::hearDroppedCalls()
{
    droppedCalls_.listen(this, [this](const std::string& action) { callDropped(action); });
}

// The return from the background gives up on the calls still out, and no reply will come: the composer's buttons, off
// while its look or its request is on its way, would stay off, and nothing could be added or posted any more. Each
// goes on as its failure would.
void ChatAdviceEditPopup::callDropped(const std::string& action)
{
    if (action == "GetOutfitUrl" && lookAwaited_) {
        lookAwaited_ = false;
        pendingAdd = false;
        updateImageModule(currentSlot);
    } else if (action == "Advice" && requestAwaited_) {
        requestAwaited_ = false;
        enableSendBtn(true);
        enableButtons(true);
    }
    if (!lookAwaited_ && !requestAwaited_)
        droppedCalls_.stop();
}

// Closing

void ChatAdviceEditPopup::activateBtnClose(Node* sender)
{
    std::string draft = textBox ? textBox->getText() : std::string();
    if (draft == localized(kDefaultMessageKey))
        draft.clear();
    setPrefsString(draftKey(), draft);
    backupAdviceImageUrlsToHud();
    if (const ChatAdviceEditSceneData* data = adviceData(); data && data->closeCallback)
        data->closeCallback(nullptr);
    if (sender)
        closePopup(false);
}

void ChatAdviceEditPopup::closePopup(bool)
{
    if (std::exchange(amClosing, true))
        return;
    sceneStack().popPopup(false);
}

void ChatAdviceEditPopup::onBackKey(engine::Event* event)
{
    closePopupOnBackKey(handlingBackKey_, event, this, [this] { activateBtnClose(nullptr); });
}

// Dialogs

void ChatAdviceEditPopup::showConfirmationDialog(const std::string& title, const std::string& body,
                                                 const std::string& secondButton, const std::string& eventName)
{
    releaseConfirmationListener();
    confirmationListener =
        engine::eventDispatcher().addCustomEventListener(eventName, [this, eventName](engine::CustomEvent*) {
            if (eventName == kClosedConfirmationEvent)
                closedConfirmation(nullptr);
            else if (eventName == kClosedRestoreEvent)
                closedConfirmationRestoreImageUrls(nullptr);
            else
                closeConfirmationPopup(nullptr);
        });
    showConfirmation({.title = localized(title),
                      .body = localized(body),
                      .yesLabel = localized("localization_ok"),
                      .noLabel = secondButton,
                      .yesEventName = eventName,
                      .noEventName = secondButton.empty() ? std::string() : eventName},
                     {.removePrevious = false, .hidePrevious = true});
}

void ChatAdviceEditPopup::releaseConfirmationListener()
{
    if (confirmationListener)
        engine::eventDispatcher().removeListener(confirmationListener);
    confirmationListener = nullptr;
}

void ChatAdviceEditPopup::closedConfirmation(Node*)
{
    enableSendBtn(true);
    createRecreateTextView();
}

void ChatAdviceEditPopup::closedConfirmationRestoreImageUrls(Node*)
{
    lookUrls.clear();
    const auto& pictures = hud().adviceEventImgList[adviceEventId];
    for (std::size_t index = 0; index < pictures.size() && index < kSlotCount; ++index)
        lookUrls[static_cast<int>(index) + 1] = pictures[index];
    createRecreateTextView();
}

void ChatAdviceEditPopup::closeConfirmationPopup(Node*)
{
    setDuplicateImageConfirmation(false);
    createRecreateTextView();
}

// Leaving

void ChatAdviceEditPopup::onExit()
{
    releaseConfirmationListener();
    // Leaving cancels the composer's calls.
    droppedCalls_.stop();
    lookAwaited_ = requestAwaited_ = false;
    hud().setEnableBackButton(true);
    backupAdviceImageUrlsToHud();
    hud().saveAdviceEventImgList(adviceEventId);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (DynamicButton* picture = getLookBtnFromTag(slot))
            picture->onImageReady = {};
    }
    for (auto& [picture, spinner] : std::exchange(loadingSpinners, {}))
        spinner->removeFromParent();
    destroyTextViewWithPreservation();
    PopupScene::onExit();
}

} // namespace velloquin
