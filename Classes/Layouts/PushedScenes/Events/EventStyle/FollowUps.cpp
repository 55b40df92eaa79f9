// What the scene shows once the server has answered an entry: the confirmation, an instant event's rewards, what the
// player continues to, and the dialogs and offers of a refusal or a shortfall.
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Feed/ModuleLineItemDataObject.h"
#include "Data/Models/ModelFactory.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Input/EventListener.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventRatingSceneData.h"
#include "Layouts/PopupScenes/Events/EventSuccessPopupSceneData.h"
#include "Layouts/PopupScenes/Events/FashionFixPromoPopupSceneData.h"
#include "Layouts/PopupScenes/Events/JudgeResultSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Inbox/Tivro4GoodSceneData.h"
#include "Layouts/PopupScenes/Store/ConversionSceneData.h"
#include "Layouts/PopupScenes/Store/FirstIAPPopup.h"
#include "Layouts/PopupScenes/Store/FreeDiamondOfferPopupSceneData.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Layouts/PushedScenes/Events/EventStyle/EventStyle.h"
#include "Layouts/PushedScenes/Events/EventsScene.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"
#include "Network/Actions/BuyGarment.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Advertising.h"
#include "Platform/Services/Web.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

namespace {

/// The choices of "show_popup_index" that the server makes for an entry.
constexpr int kShowRating = 1;
constexpr int kShowLink = 10;
constexpr int kPriorityLevelUpWait = 5;

const char* const kLevelUpPopup = "ModularLevelUpPopup";

// A missing key reads as empty text, so callers can compare and format optional fields without
// testing for each one.
std::string textOf(const GameJSONValue& reply, const char* key)
{
    return reply.HasMember(key) ? reply[key].GetString() : std::string();
}

} // namespace

// Opens the confirmation of an accepted entry, or puts it off while the level-up popup is on top.
// In that case the whole method runs a second time from removeEventListener, so each step before
// the level-up test must bear repeating.
void EventStyle::pushEventPopup()
{
    hud().updateHUDItems();
    joinCheckStopped = true;
    if (PlacableScrollView* view = getScrollView())
        view->setDoesSwallowTouch(false);
    submission.popupPushed = true;
    // Makes Continue work again: eventConfirmed sets this flag on its way out and ignores further
    // taps while it is set.
    leaving = false;
    deleteGarmentsInFile();

    if (sceneStack().isCurrentPopup(kLevelUpPopup)) {
        // The confirmation waits for the level-up to close, and then opens once.
        if (!removePopupListener) {
            // The field doubles as the guard against a second listener, so it must be null
            // whenever none is registered.
            removePopupListener =
                engine::eventDispatcher().addCustomEventListener("REMOVE_POPUP", [this](engine::CustomEvent* event) {
                    const auto* name = static_cast<const std::string*>(event->getUserData());
                    // The event also reports other popups, so the name is compared, and an event
                    // without a name is ignored. The rest is posted as work because
                    // removeEventListener removes this very listener, which should not happen
                    // while it is being called.
                    if (name && *name == kLevelUpPopup)
                        postWork(this, "deferred_open_level_up", &EventStyle::removeEventListener,
                                 kPriorityLevelUpWait);
                });
        }
        return;
    }

    auto popup = engine::make<EventSuccessPopupSceneData>();
    popup->setLookText(submission.callbackMessage);
    FooterButtonOptions continues{.disableAllOnTap = true};
    popup->setupButtonByIndex(1, localized("share"), {this, &EventStyle::activateAndroidShared});
    // Without a clan there are two buttons, share and continue. With one, post takes position 2
    // and continue moves to 3. Continue alone turns off all the buttons on a tap.
    if (readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId) <= 0) {
        popup->setupButtonByIndex(2, localized("continue"), {this, &EventStyle::eventConfirmed}, continues);
    } else {
        popup->setupButtonByIndex(2, localized("post"), {this, &EventStyle::activatePin});
        popup->setupButtonByIndex(3, localized("continue"), {this, &EventStyle::eventConfirmed}, continues);
    }

    // The rows of this reply, once each and in its order, however often the confirmation is built.
    seriesModules.clear();
    for (const GameJSONValue& element : lastSubmitReply["SeriesModules"].elements())
        seriesModules.push_back(ModelFactory::singleton()->createAs<ModuleLineItemDataObject>(element));
    popup->setText(localized("challenge_entered"));
    // The series list is handed over only when the reply had rows; without them the popup takes
    // the medium height instead.
    if (!seriesModules.empty()) {
        popup->setEventSeriesList({seriesModules.begin(), seriesModules.end()});
    } else {
        popup->setPopupSize(GenericPopupSceneData::PopupHeight::Medium);
    }
    sceneStack().pushPopup("EventSuccessPopup", "generic", popup, {.hidePrevious = true});
}

void EventStyle::removeEventListener()
{
    // The field is emptied as the listener is removed, so a repeated call removes nothing twice.
    // If another level-up is on top by then, pushEventPopup finds the field null and can wait
    // again with a new listener.
    if (removePopupListener)
        engine::eventDispatcher().removeListener(std::exchange(removePopupListener, nullptr));
    pushEventPopup();
}

void EventStyle::pushInstantEventCompletePopup()
{
    if (PlacableScrollView* view = getScrollView())
        view->setDoesSwallowTouch(false);
    // Marked as pushed even when the reply carries no reward, in which case the method ends
    // without a popup.
    submission.popupPushed = true;
    if (!lastSubmitReply.HasMember("UserGotReward"))
        return;
    const GameJSONValue reward = lastSubmitReply["UserGotReward"];
    auto data = engine::make<JudgeResultSceneData>();
    data->title = textOf(reward, "txt_title");
    data->body = textOf(reward, "txt_body");
    data->rewardTitle = textOf(reward, "reward_title");
    data->ticketsReward = reward["tickets"].GetInt();
    data->cashReward = reward["cash"].GetInt();
    data->mode = JudgeResultSceneData::kInstantEvent;
    // The popup is kept in a member so that the scene can still reach it after this method
    // returns.
    judgeResultPopup = sceneStack().pushPopup("JudgeResultPopupScene", "judge_results", data, kReplacePrevious);
}

// Picks what follows Continue, first match first: the charity picture, the promotion, and then the
// choice in showPopupIndex. The first two return before `leaving` is set, so showing them does not
// count as leaving the scene.
void EventStyle::eventConfirmed(Node*)
{
    EventsScene::returnToEventId = -1;
    const auto event = copyModel<EventDataObject>(getSceneEventID());
    // A charity event is known by the picture to share after an entry, which the event names apart from its full
    // picture.
    if (event && !event->postSubmissionImgUrl.empty()) {
        auto charity = engine::make<Tivro4GoodSceneData>();
        charity->setData(event->postSubmissionImgUrl, event->version);
        sceneStack().pushPopup("Tivro4GoodSharePopup", "generic", charity, kReplacePrevious);
        return;
    }
    if (event && event->hasPromo) {
        deleteGarmentsInFile();
        auto promotion = engine::make<FashionFixPromoPopupSceneData>();
        promotion->eventId = getSceneEventID();
        promotion->openedAfterEntry = true;
        promotion->fromStory = false;
        promotion->message = "";
        promotion->useEventScene = true;
        sceneStack().pushPopup("FashionFixPromoPopup", "modal_fix", promotion, kReplacePrevious);
        return;
    }
    // Reads and sets the flag in one step: the first call goes on, and a second one returns here
    // rather than leaving twice. pushEventPopup clears it for the next entry.
    if (std::exchange(leaving, true))
        return;

    if (showPopupIndex == kShowRating) {
        auto rating = engine::make<EventRatingSceneData>();
        rating->setEventId(getSceneEventID());
        // The rating popup does not leave the scene by itself; gotoLevelone is passed along as
        // what to do when the rating is done.
        rating->onDone = {this, &EventStyle::gotoLevelone};
        sceneStack().pushPopup("EventRatingPopup", "event_rating", rating);
    } else if (showPopupIndex == kShowLink) {
        // The room is left first and the page opened after it, so the link does not depend on a
        // further tap in this scene.
        switchToHub();
        loadUrlInWebView(resultLink, "", false);
    } else {
        // Ids still waiting to be put on belong to the look that was just entered, so they are
        // dropped before leaving.
        outfit.garmentIdsToAdd.clear();
        if (videoUpsell)
            runVideoUpsell();
        else
            switchToHub();
    }
}

void EventStyle::switchToHub()
{
    gotoLevelone();
}

// Offers a video for diamonds if one is available and otherwise goes straight to the hub. The
// opportunity is logged before the test, so both outcomes are counted against it.
void EventStyle::runVideoUpsell()
{
    const std::string status = getFyberAvailable() ? "1" : "0";
    Pixlog::logAction("Event", {{"action_item", "upsell_video_ad"}, {"source", "upsellA"}});
    Pixlog::logAction("Event", {{"action_item", "VID_UPSELL_trigger_opportunity"},
                                {"source", "upsellA"},
                                {"status", status},
                                {"video_number", std::to_string(hud().getDailyUserVideoCount())}});
    if (!getFyberAvailable()) {
        Pixlog::logAction(
            "Event",
            {{"action_item", "VID_UPSELL_trigger_popup_not_shown"}, {"status", status}, {"source", "upsellA"}});
        // No offer is shown on this path, so nothing else would take the player out of the scene.
        return switchToHub();
    }
    Pixlog::logAction("Event",
                      {{"action_item", "VID_UPSELL_trigger_popup_shown"}, {"status", status}, {"source", "upsellA"}});
    auto offer = engine::make<FreeDiamondOfferPopupSceneData>();
    offer->setText(localized("free_diamond_offer"));
    // Takes the place of the previous popup. The switch to the hub is not made here, unlike on the
    // path without a video.
    sceneStack().pushPopup("FreeDiamondOfferPopup", "generic", offer, kReplacePrevious);
    hud().resetPopupWatchCount();
}

void EventStyle::pushFailEventPopup()
{
    // Entry is allowed again before the dialog opens, not when it is answered. Continue then
    // closes the popups through okConfirmed.
    allowSubmittingAgain();
    showConfirmation({.title = localized("localization_required_not_met"),
                      .body = submission.callbackMessage,
                      .yesLabel = localized("Continue"),
                      .yesHandler = {this, &EventStyle::okConfirmed}});
}

void EventStyle::showErrorAlert()
{
    // Gives back the permission to submit; the scrolling, the information button and the
    // submitting state follow in okConfirmed once the player continues.
    submission.submitAllowed = true;
    showConfirmation({.title = localized("localization_not_dressed"),
                      .body = localized("localization_you_must_be_properly_dressed"),
                      .yesLabel = localized("Continue"),
                      .yesHandler = {this, &EventStyle::okConfirmed}},
                     kReplacePrevious);
}

void EventStyle::giveSubmissionBack()
{
    allowSubmittingAgain();
    // Called directly with no sender, which okConfirmed does not read, so the room ends up as if
    // Continue had been tapped.
    okConfirmed(nullptr);
}

void EventStyle::allowSubmittingAgain()
{
    setVisibleAndEnabled("btn_info", true);
    submission.submitAllowed = true;
    enableSubmitButton(true);
}

void EventStyle::okConfirmed(Node*)
{
    if (PlacableScrollView* view = getScrollView())
        view->scrollEnabled = true;
    // Closes the whole stack and not just the dialog, so a card opened for the entry does not stay
    // behind it. The controls underneath are turned on after that.
    sceneStack().popAllPopup();
    enableHowVotingWorksButton(true);
    setVisibleAndEnabled("btn_info", true);
    setIsSubmitting(false);
}

void EventStyle::eventFailPopup()
{
    // The state is given back before the answer is chosen, because conversionShortfall may send a
    // new entry at once. Resetting it afterwards would undo what that entry had set.
    submission.submitAllowed = true;
    enableSubmitButton(true);
    setIsSubmitting(false);

    const GameJSONValue& reply = lastSubmitReply;
    PopupScene* restrictions =
        sceneStack().isCurrentPopup("RestrictionPopup") ? sceneStack().currentPopup.get() : nullptr;
    // The refused entry is over before its answer is chosen: a tickets shortfall sends the entry again as premium,
    // and that one is in flight until its own reply.
    submissionInFlight = false;
    if (reply.HasMember("instruction_set_ids")) {
        // Open popups are cleared before the guided flow starts, so its instructions do not begin
        // underneath them.
        sceneStack().popAllPopup(false, true);
        GuidedFlowManager::singleton()->proccessIncommingInstructionIds(reply["instruction_set_ids"]);
    } else {
        conversionShortfall();
    }
    if (restrictions)
        restrictions->setChildEnabled("btn_1", true);
}

/// The offer that answers a shortfall, or the server's message in an error dialog.
void EventStyle::conversionShortfall()
{
    // Reads the refusal and picks one answer in a fixed order: the first-purchase popup for cash
    // or diamonds, an immediate premium entry for tickets, a conversion offer, and last an error
    // dialog. The order matters because a reply can fit several: "Tickets" with "buy" also fits
    // the conversion offer but is sent again at once.
    const GameJSONValue& reply = lastSubmitReply;
    const std::string currency = textOf(reply, "currency");
    const std::string missing = textOf(reply, "missing");
    const std::string cost = textOf(reply, "cost");
    const std::string action = textOf(reply, "action");
    const std::string message = textOf(reply, "message");
    const std::string metadata = textOf(reply["ResponseMetadata"], "message");
    const std::string buyLine = StringUtil::format(localized("buy_remaining_currency_for"), currency);

    auto offer = engine::make<ConversionSceneData>();
    // These defaults stay in place for an action that is neither "more_diamonds" nor "buy". Such a
    // reply does not use them to open an offer; it ends in the error dialog unless an earlier case
    // takes it.
    std::string popup = "ConfirmationPopup";
    std::string layout = "popup";
    std::string titleLine;
    std::string buyLabel;
    if (action == "more_diamonds") {
        titleLine = localized("localization_not_enough_diamonds");
        buyLabel = localized("localization_buy_diamonds");
        popup = "ConversionOutOfDiamondsPopup";
        layout = "conversion_diamonds";
        offer->buyHandler = {this, &BaseDressScene::buyInAppPurchaseCallback};
    } else if (action == "buy") {
        // The amount comes as text: "3" gives a title for 3 tickets, and an absent amount reads as
        // empty text, which atoi turns into 0.
        titleLine = StringUtil::format(localized("you_need_more_ticets_for_event"), std::atoi(missing.c_str()));
        buyLabel = localized("localization_buy");
        popup = "ConversionPopup";
        layout = "conversion";
        offer->buyHandler = {this, &EventStyle::buyCallback};
    }
    // Both kinds of offer close through the same handler, so backing out restores the event card
    // in the same way.
    offer->closeHandler = {this, &EventStyle::backConversionCallback};
    offer->owner = this;
    offer->setText({.title = localized("out_of_tickets"),
                    .firstTip = titleLine,
                    .secondTip = buyLine,
                    .actionLabel = buyLabel,
                    .closeLabel = localized("back"),
                    .iconName = currency,
                    .currencyAmount = missing,
                    .diamondAmount = cost});

    // Guards the question to FirstIAPPopup, whose argument is true for cash and false for
    // diamonds. Without it, tickets or an empty currency would be treated as diamonds.
    const bool inCurrency = currency == "cash" || currency == "diamonds";
    if (inCurrency && FirstIAPPopup::shouldShowPopup(currency == "cash")) {
        // The prepared offer goes along with the first-purchase popup rather than being pushed by
        // itself. The buying flag is cleared because no garment purchase continues from here.
        FirstIAPPopupSceneData::getDefaultDataAndShowPopup(currency == "cash", true, offer);
        BuyGarment::bBuying = false;
    } else if (currency == "Tickets" && action != "more_diamonds") {
        // Tickets that are short are paid in diamonds at once: the entry goes again as premium.
        buyCallback(nullptr);
    } else if (action == "buy" || action == "more_diamonds") {
        // Reached for "buy" or "more_diamonds" when no earlier case applied. Cash with "buy", for
        // example, opens ConversionPopup unless the first-purchase popup was due.
        sceneStack().pushPopup(popup, layout, offer);
    } else {
        // The most specific text wins: the reply's own message, then the one in its metadata, then
        // a general line. An empty message with "Limit" in the metadata shows "Limit".
        const std::string body = !message.empty()    ? message
                                 : !metadata.empty() ? metadata
                                                     : localized("error_submit_event");
        showConfirmation({.title = localized("error"),
                          .body = body,
                          .yesLabel = localized("sure"),
                          .noLabel = localized("cancel"),
                          .yesHandler = {this, &EventStyle::backConversionCallback},
                          .setSpinningWheel = true});
    }
}

void EventStyle::backConversionCallback(Node*)
{
    // The card is looked for before the pop below changes what is on top. When another popup is on
    // top, the card is left alone and only the information button comes back.
    if (PopupScene* card =
            sceneStack().isCurrentPopup("EventDetailsPopup") ? sceneStack().currentPopup.get() : nullptr) {
        card->setChildEnabled("btn_close", true);
        card->setChildEnabled("btn_action_1", true);
        if (PlacableScrollView* list = card->getScrollView()) {
            // Scrolling comes back together with the card's buttons, while touches on the list's
            // children are turned off.
            list->scrollEnabled = true;
            list->enableTouchofChildren(false);
        }
    }
    setChildEnabled("btn_info", true);
    timerSensitivePopPopup();
}

void EventStyle::buyCallback(Node*)
{
    timerSensitivePopPopup();
    // Only this parameter changes; the others go out as the refused entry left them, so the same
    // look is sent again. It must be set before loadEventResult sends the entry.
    submitParams["premium"] = "true";
    loadEventResult();
}

} // namespace velloquin
