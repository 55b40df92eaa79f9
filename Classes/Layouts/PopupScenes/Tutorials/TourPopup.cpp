/*
 * Shows a feature's picture and text and decides from the data which buttons the player gets.
 * setupButtons arms or retires the buttons, and the armed ones share one activation handler, which
 * finds the real answer in a map keyed by button. A guided flow's delegates take precedence over
 * that map and are matched by label. The back key goes past the shared handler and calls the
 * delegates directly. Since an answer may close the popup, the methods that run one hold a
 * reference to it meanwhile.
 */
#include "Layouts/PopupScenes/Tutorials/TourPopup.h"

#include "Engine/Render/TextureCache.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Tutorials/TourPopupData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/Facebook.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

REGISTER_SCENE(TourPopup);

namespace {

constexpr const char* kContinue = "btn_close";
constexpr const char* kAction1 = "btn_action_1";
constexpr const char* kAction2 = "btn_action_2";
constexpr const char* kFacebook = "btn_facebook";

} // namespace

TourPopup::TourPopup()
{
    layoutName = "tour";
    setKeypadEnabled(true);
}

// The login callbacks carry a pointer to this popup once the invite has been tapped, so they are
// emptied before it goes; a late answer from the login would otherwise call into a destroyed
// object.
TourPopup::~TourPopup()
{
    setKeypadEnabled(false);
    setFBLoginCallback({});
    setFBLoginFailCallback({});
}

bool TourPopup::init()
{
    return sceneDataAs<TourPopupData>() && PopupScene::init();
}

TourPopupData& TourPopup::tourData() const
{
    return *sceneDataAs<TourPopupData>();
}

void TourPopup::onEnter()
{
    parseIfEmpty();
    PopupScene::onEnter();

    TourPopupData& data = tourData();
    // The escapes are replaced in the data's own strings, so this has to come before the labels
    // are set from them.
    StringUtil::replaceEscapedUnicode(data.title);
    StringUtil::replaceEscapedUnicode(data.body);
    setText("txt_title", data.title, Fit::Shrink);
    setText("txt_info", data.body, Fit::GrowHeight);
    setText(kAction1, data.buttonText1, Fit::Shrink, TextFlags::UpperCase);
    setText(kAction2, data.buttonText2, Fit::Shrink, TextFlags::UpperCase);
    isFinalNufPopup = data.isFinalNufPopup;

    // The picture lies between its backdrop and the frame drawn over it.
    Node* mask = findOptional("msk");
    Node* pictures = findOptional("img_container");
    // With the mask at 5 the pictures go to 4 and the backdrop to 3. The backdrop is placed second
    // because it is counted from the pictures' new order.
    if (mask && pictures)
        pictures->setLocalZOrder(mask->getLocalZOrder() - 1);
    if (Node* backdrop = findOptional("bg"); backdrop && pictures)
        backdrop->setLocalZOrder(pictures->getLocalZOrder() - 1);

    showPictures();
    setupButtons();
    sceneStack().setCurrentPopupExitTransitionFunc(
        [](PopupScene& popup, const TransitionCallback& done) { popup.transitionPopOut(done); });
}

void TourPopup::showPictures()
{
    TourPopupData& data = tourData();
    auto* image = findOptional<DynamicButton>("img");
    // The packaged picture covers its area; a wide screen keeps it from growing wider than it is.
    if (image) {
        image->setOldSize(image->getContentSize(), Placer::isDeviceWiderThanTaller());
        image->cropToFill = true;
    }
    // The packaged picture replaces any path the data already had.
    if (data.useNufImage)
        data.imgFilePath = appendAssetType("help_style") + ".jpg";
    if (image && !data.imgFilePath.empty()) {
        if (engine::Texture* texture = engine::textureCache().addImage(data.imgFilePath))
            image->swapTexture(texture);
        image->setVisible(true);
    }
    if (auto* share = findOptional<DynamicButton>("avatar_share"); share && !data.url.empty()) {
        share->setOldSize(share->getContentSize());
        share->setURLAndVersion(data.url, data.version, false);
        share->cropToFill = true;
        share->startDownload();
    }
}

// Points a button at the shared handler and remembers its answer. An empty handler is stored too:
// the tap still arrives in activateButtonHandler, where a guided flow can answer it by label.
// Routing a button again replaces its earlier answer.
void TourPopup::routeButton(const char* name, const TapHandler& handler)
{
    PlacableButton* button = findButton(name);
    if (!button)
        return;
    buttonHandlers[button] = handler;
    button->removeAllActivateHandlers();
    button->setActivateHandler({this, &TourPopup::activateButtonHandler});
}

// Hides a button, stops its touches and forgets its answer, so activateButtonHandler no longer
// finds an entry for it.
void TourPopup::retireButton(const char* name)
{
    if (PlacableButton* button = findButton(name)) {
        button->setEnabled(false, false, true);
        button->setVisible(false);
        button->setIsTouchEnabled(false);
        buttonHandlers.erase(button);
    }
}

void TourPopup::setupButtons()
{
    const TourPopupData& data = tourData();
    // Labels and the invite count as answers, delegates do not: with an action1Delegate but no
    // label, the continue button stays beside the first action.
    const bool answers = !data.buttonText1.empty() || !data.buttonText2.empty() || data.showFbInvite;

    if (answers) {
        retireButton(kContinue);
    } else if (PlacableButton* proceed = findButton(kContinue)) {
        proceed->setLabel(localized("continue"), Fit::Shrink, TextFlags::UpperCase);
        proceed->setEnabled(true, false, true);
        proceed->setIsTouchEnabled(true);
        proceed->setSwallowTouches(true);
        // A closeDelegate takes the place of activateBtnClose, so the added close handlers run
        // only if the delegate itself calls that method.
        routeButton(kContinue,
                    data.closeDelegate ? data.closeDelegate : TapHandler(this, &TourPopup::activateBtnClose));
    }

    if (hasPlacedElement(kAction1)) {
        // A delegate or a label is enough to keep the button. With neither, it is still spared
        // when the invite is shown, because it becomes the way on below.
        if (data.action1Delegate || !data.buttonText1.empty())
            routeButton(kAction1, data.action1Delegate);
        else if (!data.showFbInvite)
            retireButton(kAction1);
    }
    if (hasPlacedElement(kAction2)) {
        if (data.action2Delegate || !data.buttonText2.empty())
            routeButton(kAction2, data.action2Delegate);
        else
            retireButton(kAction2);
    }
    if (data.showFbInvite) {
        if (PlacableButton* first = findButton(kAction1)) {
            first->setVisible(true);
            first->setEnabled(true, false, true);
            first->setIsTouchEnabled(true);
            first->showNormalState();
        }
        // Beside the invite, a first button without a label of its own reads as the way on.
        if (data.buttonText1.empty())
            setText(kAction1, localized("continue"), Fit::Shrink, TextFlags::UpperCase);
        // This replaces the route made above, so beside the invite the first button leads to
        // activateBtnClose even when action1Delegate is set.
        routeButton(kAction1, {this, &TourPopup::activateBtnClose});
        routeButton(kFacebook, {this, &TourPopup::activateFbInvite});
    } else if (PlacableButton* facebook = findButton(kFacebook)) {
        facebook->setEnabled(false, false, true);
        facebook->setVisible(false);
    }
    // Runs last because it goes by which buttons the steps above have left visible.
    centreLoneAction();
}

void TourPopup::centreLoneAction()
{
    PlacableButton* first = findButton(kAction1);
    PlacableButton* second = findButton(kAction2);
    if (!first || !second || tourData().showFbInvite)
        return;
    PlacableButton* lone = first->isVisible() && !second->isVisible()   ? first
                           : second->isVisible() && !first->isVisible() ? second
                                                                        : nullptr;
    if (!lone || !lone->getParent())
        return;
    const float width = lone->getParent()->getContentSize().width;
    // The scaled width counts: in a parent 600 wide, a button of 200 at scale 0.5 gets x = (600 -
    // 100) / 2 = 250.
    lone->setPositionX((width - lone->getContentSize().width * lone->getScaleX()) / 2);
}

bool TourPopup::matchesLabel(Node* node, const std::string& text) const
{
    const auto* button = dynamic_cast<PlacableButton*>(node);
    // Labels show upper-cased, so a text is compared in the case it is shown in.
    return button && button->getLabelText() == StringUtil::getUpperString(text, StringUtil::getLocale());
}

// A tap takes one of three ways. Guided delegates are matched by label and ignore the map and the
// lock. With lockAfterFirstTap, one tap silences all the mapped buttons until
// setEnableButtons(true). Otherwise the tapped button alone loses its answer, unless it stays
// armed.
void TourPopup::activateButtonHandler(Node* node)
{
    const TourPopupData& data = tourData();
    if (data.getBtn1Delegate() || data.getBtn2Delegate()) {
        // A guided flow answers by the label that the player tapped. Both answers are chosen before either runs:
        // the first may close this popup, and its data with it.
        const engine::Ref<TourPopup> keepAlive(this);
        const TapHandler first = data.getBtn1Delegate();
        const TapHandler second = data.getBtn2Delegate();
        // A first text of "Play" matches a button labelled "PLAY". Without a first text, the first
        // delegate answers a tap on any routed button, and a tap on the second answer then runs
        // both.
        const bool runFirst = first && (matchesLabel(node, data.buttonText1) || data.buttonText1.empty());
        const bool runSecond = second && matchesLabel(node, data.buttonText2);
        if (runFirst)
            first(node);
        if (runSecond)
            second(node);
        return;
    }

    const auto entry = buttonHandlers.find(node);
    if (entry == buttonHandlers.end() || !entry->second)
        return;
    // Copied out of the map, because the call may change the entry it came from.
    const TapHandler handler = entry->second;

    if (data.lockAfterFirstTap) {
        if (buttonsLocked)
            return;
        buttonsLocked = true;
        handler(node);
        return;
    }

    const engine::Ref<TourPopup> keepAlive(this);
    // The buttons are disabled before the handler runs, so a handler that enables them again has
    // the last word.
    if (data.disableButtonsOnAction1 && handler == data.action1Delegate)
        enableButtons(false);
    handler(node);
    // Checked after the handler, so that a confirmation it has just opened is seen: a player who
    // declines there can tap the same button again. The second action also stays armed unless
    // action2FiresOnce is set.
    const bool staysArmed =
        (handler == data.action2Delegate && !data.action2FiresOnce) || sceneStack().isCurrentPopup("ConfirmationPopup");
    if (!staysArmed)
        buttonHandlers.erase(node);
}

// Closing everything comes first, then the guided first answer, then a plain pop. A guided answer
// replaces the pop, so whether the popup goes is up to that delegate.
void TourPopup::activateBtnClose(Node* node)
{
    const engine::Ref<TourPopup> keepAlive(this);
    const TourPopupData& data = tourData();
    if (data.popAllPopups)
        sceneStack().popAllPopup(false, false);
    else if (data.getBtn1Delegate())
        data.getBtn1Delegate()(node);
    else
        sceneStack().popPopup(false);
    // The list is copied so that a handler adding another one does not disturb the loop; the new
    // one waits for the next close.
    const std::vector<TapHandler> handlers = closeActivationHandlers;
    for (const TapHandler& handler : handlers)
        handler(node);
}

void TourPopup::onBackKey(engine::Event* event)
{
    // The flag turns away a back key that arrives while an earlier one is still being answered,
    // before handleBackKey is asked.
    if (handlingBackKey_ || !handleBackKey(BackKeyKind::Popup, event, this))
        return;
    const engine::Ref<TourPopup> keepAlive(this);
    handlingBackKey_ = true;
    const TourPopupData& data = tourData();
    if (data.returnOnKeyRelease) {
        // The press stays consumed, and nothing closes.
    } else if (data.action1Delegate) {
        // Called directly, so neither the lock nor the once-only rule applies. The first delegate
        // that is set wins, in the order action 1, action 2, close.
        data.action1Delegate(findOptional(kAction1));
    } else if (data.action2Delegate) {
        data.action2Delegate(findOptional(kAction2));
    } else if (data.closeDelegate) {
        data.closeDelegate(nullptr);
    } else {
        activateBtnClose(this);
    }
    handlingBackKey_ = false;
}

void TourPopup::activateFbInvite(Node*)
{
    // Both callbacks are set before the login starts, so its outcome finds them in place. A player
    // already logged in goes straight to the share.
    setFBLoginCallback({this, &TourPopup::facebookLoggedIn});
    setFBLoginFailCallback({this, &TourPopup::facebookLogInFailed});
    if (isLoggedIntoFacebook())
        facebookLoggedIn();
    else
        loginToFacebook();
}

void TourPopup::facebookLoggedIn()
{
    setRequestSentCallback({});
    shareFBiOS6(localized("default_viral_nuf_facbeook_invite_text"), nullptr, "");
}

void TourPopup::enableButtons(bool enabled)
{
    // Buttons the layout lacks are skipped. A retired button is enabled along with the others but
    // stays hidden and without an answer.
    for (const char* name : {kAction1, kAction2, kContinue, kFacebook}) {
        if (PlacableButton* button = findButton(name))
            button->setEnabled(enabled, false, true);
    }
}

void TourPopup::setEnableButtons(bool enable)
{
    buttonsLocked = !enable;
    enableButtons(enable);
}

void TourPopup::disableContinueButton()
{
    if (PlacableButton* button = findButton(kContinue))
        button->setEnabled(false, false, true);
}

void TourPopup::onApplicationWillEnterForeground()
{
    // Coming back to the foreground shows the shared picture again, but only if its download had
    // produced a file.
    if (auto* share = findOptional<DynamicButton>("avatar_share"); share && !share->getDownloadedFilePath().empty())
        share->showPicture(share->getImageURL(), share->getVersion());
}

void TourPopup::onTextLabelExpandedOutOfBoundsHeight(PlacableLabel* label, float growth)
{
    // Only growth is passed on: a value of 20 reaches the layout, while 0 or -20 is dropped, so a
    // short text does not shrink it.
    if (growth > 0)
        PlacableLayout::onTextLabelExpandedOutOfBoundsHeight(label, growth);
}

} // namespace velloquin
