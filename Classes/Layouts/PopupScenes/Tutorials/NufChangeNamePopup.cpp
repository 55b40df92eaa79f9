/*
 * Builds the popup's rows on entry, then drives two server calls: one uploads the chosen picture,
 * the other saves the name. While either is under way, inputEnabled and uploadInProgress make the
 * first two footer buttons ignore taps; the call's answer, its loss or the app's return to the
 * foreground releases them. Both side dialogs are pushed over this popup, which stays on the stack
 * beneath, so their callbacks must pop the dialog before anything here closes the popup itself.
 * Whatever replaces or removes the text box has to keep textBox in step, as it is a plain pointer.
 */
#include "Layouts/PopupScenes/Tutorials/NufChangeNamePopup.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationSceneData.h"
#include "Layouts/PopupScenes/Framework/ConnectionErrorPopup.h"
#include "Layouts/PopupScenes/Tutorials/NufChangeNamePopupSceneData.h"
#include "Layouts/PopupScenes/Tutorials/NufPopupParts.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/ReplyException.h"
#include "Network/ServerCall.h"
#include "Platform/DeviceInfo.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Notifications.h"
#include "UI/Layout/Placer.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/TextEditBox.h"
#include "Utilities/StringUtil.h"

#include <utility>

namespace velloquin {

using engine::Node;

REGISTER_SCENE(NufChangeNamePopup);

namespace {

constexpr float kSpacer = 30;
constexpr float kTabletLastSpacer = 60;
/// A photo smaller than this on both sides is refused before it is uploaded.
constexpr int kSmallestPhotoSide = 316;
/// The field takes the type size of the label it covers, so that it reads as the layout's text.
constexpr float kLabelsFontSize = -1;
constexpr int kLongestName = 25;
constexpr float kTouchHandBack = 0.3f;

std::string upperLabel(const std::string& key)
{
    return StringUtil::getUpperString(localized(key), StringUtil::getLocale());
}

} // namespace

NufChangeNamePopup::NufChangeNamePopup()
{
    setKeypadEnabled(true);
}

NufChangeNamePopup::~NufChangeNamePopup()
{
    // The listener's lambda holds a bare `this`, so listening ends before the members go away.
    droppedCalls_.stop();
    setKeypadEnabled(false);
}

bool NufChangeNamePopup::init()
{
    // Refusing scene data of another type here is what lets nameData() dereference the cast
    // without a check.
    return sceneDataAs<NufChangeNamePopupSceneData>() && GenericPopup::init();
}

NufChangeNamePopupSceneData& NufChangeNamePopup::nameData() const
{
    return *sceneDataAs<NufChangeNamePopupSceneData>();
}

void NufChangeNamePopup::tutorialPixel(const std::string& source)
{
    if (GameApplication::isUserInTutorial())
        Pixlog::logAction("Event", {{"action_item", "nuf_name_popup"}, {"source", source}});
}

// The delayed enabling is requested between the two lock calls, so the lock setting is on again
// when this returns. The flag shared with ConnectionErrorPopup is cleared as well.
void NufChangeNamePopup::handTouchBack()
{
    sceneStack().setLockTouchEnabled(false);
    sceneStack().enableTouchAfterDelay(kTouchHandBack);
    sceneStack().setLockTouchEnabled(true);
    ConnectionErrorPopup::tutorialHoldsTouches = false;
}

void NufChangeNamePopup::onEnter()
{
    NufChangeNamePopupSceneData& data = nameData();
    // The buttons stay enabled after a tap, because a tap may be ignored while a picture is
    // uploading, and a refused name brings the player back to the same buttons.
    nuf_popup_parts::defineButtons(data, {data.getBtnText1(), data.getBtnText2(), data.getBtnText3()},
                                   {TapHandler(this, &NufChangeNamePopup::btn1Handler),
                                    TapHandler(this, &NufChangeNamePopup::btn2Handler),
                                    TapHandler(this, &NufChangeNamePopup::btn3Handler)},
                                   {.disableAllOnTap = false});

    parseIfEmpty();
    GenericPopup::onEnter();

    const float width = getChildSize("container").width;
    const float scale = Placer::getMinScale();
    addRow(createBaseSpacer(width, kSpacer * scale));
    addRow(createProfileModule());
    addRow(createBaseSpacer(width, kSpacer * scale));
    addRow(addGenericInput());
    addRow(createBaseSpacer(width, kSpacer * scale));
    addRow(createMessage(localized(data.getText())));
    // The last gap is wider on tablets: at a scale of 1.5 a phone gets 30 * 1.5 = 45 and a tablet
    // 60 * 1.5 = 90.
    addRow(createBaseSpacer(width, (DeviceInfo::isDevicePhone() ? kSpacer : kTabletLastSpacer) * scale));

    setCloseButtonEnabled(false);
    resizePopupToContent();
    // Comes after addGenericInput(), which sets inputLayout, and after the resize; the box is
    // built from the label inside that row.
    createTextBox(inputLayout);
}

PlacableLayout* NufChangeNamePopup::createProfileModule()
{
    PlacableLayout* row = createAndParseLayout("generic_profile_pic");
    // Without the placeholder the row is still returned and profilePic stays null, which is why
    // its later uses check it.
    if (Node* placeholder = row->findOptional("profile_pic")) {
        auto* picture = createLayout<ProfilePicLayout>(HudTopLayout::getCachedUserID(), placeholder,
                                                       ProfilePicLayout::LevelSize::Normal, "profile_pic");
        picture->setButtonHandler({this, &NufChangeNamePopup::activateProfile}, true);
        placeholder->addChild(picture);
        profilePic = picture;
        hideLevelBadges();
    }
    profileLayout = row;
    return row;
}

// Runs when the picture is created and again after each upload's answer, so that a refreshed
// picture doesn't bring the badges back.
void NufChangeNamePopup::hideLevelBadges()
{
    if (!profilePic)
        return;
    for (const char* badge : {"level_big", "level", "level_small"})
        profilePic->setChildVisible(badge, false);
}

PlacableLayout* NufChangeNamePopup::addGenericInput()
{
    inputLayout = createAndParseLayout("generic_input_single");
    return inputLayout;
}

// Used on entry and again by tryAgainCallback(), after the refused name's box has been removed.
// Each run takes the name from the cached user again; if that model is missing, the last known
// name stays.
void NufChangeNamePopup::createTextBox(PlacableLayout* row)
{
    if (!row)
        return;
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID()))
        currentUserName = user->userName;

    PlacableButton* field = row->findButton("btn");
    if (field)
        field->setEnabled(false, false, true);
    PlacableLabel* label = row->findLabel("txt");
    if (!label)
        return;
    TextEditBox* box = TextEditBox::create(label, currentUserName, kLabelsFontSize);
    if (!box)
        return;
    textBox = box;
    box->setFontColor(engine::Color4(engine::colors::kBlack));
    // A phone's keyboard would also show a Done return key and capitalise sentences; this text entry has neither.
    box->setTextHorizontalAlignment(engine::TextHAlignment::Center);
    box->setInputMode(engine::EditBox::InputMode::SingleLine);
    box->setInputRestriction(engine::EditBox::kLettersAndDigits);
    box->setMaxLength(kLongestName);
    box->editingBeganDelegate = {this, &NufChangeNamePopup::textEditBegan};

    // The label only lends its place and style to the box. It is emptied and hidden so that its
    // text doesn't show behind what the player types.
    row->setText("txt", "", Fit::Shrink);
    label->setVisible(false);
    if (field && field->getParent()) {
        // One step above the layout's button, so the box lies over it within the same parent.
        box->setLocalZOrder(field->getLocalZOrder() + 1);
        field->getParent()->addChild(box);
    }
}

void NufChangeNamePopup::textEditBegan()
{
    tutorialPixel("tap_name_field");
}

void NufChangeNamePopup::activateProfile(Node*)
{
    // Input stays off while the picker is open. A cancelled pick turns it on again; a chosen
    // picture keeps it off until the upload or the size warning is over.
    inputEnabled = false;
    launchMediaPicker(this);
    tutorialPixel("tap_profile_image");
}

void NufChangeNamePopup::imageSelected(const std::string& picture, int width, int height)
{
    // Both sides must fall short for a refusal: 300 by 200 is refused, while 300 by 400 goes on to
    // the upload because its height is enough.
    if (width < kSmallestPhotoSide && height < kSmallestPhotoSide) {
        inputEnabled = false;
        // Not from inside the picker's own call.
        scheduleOnce(&NufChangeNamePopup::showTooSmallPopup, 0);
        return;
    }
    uploadInProgress = true;
    // Listening starts before the call is made, so a call dropped at once is still heard.
    droppedCalls_.listen(this, [this](const std::string& action) { callDropped(action); });
    callServer(this, "UploadImage", {{"img", picture}}, &NufChangeNamePopup::imageUploaded);
}

void NufChangeNamePopup::imageSelectionCancelled()
{
    inputEnabled = true;
}

void NufChangeNamePopup::showTooSmallPopup(float)
{
    auto dialog = engine::make<ConfirmationSceneData>();
    dialog->setText("", localized("localization_small_img"), localized("localization_ok"), "");
    dialog->yesHandler = {this, &NufChangeNamePopup::toSmallPopupCallback};
    // This popup is hidden but not removed, so popping the dialog uncovers it again.
    sceneStack().pushPopup("ConfirmationPopup", "popup", dialog, {.removePrevious = false, .hidePrevious = true});
    handTouchBack();
}

void NufChangeNamePopup::toSmallPopupCallback(Node*)
{
    sceneStack().popPopup(true);
    inputEnabled = true;
}

void NufChangeNamePopup::imageUploaded(const GameJSONValue& data, bool success, bool)
{
    // A failed upload, or an answer without a url, keeps the old picture; input is released either
    // way.
    if (success && data.HasMember("url") && profilePic) {
        profilePic->pictureUrl = data["url"].GetString();
        profilePic->updateUserProfilePicture();
    }
    uploadInProgress = false;
    inputEnabled = true;
    hideLevelBadges();
}

void NufChangeNamePopup::closePopup(Node*)
{
    // Pops whatever is on top of the stack, so callers must make sure that this is the popup and
    // not a dialog above it.
    sceneStack().popPopup(true);
}

void NufChangeNamePopup::btn1Handler(Node* node)
{
    if (!inputEnabled || uploadInProgress)
        return;
    // Popping may release the last reference to this popup. The local reference keeps it alive to
    // the end of the method, and the delegate is copied out beforehand so that it doesn't depend
    // on the popup's data after closing.
    const engine::Ref<NufChangeNamePopup> keepAlive(this);
    const TapHandler flow = nameData().getBtn1Delegate();
    tutorialPixel("tap_later");
    closePopup();
    flow(node);
}

void NufChangeNamePopup::btn2Handler(Node* node)
{
    if (!inputEnabled || uploadInProgress)
        return;
    const engine::Ref<NufChangeNamePopup> keepAlive(this);
    tutorialPixel("tap_continue");
    // The flow hears this button while the popup is still open, since closing has to wait until
    // the server accepts the name.
    nameData().getBtn2Delegate()(node);
    changeName();
}

void NufChangeNamePopup::btn3Handler(Node* node)
{
    const engine::Ref<NufChangeNamePopup> keepAlive(this);
    const TapHandler flow = nameData().getBtn3Delegate();
    // Closed first, as the first button does, so that a popup the handler opens is not the one closed.
    closePopup();
    flow(node);
}

void NufChangeNamePopup::onBackKey(engine::Event*)
{
    // `std::exchange` sets the flag and returns its old value, so only the first press gets
    // through. It counts as the first button, with a null node passed on to the flow.
    if (std::exchange(backKeyUsed_, true))
        return;
    btn1Handler(nullptr);
}

void NufChangeNamePopup::changeName()
{
    if (!inputEnabled)
        return;
    inputEnabled = false;
    const std::string name = textBox ? textBox->getText() : std::string();
    // An unchanged name needs no server call and simply closes the popup. With no text box the
    // name counts as empty.
    if (name == currentUserName) {
        closePopup();
        return;
    }
    ActionParams params{{"user_name", name},
                        {android_is_amazon_build() ? "velloquin_id" : "gid", Pixlog::getInstance()->getDeviceId()}};
    // The token is sent only when the device has one, so the server never gets an empty value from
    // here.
    if (const std::string token = getDeviceToken(); !token.empty())
        params.set({"device_token", token});
    // Set before the call, so that callDropped() can tell a name still pending from one already
    // answered.
    nameOnItsWay_ = true;
    droppedCalls_.listen(this, [this](const std::string& action) { callDropped(action); });
    callServer(this, "SetUserDetails", params, &NufChangeNamePopup::changeNameCallback);
}

// Not among the popup's own steps. A call that the request layer gives up on, as the return from the background does
// with the calls still on their way, never answers: without this the name's buttons would wait for it for good, and
// the touches that the guided flow holds back until the popup closes would stay off. The popup then takes input as it
// did before the call, and hands touch back.
void NufChangeNamePopup::callDropped(const std::string& action)
{
    // The flags are checked along with the action, so a report about a call that has already been
    // answered changes nothing. Only a lost name call hands touch back; a lost upload just frees
    // the buttons.
    if (action == "UploadImage" && uploadInProgress) {
        uploadInProgress = false;
        inputEnabled = true;
    } else if (action == "SetUserDetails" && std::exchange(nameOnItsWay_, false)) {
        inputEnabled = true;
        handTouchBack();
    }
}

void NufChangeNamePopup::changeNameCallback(const GameJSONValue& data, bool success, bool)
{
    nameOnItsWay_ = false;
    try {
        // Whatever the outcome, the typed name is cleared and the former one shows as the
        // placeholder.
        if (textBox) {
            textBox->setText("");
            textBox->setPlaceHolder(currentUserName);
        }
        if (success) {
            closePopup();
            return;
        }
        // The refused name's box goes before the dialog opens, and the pointer is cleared because
        // removal may free the box. Trying again builds a new one.
        if (textBox && textBox->getParent()) {
            textBox->removeFromParent(true);
            textBox = nullptr;
        }
        auto dialog = engine::make<ConfirmationSceneData>();
        // Every unsuccessful reply is presented as a name already taken. Yes stands for later and
        // no for trying again, matching the order of the two labels.
        dialog->setText(localized("name_exists_title"), localized("name_exists_text"), upperLabel("name_exists_later"),
                        upperLabel("name_exists_try_again"));
        dialog->yesHandler = {this, &NufChangeNamePopup::laterCallback};
        dialog->noHandler = {this, &NufChangeNamePopup::tryAgainCallback};
        sceneStack().pushPopup("ConfirmationPopup", "popup", dialog, {.removePrevious = false, .hidePrevious = true});
        handTouchBack();
    } catch (...) {
        rethrowWithReply("NufChangeNamePopup::signUpDataCallbk()", data);
    }
}

void NufChangeNamePopup::laterCallback(Node* node)
{
    Pixlog::logAction("Event",
                      {{"item_type", "tip_username_exists"}, {"action_item", "tip_popup_tap"}, {"type", "nuf_action"}});
    // The order matters: btn1Handler() ignores the tap unless both flags are released, and it pops
    // the top popup, so the dialog must be gone by then. Otherwise the dialog would be closed in
    // this popup's place.
    inputEnabled = true;
    uploadInProgress = false;
    sceneStack().popPopup(true);
    btn1Handler(node);
}

void NufChangeNamePopup::tryAgainCallback(Node*)
{
    Pixlog::logAction("Event",
                      {{"item_type", "tip_username_exists"}, {"action_item", "tip_popup_tap"}, {"type", "nuf_action"}});
    sceneStack().popPopup(true);
    inputEnabled = true;
    uploadInProgress = false;
    if (inputLayout) {
        // The box starts again from the cached name, not from the one just refused.
        createTextBox(inputLayout);
        if (textBox)
            textBox->setVisible(true);
    }
    handTouchBack();
}

void NufChangeNamePopup::onApplicationWillEnterForeground()
{
    // The photo picker or a call may have been cut short in the background, so everything that
    // holds input back is reset here without waiting for its answer.
    inputEnabled = true;
    uploadInProgress = false;
    enableButtons(true);
    handTouchBack();
}

} // namespace velloquin
