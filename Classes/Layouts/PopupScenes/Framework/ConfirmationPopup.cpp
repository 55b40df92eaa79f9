/*
 * Fills a popup from the scene data that showConfirmation() pushes with it. onEnter() adds the
 * body, fits the panel to it, wires either the answer buttons or the share buttons, and starts the
 * countdown if there is one. Two things must come early: messageRow before any text is shown or
 * measured, and buttonCount before a button is looked up. Each second of the countdown writes the
 * body and fits the panel again.
 */
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"

#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Base/Clock.h"
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/FrameworkHost.h"
#include "Layouts/PopupScenes/Framework/ButtonSets.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/Quad.h"
#include "UI/Widgets/WidgetTree.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cmath>

namespace velloquin {

// showConfirmation() asks for this scene by name as a string, so the two must stay equal. Its
// static_cast also relies on that name leading to this class.
REGISTER_SCENE(ConfirmationPopup);

namespace {

/// As a fraction of the window's height. A longer body scrolls.
constexpr float kTallestBody = 0.5f;

bool isChatAvailable()
{
    // Needs both game switches and membership of a clan, that is, a clan id above 0.
    return readField(&GameDataObject::socialChatConnectEnabled) && readField(&GameDataObject::socialFeaturesEnabled) &&
           readField(FrameworkSessionHost::current().getCachedUserID(), &UserDataObject::clanId) > 0;
}

std::string labelOr(const std::string& label, const char* defaultKey)
{
    return label.empty() ? localized(defaultKey) : label;
}

} // namespace

ConfirmationPopup* showConfirmation(Confirmation confirmation, const PopupOptions& options)
{
    const auto data = engine::make<ConfirmationSceneData>(std::move(confirmation));
    return static_cast<ConfirmationPopup*>(sceneStack().pushPopup("ConfirmationPopup", "popup", data, options));
}

void closeTopPopup()
{
    // Takes whichever popup is on top, not a particular dialog.
    sceneStack().popPopup();
}

void ConfirmationPopup::onEnter()
{
    PopupScene::onEnter();
    setVisibleAndEnabled("btn_close", false);
    if (!data())
        return;

    postWork(this, "destory_text_view_if_needed_worker", &ConfirmationPopup::destroyTextViewIfNeeded);
    setText("txt_title", data()->title, Fit::Shrink, TextFlags::CenterVertically);
    addBody();
    // A chat handler alone selects the share layout, in which noHandler serves as the "Share"
    // action.
    if (data()->postToChatHandler)
        setUpShareButtons();
    else
        setUpAnswerButtons();

    // The delay is in seconds; zero or less means no countdown.
    if (data()->delayTimer > 0) {
        countdownStart_ = engine::Clock::wallMilliseconds();
        schedule(&ConfirmationPopup::delayTimerUpdate);
    }
    postWork(this, "android_confirmation_onenter_texture_update_worker", &ConfirmationPopup::updateTexture);
    enableTouchIfNecessary();
    if (data()->disableCloseButton)
        removeTapHandlers("btn_close");
}

void ConfirmationPopup::addBody()
{
    messageRow = createLayout<PlacableLayout>("popup_msg");
    if (PlacableLabel* label = messageRow->findLabel("txt_message"))
        label->setHorizontalAlignment(data()->bodyHorizontalAlignment);
    // The text goes in before the row joins the list and before fitting, because the fit uses the
    // height it gives the row.
    showBody(data()->body, TextFlags::None);
    if (PlacableScrollView* list = getScrollView())
        list->addRow(messageRow);
    fitPanelToBody();
    if (data()->title.empty())
        closeTitleBand();
}

void ConfirmationPopup::fitPanelToBody()
{
    PlacableScrollView* list = getScrollView();
    auto* background = findOptional<Quad>("bg_quad");
    engine::Node* buttons = findOptional("buttons");
    engine::Node* panel = findOptional("container");
    // All parts are required before any is moved, so a layout lacking one is left as it was.
    if (!list || !background || !buttons || !panel)
        return;
    const engine::Size listSize = list->getContentSize();
    const float height = std::min(messageRow->getContentSize().height, Placer::winHeight * kTallestBody);
    // Measured from the list's present height, so repeated calls add only the difference; a short
    // body gives a negative growth and shrinks the panel. With a window 1000 high, a list of 200
    // and a body of 700, the height is capped at 500 and growth is 300: the list scrolls, the
    // background gains 300, the buttons drop by 300 and the panel rises by 150.
    const float growth = height - listSize.height;
    if (growth == 0)
        return;

    list->setContentSize({listSize.width, height});
    list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    list->scrollEnabled = height < messageRow->getContentSize().height;
    background->setSize({background->getScaledWidth(), background->getScaledHeight() + growth});
    buttons->setPositionY(buttons->getPositionY() - growth);
    // The panel has grown at its lower end, so raising it by half the growth keeps it centred;
    // rounding keeps the shift a whole number.
    panel->setPositionY(panel->getPositionY() + std::round(growth / 2));
}

void ConfirmationPopup::closeTitleBand()
{
    // A dialog without a title opens on its body, which takes the title's place: the band above it would otherwise
    // stand empty under its rose rule.
    PlacableScrollView* list = getScrollView();
    auto* background = findOptional<Quad>("bg_quad");
    engine::Node* title = findOptional("txt_title");
    engine::Node* buttons = findOptional("buttons");
    engine::Node* panel = findOptional("container");
    if (!list || !background || !title || !buttons || !panel)
        return;
    // With the title at 400 and the list at 340 the band is 60: list and buttons rise by 60, the
    // background loses 60 and the panel drops by 30. The list then sits at the title's height, so
    // a second call would find a band of 0 and stop.
    const float band = title->getPositionY() - list->getPositionY();
    if (band <= 0)
        return;

    setChildVisible("accent", false);
    list->setPositionY(list->getPositionY() + band);
    buttons->setPositionY(buttons->getPositionY() + band);
    background->setSize({background->getScaledWidth(), background->getScaledHeight() - band});
    panel->setPositionY(panel->getPositionY() - std::round(band / 2));
}

void ConfirmationPopup::showBody(const std::string& text, TextFlags shrinkFlags)
{
    const TextFlags keep = data()->useNewLines ? TextFlags::Keep : TextFlags::None;
    const TextFlags centre = data()->centerText ? TextFlags::CenterVertically : TextFlags::None;
    // Only a shrinking body takes the centring and the caller's extra flags; a growing one takes
    // just the new-line flag.
    if (data()->bodyFitType == Fit::Shrink)
        messageRow->setText("txt_message", text, Fit::Shrink, keep | centre | shrinkFlags);
    else
        messageRow->setText("txt_message", text, Fit::GrowHeight, keep);

    // On the first call the row is not in the list yet and has no cell. Later calls must resize
    // the cell, or it would keep the height of the old text.
    if (auto* cell = messageRow->findAncestor<ScrollCell>())
        cell->setCellContentSize(messageRow->getContentSize(), false);
}

void ConfirmationPopup::setUpAnswerButtons()
{
    // Resolved here and not in the data, which outlives this popup when another one replaces it for a while.
    TapHandler yes = data()->yesHandler;
    // A handler wins over an event name; with neither, the "yes" button just closes the popup.
    if (!yes && !data()->yesEventName.empty())
        yes = {this, &ConfirmationPopup::activateBtnYesEvent};
    TapHandler no = data()->noHandler;
    if (!no && !data()->noEventName.empty())
        no = {this, &ConfirmationPopup::activateBtnNoEvent};

    // Without a "no" there is a single button. "Yes" takes the last place, so its index equals
    // buttonCount: 1 alone, 2 beside "no".
    buttonCount = no ? 2 : 1;
    button_sets::showOnly(*this, buttonCount);
    if (no)
        setUpButton(1, labelOr(data()->noLabel, "no"), no);

    const TapHandler close{this, &ConfirmationPopup::activateBtnClose};
    PlacableButton* yesButton = setUpButton(buttonCount, labelOr(data()->yesLabel, "yes"), yes ? yes : close);
    if (yesButton && !yes)
        yesButton->setDoesSwallowTouch(true);
    if (yesButton && yes && data()->setSpinningWheel) {
        yesButton->setDisabledSpinningWheel();
        yesButton->setActivateHandler({this, &ConfirmationPopup::activateBtnYes});
    }
}

void ConfirmationPopup::setUpShareButtons()
{
    const bool withChat = isChatAvailable();
    // With chat the order is share, chat, yes; without it "yes" moves from place 3 to place 2.
    buttonCount = withChat ? 3 : 2;
    button_sets::showOnly(*this, buttonCount);

    const TapHandler close{this, &ConfirmationPopup::activateBtnClose};
    setUpButton(1, localized("share"), data()->noHandler ? data()->noHandler : close);
    if (withChat) {
        if (auto* button = setUpButton(2, labelOr(data()->postToChatLabel, "share_chat"), data()->postToChatHandler)) {
            button->setDisabledSpinningWheel();
            button->setActivateHandler({this, &ConfirmationPopup::activateBtnPostToChat});
        }
    }
    if (data()->yesHandler) {
        if (auto* button = setUpButton(buttonCount, labelOr(data()->yesLabel, "yes"), data()->yesHandler))
            button->setDisabledSpinningWheel();
    }
}

PlacableButton* ConfirmationPopup::setUpButton(int index, const std::string& label, const TapHandler& handler)
{
    PlacableButton* button = findButton(button_sets::buttonPath(buttonCount, index));
    if (button) {
        button->setLabel(label, Fit::Shrink, TextFlags::UpperCase);
        button->setActivateHandler(handler);
        // Needed because showOnly() has disabled the buttons of every set it found.
        button->setEnabled(true);
    }
    return button;
}

void ConfirmationPopup::enableButtons(bool enabled)
{
    // Before the buttons are set up buttonCount is 0, and the call does nothing.
    button_sets::setEnabled(*this, buttonCount, enabled);
}

void ConfirmationPopup::disableAllButtons()
{
    for (int size = 1; size <= button_sets::kMaxButtons; ++size)
        button_sets::setEnabled(*this, size, false);
}

void ConfirmationPopup::activateBtnClose(engine::Node*)
{
    // Disabled first, so a second tap cannot pop the popup underneath as well.
    enableButtons(false);
    sceneStack().popPopup();
}

void ConfirmationPopup::activateBtnYesEvent()
{
    // The event name belongs to the scene data, so it is used before the popup is popped.
    engine::eventDispatcher().dispatchCustomEvent(data()->yesEventName);
    sceneStack().popPopup();
}

void ConfirmationPopup::activateBtnNoEvent()
{
    engine::eventDispatcher().dispatchCustomEvent(data()->noEventName);
    sceneStack().popPopup();
}

void ConfirmationPopup::delayTimerUpdate(float)
{
    // Taken from the clock and not from summed frame times, so slow or missed frames do not
    // stretch the delay. The division drops part seconds: 2,400 ms count as 2.
    const std::int64_t elapsed = (engine::Clock::wallMilliseconds() - countdownStart_) / 1000;
    const std::int64_t remaining = data()->delayTimer - elapsed;
    // Below zero, not at zero: a delay of 5 shows 0 during the sixth second and ends when elapsed
    // reaches 6.
    if (remaining < 0) {
        // Closing takes the top popup, so the countdown waits for one that covers this dialog to go.
        if (sceneStack().currentPopup == this)
            activateDelayHandler();
    } else if (elapsed > lastShownElapsed) {
        // Rewrites the body once a second instead of on every frame. As lastShownElapsed starts at
        // 0, the original body stays up for the first second.
        lastShownElapsed = elapsed;
        showBody(StringUtil::format(data()->delayBody, data()->delayName, remaining), TextFlags::UpperCase);
        fitPanelToBody();
    }
}

void ConfirmationPopup::activateDelayHandler()
{
    // Unscheduled first, so the handler cannot be run again by a later tick.
    unschedule(&ConfirmationPopup::delayTimerUpdate);
    // The handler may close this popup and drop the last reference to it, while the lines below
    // still use its members.
    const engine::Ref<ConfirmationPopup> keepAlive = this;
    data()->delayHandler(data()->delayNode);
    activateBtnClose(data()->delayNode);
}

void ConfirmationPopup::onApplicationWillEnterForeground()
{
    postWork(this, "android_confirmation_onApplicationWillEnterForeground_texture_update_worker",
             &ConfirmationPopup::updateTexture);
    // Repeated from onEnter(), so that a dialog which reloads the game can also be tapped after a
    // return from the background.
    enableTouchIfNecessary();
}

void ConfirmationPopup::enableTouchIfNecessary()
{
    // Switches on the dispatcher as a whole, not just this popup's buttons.
    if (data() && data()->doesReloadGame)
        engine::eventDispatcher().setEnabled(true);
}

void ConfirmationPopup::updateTexture()
{
    updateAllTexturesOnNode(this);
}

void ConfirmationPopup::destroyTextViewIfNeeded()
{
    if (PushedSceneBase* scene = sceneStack().currentScene)
        scene->hideNativeTextView();
}

} // namespace velloquin
