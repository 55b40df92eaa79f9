// From the submit button to an entered look: the borrowing hint, the event's card in its two roles, the unworn offer,
// the garment that the player does not own, and the two server actions with their replies.
#include "Avatar/Avatar.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserFacebookProfileDataObject.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Engine/Base/Clock.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/BurnUnwornSceneData.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Inbox/BorrowOverlay.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Layouts/PushedScenes/Events/EventStyle/EventStyle.h"
#include "Layouts/Shop/BuyItemClass.h"
#include "Layouts/Shop/StoreData.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionManager.h"
#include "Network/Actions/BuyGarment.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Notifications.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <cmath>
#include <random>

namespace velloquin {

namespace {

constexpr int kHairSlot = 17;
/// The results reminder of a regular event goes out up to this long after voting ends, so that not every player's
/// phone rings at once.
constexpr int kResultsReminderSpreadSeconds = 120;

// The flag is chosen by a pointer to member, so one helper serves every feature. Without a loaded
// progress model the feature counts as not locked.
bool isLockedFeature(bool UserTutorialProgressTrackerDataObject::LockedFeatures::*feature)
{
    const auto progress = readModel<UserTutorialProgressTrackerDataObject>(HudTopLayout::getCachedUserID());
    return progress && progress->lockedFeatures.*feature;
}

/// The model's message, when the reply has one.
std::optional<std::string> metadataMessage(const GameJSONValue& data)
{
    // An empty result means that the reply carries no text of its own. The callers then fall back
    // to the general failure message.
    const GameJSONValue metadata = data["ResponseMetadata"];
    if (!metadata.HasMember("message"))
        return std::nullopt;
    return metadata["message"].GetString();
}

std::string nameOfGarment(GarmentId garmentId)
{
    return garmentValue(garmentId, &GarmentDataManager::getName);
}

} // namespace

// The hint and the card

void EventStyle::callOneTimePopup(Node* sender)
{
    // While the new layout shows its filters over the garments tab, the submit tap does nothing.
    if (presentation.useNewFilterLayout && !presentation.oneTouchFiltering && filters.controller &&
        filters.controller->getFiltersShowing() && tabs.current == StyleTab::Garments)
        return;
    // A loan counts only when both the lender and the garment are known; a -1 in either one means
    // that nothing is borrowed.
    const bool noLoan = outfit.loan.fromUserId == -1 || outfit.loan.garmentId == -1;
    // The hint is for players who could borrow and have not: no loan in the look, no stored answer
    // from an earlier time, borrowing open in this event and clan joining unlocked. If one of
    // these fails, the tap goes straight to the card.
    const bool hintDue = noLoan && loadLocalData("LocalData", "DidNotBorrowGarment", false).empty() &&
                         isEventSocialEnabled() && options().isBorrowEnabled &&
                         !isLockedFeature(&UserTutorialProgressTrackerDataObject::LockedFeatures::clanJoin);
    if (!hintDue)
        return callRestrictionPopup(sender);

    showConfirmation({.title = localized("localization_borrow_text"),
                      .body = localized("borrow_garment_did_know_borrow"),
                      .yesLabel = localized("continue"),
                      .noLabel = localized("cancel"),
                      .yesHandler = {this, &EventStyle::okButtonPressed},
                      .noHandler = {this, &EventStyle::cancelButtonPressed}},
                     kReplacePrevious);
}

/// Either answer ends the hint for good.
void EventStyle::okButtonPressed(Node*)
{
    // The order here is value, key, store, while loadLocalData takes the store first and then the
    // key. Both must name the same pair, or the hint would return on each submit.
    saveLocalData("True", "DidNotBorrowGarment", "LocalData", false);
    // The hint leaves the stack before the card is pushed on it.
    sceneStack().popPopup(true);
    callRestrictionPopup(nullptr);
}

void EventStyle::cancelButtonPressed(Node*)
{
    // Cancel stores the same answer but opens no card. The player stays in the room and must tap
    // submit again.
    saveLocalData("True", "DidNotBorrowGarment", "LocalData", false);
    timerSensitivePopPopup();
}

void EventStyle::callRestrictionPopup(Node*)
{
    pushDetailsPopup(true);
}

bool EventStyle::isClanLender() const
{
    // A loan from the clan's closet carries a marker in place of a user id. Code that reads
    // fromUserId as a person has to ask this first.
    return outfit.loan.fromUserId != -1 && outfit.loan.fromUserId == ClosetState::kClanClosetMarker;
}

/// The card in its entry role, before a look is entered, or in its information role from the info button.
void EventStyle::pushDetailsPopup(bool entryRole)
{
    // No card opens while a purchase is running, as its outcome may change what the look owns.
    if (BuyGarment::bBuying)
        return;
    const auto game = copyModel<GameDataObject>();
    if (!game)
        return;

    auto card = engine::make<EventDetailsPopupData>();
    card->eventId = getSceneEventID();
    // The bonuses are fractions of a rating: the card's meters read them whole.
    card->unwornBonusCap = game->newItemsBonusCap;
    card->seasonBonusCap = game->seasonPercentBonusCap;
    card->unwornBonus =
        calculateBonusNum(static_cast<float>(game->newItemsBonusDivisorConstant), game->newItemsBonusCap);
    card->seasonBonus = calculateSeasonNum(game->seasonPercentBonusCap);
    card->unwornBonusFactor = game->newItemsBonusDivisorConstant;
    card->lookGarmentIds = getGarmentList();
    card->seasonName = sceneEvent.data.collection;
    card->skinName = getAvatar() ? getAvatar()->getSkin() : std::string();
    card->secondaryButtonLabel = localized("about_voting");
    card->borrowedFriendId = outfit.loan.fromUserId;
    card->borrowedGarmentId = outfit.loan.garmentId;
    card->hasHiddenRequirements = sceneEvent.data.restrictionHidden;
    // Hidden requirements lead to their own page. Open ones lead to the filters, so that the
    // player can look for garments that meet them.
    card->requirementHandler = createSharedPtr(sceneEvent.data.restrictionHidden
                                                   ? TapHandler(this, &EventStyle::loadHiddenRequirementsUrl)
                                                   : TapHandler(this, &EventStyle::activateFilterFromRestictionPopup));
    card->secondaryHandler = createSharedPtr({this, &EventStyle::readStory});

    // The text has three forms: "none" without a loan, the clan's name for a clan loan, or garment
    // and lender together. The entry role shows the clan's name alone, the information role adds
    // the garment. A clan loan in the entry role with the clan feature off falls through to the
    // last form.
    if (!outfit.loan.isWorn()) {
        card->borrowedItemText = localized("localization_none");
    } else if (isClanLender() && (!entryRole || clan.borrowFeature)) {
        card->borrowedItemText = entryRole ? clan.name
                                           : StringUtil::format(localized("localization_borrowed"),
                                                                nameOfGarment(outfit.loan.garmentId), clan.name);
    } else {
        const auto lender = copyModel<UserFacebookProfileDataObject>(outfit.loan.fromUserId);
        // An unknown lender stops the information card only. An entry must not hang on a profile
        // that is not loaded, so there the name is left blank.
        if (!lender && !entryRole)
            return;
        card->borrowedItemText =
            StringUtil::format(localized("localization_borrowed"), nameOfGarment(outfit.loan.garmentId),
                               lender ? lender->userName : std::string());
    }

    card->isSubmission = true;
    if (entryRole) {
        card->primaryButtonLabel = localized("enter");
        // The scene and the card share this one handler. The card passes itself back as the offer,
        // which is how its unworn suggestions reach activateBtnSubmitYesHandler.
        auto confirm = std::make_shared<EventDetailsPopupData::ConfirmHandler>(
            [this](Node* sender, EventDetailsPopupData* offer) { activateBtnSubmitYesHandler(sender, offer); });
        submitYesHandler = confirm;
        card->confirmHandler = confirm;
        // The card's third borrowing id carries the kind of lender in this role.
        card->borrowedClanId = outfit.loan.userType;
        card->requireAllRequirements = true;
        if (const EventStyleSceneData* data = eventOptions())
            card->unusedFlag = data->isTutorialEvent;
        card->showIncompleteLookAlert = showDecentPopup();
        card->showRequirementNotMetAlert = showRequirementsPopup();
        // This call does more than answer: it stores the unowned garment and sets both notice
        // handlers. It has to run before the lines below that copy them to the card.
        card->showUnpurchasedGarmentAlert = showBuyGarmentsPopup();
        // Low tickets replace the handlers of the garment notice, so the handlers are read only
        // after this check as well.
        card->showLowTicketsAlert = showLowTicketsPopup();
        card->unpurchasedGarmentId = outfit.unownedGarmentId;
        card->buyGarmentHandler = noticeActionHandler;
        card->removeGarmentHandler = noticeAltHandler;
    } else {
        // The information role offers no entry, so it gets no confirm handler and none of the
        // alerts.
        card->isViewOnly = true;
        safeActivateShareTextArea(false);
        if (clan.isMember())
            runClanAction();
    }
    sceneStack().pushPopup("EventDetailsPopup", "event_details", card);
}

bool EventStyle::showDecentPopup()
{
    const Avatar* avatar = getAvatar();
    if (!avatar)
        return false;
    const std::string missing = avatar->getGarmentMissingToBeDecent();
    // Only these four gaps raise the alert. Any other answer from the avatar, including an empty
    // one, lets the look pass.
    return missing == "shoes" || missing == "top" || missing == "bottom" || missing == "body";
}

bool EventStyle::showRequirementsPopup()
{
    const std::int32_t eventId = getSceneEventID();
    // The alert shows when fewer rules are met than the event has: 2 of 3 raises it, 3 of 3 does
    // not. An event without rules compares 0 with 0 and raises nothing.
    return eventId > 0 && EventDataRestrictionHelper::verifyRules(eventId, getWornGarments()) <
                              EventDataRestrictionHelper::numberOfRestrictions(eventId);
}

// Looks for the first worn garment that is neither owned nor borrowed, and prepares the card's buy
// and remove buttons for it. Further unowned garments come up one at a time, on later checks.
bool EventStyle::showBuyGarmentsPopup()
{
    const Avatar* avatar = getAvatar();
    if (!avatar)
        return false;
    for (const auto& garment : avatar->getGarments()) {
        const GarmentId id = garment->id;
        if (garmentValue(id, &GarmentDataManager::getSuperType) != "garment" || id == outfit.loan.garmentId)
            continue;
        // Only a clear "not owned" goes on. Any other answer skips the garment, so the player is
        // not asked to buy something on a doubt.
        if (ownsGarment(id) != false)
            continue;
        outfit.unownedGarmentId = id;
        noticeActionHandler = createSharedPtr({this, &EventStyle::buyConfirmed});
        noticeAltHandler = createSharedPtr({this, &EventStyle::removeGarmentConfirmed});
        return true;
    }
    return false;
}

bool EventStyle::showLowTicketsPopup()
{
    // An unowned garment goes before a lack of tickets, so the card never shows both alerts.
    // Exactly enough tickets is enough: a cost of 5 with 5 tickets raises nothing.
    if (showBuyGarmentsPopup() || hud().getTickets() >= sceneEvent.data.ticketCost)
        return false;
    // This notice has a single way on, to judging. The action handler is emptied so that no
    // purchase is left behind the other button.
    noticeAltHandler = createSharedPtr({this, &EventStyle::loadJudging});
    noticeActionHandler.reset();
    return true;
}

// Entering

void EventStyle::activateBtnSubmitYesHandler(Node*, EventDetailsPopupData* offer)
{
    sceneEvent.reloadOnPopupRemoved = false;
    // The offer is null when the player has declined the bonus popup. That makes the second pass
    // skip this block and submit, instead of opening the popup again.
    const bool hasCandidates = offer && (!offer->unwornSuggestions.empty() || !offer->unwornCandidates.empty());
    // A scene without event options allows the boost; only options that switch it off forbid it.
    const bool boostAllowed = !eventOptions() || eventOptions()->boostUnwornEnabled;
    if (hasCandidates && boostAllowed &&
        !isLockedFeature(&UserTutorialProgressTrackerDataObject::LockedFeatures::aggressiveEvents)) {
        auto bonus = engine::make<BurnUnwornSceneData>();
        bonus->suggestedGarmentIds = offer->unwornSuggestions;
        bonus->availableGarmentIds = offer->unwornCandidates;
        bonus->garmentHandler = [this](Node* sender, std::int64_t garmentId) {
            activateBurnUnwornGarment(sender, garmentId);
        };
        // Declining comes back to this method without an offer, and so goes on to the plain entry.
        bonus->declineHandler = [this](Node* sender, void*) { activateBtnSubmitYesHandler(sender, nullptr); };
        // What is left of the bonus up to its cap: a cap of 0.5 with 0.2 already earned leaves 0.3
        // to offer.
        bonus->bonusFactor = offer->unwornBonusCap - offer->unwornBonus;
        bonus->eventId = getSceneEventID();
        sceneStack().pushPopup("BurnUnwornPopup", "style_alert_bonus", bonus);
        return;
    }
    // The scene's own submit button is passed and not the sender, because activateBtnSubmit
    // disables the button that it receives.
    activateBtnSubmit(submission.button);
}

void EventStyle::activateBurnUnwornGarment(Node*, std::int64_t garmentId)
{
    // The pick is stored first, since activateBtnSubmit takes it from the member at its start.
    burnUnwornGarmentId = garmentId;
    activateBtnSubmit(submission.button);
}

/// Ends a road that sends nothing, so that the button answers the next tap.
void EventStyle::endWithoutSending()
{
    setIsSubmitting(false);
    // activateBtnSubmit may have turned this button off already; on the earlier ways out it is
    // still on and this changes nothing.
    setChildEnabled("btn_info", true);
    // A later entry that is not offered the bonus must not send this one's pick.
    burnUnwornGarmentId = 0;
}

// Runs the local checks, then either asks the server whether the look may enter or offers the
// garment that is missing from the closet. The entry itself is sent later, by loadEventResult,
// after a positive answer.
void EventStyle::activateBtnSubmit(Node* sender)
{
    if (isSubmitting)
        return;
    setIsSubmitting(true);
    // An entry goes on with the pick of this road only; a later one that declines sends none.
    const std::int64_t unwornPick = std::exchange(burnUnwornGarmentId, 0);

    const bool modernAvatar = HudTopLayout::getUserAvatarVersion() == HudTopLayout::kModernVersion;
    // With the modern avatar the look must be ready for review and wear makeup. Otherwise the
    // attempt ends here, before any button is turned off.
    if (modernAvatar && !(submission.canReview && getAvatar() && getAvatar()->getMakeup()))
        return endWithoutSending();

    // The card's check may have left an id here. It is cleared so that only the walk below decides
    // what is offered.
    outfit.unownedGarmentId = kNoGarment;
    GarmentId unowned = kNoGarment;
    const bool found = wornUnownedGarment(unowned);
    if (!found) {
        enableHowVotingWorksButton(false);
        if (isFilterInitialized())
            closeFilter(nullptr);
        setChildEnabled("btn_info", false);
        if (!checkInternetConnection() || !submission.submitAllowed)
            return endWithoutSending();

        // The same parameters serve both server calls, so what an earlier attempt left must go: an
        // old loan or pick would otherwise be sent with this look.
        submitParams.clear();
        // From here on another attempt ends at the check above, until submitting is allowed again.
        submission.submitAllowed = false;
        if (auto* button = dynamic_cast<PlacableButton*>(sender))
            button->setEnabled(false);
        buildCanEnterParams(unwornPick);
        // Set before the call, because callDropped acts on a lost CanEnterEvent only while this
        // flag is up.
        submission.runningCanEnter = true;
        listenForDroppedCalls();
        // The call gets a copy. The member keeps its content, which loadEventResult extends for
        // SubmitEvent.
        callServer(this, "CanEnterEvent", ActionParams(submitParams), &EventStyle::getCreateOutfitData);
        GuidedFlowManager::fireEvent("SUBMIT_EVENT", std::int64_t{getSceneEventID()});
        return;
    }

    // Nothing was sent, so the submission is released before the offer. After buying, the player
    // enters by a new tap.
    setIsSubmitting(false);
    outfit.unownedGarmentId = unowned;
    offerUnownedGarment();
}

void EventStyle::buildCanEnterParams(std::int64_t unwornPick)
{
    const Avatar* avatar = getAvatar();
    submitParams["is_tucked"] = avatar && avatar->isTucked() ? "true" : "false";
    // With the clan feature on, only a clan loan is named at this stage. With the feature off the
    // lender's id is sent. loadEventResult settles the lender again for the entry itself.
    if (outfit.loan.fromUserId != -1) {
        if (clan.borrowFeature && isClanLender())
            submitParams["clan_borrow"] = "true";
        else if (!clan.borrowFeature)
            submitParams["borrow_user_id"] = std::to_string(outfit.loan.fromUserId);
    }
    if (outfit.loan.garmentId != kNoGarment) {
        submitParams["borrow_garment_id"] = std::to_string(outfit.loan.garmentId);
        // -1 stands for a loan without a kind of lender, and then no category is sent.
        if (outfit.loan.userType != -1)
            submitParams["borrow_category"] = std::to_string(outfit.loan.userType);
    }
    // 0 means that no unworn garment was picked, either because none was offered or because the
    // player declined.
    if (unwornPick != 0)
        submitParams["burn_unworn"] = std::to_string(unwornPick);
    submitParams["event_id"] = std::to_string(getSceneEventID());
    submitParams["garments"] = getGarmentList();
    submitParams["skin_tone"] = avatar ? avatar->getSkin() : std::string();
    // The person is sent only where there was a choice, with the modern avatar and several persons
    // to pick from. loadEventResult and the tracking pairs follow the same rule.
    if (HudTopLayout::getUserAvatarVersion() == HudTopLayout::kModernVersion && multiplePersonsChoice() && avatar)
        submitParams["person_id"] = std::to_string(avatar->getCurrentPersonId());
}

/// The first worn garment that the player does not own and did not borrow. On a resubmission, the loan of the look
/// entered before ends the walk: it was paid for by that entry.
bool EventStyle::wornUnownedGarment(GarmentId& found)
{
    // Without the closet or the avatar nothing can be judged here. The look then counts as
    // complete and the question goes to the server.
    const auto owned = copyModel<UserGarmentsDataObject>(ownClosetId());
    const Avatar* avatar = getAvatar();
    if (!owned || !avatar)
        return false;
    std::int32_t enteredLoan = kNoGarment;
    if (isResubmit())
        enteredLoan = readField(sceneEvent.data.enteredOutfit, &UserOutfitDataObject::borrowedGarmentId);
    for (const auto& garment : avatar->getGarments()) {
        const GarmentId id = garment->id;
        // Worn things of another super type are not checked here. showBuyGarmentsPopup draws the
        // same line, so the card and the submit step look at the same pieces.
        if (garmentValue(id, &GarmentDataManager::getSuperType) != "garment")
            continue;
        if (isResubmit() && id == enteredLoan)
            return false;
        if (!owned->checkIsOwned(id) && id != outfit.loan.garmentId) {
            found = id;
            return true;
        }
    }
    return false;
}

// Tells whether a garment can be sold and in which currency. An ordinary garment costs dollars,
// one of an older season diamonds, a purchasable reward diamonds too, and any other reward cannot
// be bought at all.
bool EventStyle::canOfferGarment(GarmentId garmentId, bool& inDiamonds) const
{
    const StoreData& store = *StoreData::singleton();
    const bool reward = store.isReward(garmentId);
    const bool purchasableReward = store.isPurchasableReward(garmentId);
    inDiamonds =
        purchasableReward || (!reward && GarmentManager::getGarmentSeason(garmentId) == GarmentSeason::kOlderSeason);
    return !reward || purchasableReward;
}

/// The catalogue's price, less the clan boost's discount while the boost runs, as the server reckons it.
int EventStyle::offeredPrice(GarmentId garmentId)
{
    int price = garmentValue(garmentId, &GarmentDataManager::getPrice);
    const std::int32_t boostEnd = readField(HudTopLayout::getCachedUserID(), &UserDataObject::fhBoostExpires);
    // The end time must lie ahead by the server's clock, so a wrong clock on the phone does not
    // change the price. An end of 0 means no boost.
    if (boostEnd > 0 && boostEnd > ActionManager::singleton()->getServerTime()) {
        const float discount = readField(&GameDataObject::fhBoostDiscountPercentage);
        // The discount is a percentage and the cast drops the fraction: 1250 at 15 percent gives
        // 1062.5, which becomes 1062.
        price = static_cast<int>(static_cast<float>(price) * ((100.0f - discount) / 100.0f));
    }
    return price;
}

void EventStyle::offerUnownedGarment()
{
    const GarmentId id = outfit.unownedGarmentId;
    bool inDiamonds = false;
    if (!canOfferGarment(id, inDiamonds))
        return showNotPurchasable();
    const std::string price = StringUtil::FormatWithCommas(offeredPrice(id));
    // A price of 1062 reads "$1,062" in dollars, or the diamond symbol, a space and "1,062".
    const std::string priceText = inDiamonds ? HudTopLayout::getFontSymbol("diamond") + " " + price : "$" + price;
    showConfirmation(
        {.title = localized("style_purchase_unowned_title"),
         .body = StringUtil::format(localized("style_purchase_unowned_body"), nameOfGarment(id), priceText),
         .yesLabel = localized("continue"),
         .noLabel = localized("cancel"),
         .yesHandler = {this, &EventStyle::buyConfirmed},
         .noHandler = {this, &EventStyle::cancelConfirmed}},
        kReplacePrevious);
}

void EventStyle::showNotPurchasable()
{
    // Only one button here, and it closes everything. The player has to change the look by hand.
    showConfirmation(
        {.title = localized("style_purchase_unowned_title"),
         .body = StringUtil::format(localized("style_not_purchasable_unowned"), nameOfGarment(outfit.unownedGarmentId)),
         .yesLabel = localized("continue"),
         .yesHandler = {this, &EventStyle::cancelConfirmed}});
}

void EventStyle::buyConfirmed(Node*)
{
    const GarmentId id = outfit.unownedGarmentId;
    bool inDiamonds = false;
    // Asked again because the card's buy button comes here directly, without passing
    // offerUnownedGarment.
    if (!canOfferGarment(id, inDiamonds))
        return showNotPurchasable();
    // The callback runs when the purchase is done, so it keeps its own copy of the id; the member
    // may have changed by then.
    currentPurchase = engine::make<BuyItemClass>(id, getSceneEventID(), false, [this, id] {
        updateGarmentSelectedStates();
        // The dressing scene is looked up at the moment the purchase ends, since there may be none
        // by that time.
        if (BaseDressScene* scene = BaseDressScene::current()) {
            scene->checkToResetBorrowAndUnownedAfterBuy(id);
            scene->updateGarmentSelectedStates();
        }
        outfit.unownedGarmentId = kNoGarment;
    });
    // The player has already agreed in the card or the dialog, so the purchase starts at its yes
    // step.
    currentPurchase->buyYesHandler();
}

void EventStyle::removeGarmentConfirmed(Node*)
{
    Avatar* avatar = getAvatar();
    const GarmentId id = outfit.unownedGarmentId;
    if (avatar) {
        // Read before saving, because a new history step can discard the steps that could be
        // redone. The effect plays only when that has just happened.
        const bool couldRedo = avatar->canRedo();
        // The look is saved with the garment still on, so that the history holds the state before
        // the removal.
        saveToHistory();
        if (couldRedo && !avatar->canRedo())
            slideOutEffect();
        if (Garment* garment = GarmentManager::singleton()->getGarmentForID(id))
            avatar->RemoveGarment(garment, false);
    }
    if (BaseDressScene* scene = BaseDressScene::current())
        scene->checkToResetBorrowAndUnownedAfterBuy(id);
    // Bonus bar, requirements, tuck button and decency all depend on what is worn, so each is
    // worked out again after the removal.
    updateUnwornAndSeasonBar();
    updateRestrictionsIcon();
    shouldShowTuckBtn();
    checkIsDecentButtonStates();
    sceneStack().popAllPopup();
}

void EventStyle::cancelConfirmed(Node*)
{
    sceneStack().popAllPopup();
}

// The server's answers

void EventStyle::getCreateOutfitData(const GameJSONValue& data, bool success, bool handled)
{
    const std::int32_t eventId = getSceneEventID();
    // Two separate answers: success says that the call went through, can_enter that the server
    // accepts the look. Only both together lead on to SubmitEvent.
    if (success && data["can_enter"].GetBool()) {
        const std::int64_t now = engine::Clock::wallSeconds();
        // The stored seconds plus those since the room was entered: 120 stored, entered at 1000
        // and now 1045 gives 165. A missing value reads as 0.
        const std::int64_t timeDressing =
            std::atoll(loadLocalEventData(eventId, "event_time_dressing").c_str()) + now - outfit.timeEntered;
        // The measure starts anew here, so a later attempt in the same visit does not count these
        // seconds again.
        outfit.timeEntered = now;
        const std::int64_t timeShopping =
            std::atoll(loadLocalEventData(eventId, "event_time_shopping").c_str()) + outfit.timeShopping;
        BorrowOverlay::clearPreservedData();
        PixelPairs pairs{{"action_item", "SubmitEvent"},
                         {"event_id", std::to_string(eventId)},
                         {"time_dressing", std::to_string(timeDressing)},
                         {"time_shopping", std::to_string(timeShopping)},
                         {"tivro_id", HudTopLayout::getCachedUserIDAsString()}};
        if (HudTopLayout::getUserAvatarVersion() == HudTopLayout::kModernVersion && multiplePersonsChoice() &&
            getAvatar()) {
            pairs.push_back({"amount", std::to_string(outfit.personClicks)});
            pairs.push_back({"person_id", std::to_string(getAvatar()->getCurrentPersonId())});
        }
        Pixlog::logAction("Event", pairs);
        // The reminder to enter is pointless once the look is accepted. It is cleared only if one
        // was recorded for this event.
        if (isFeatureOn(Feature::NotificationReminder) &&
            !loadLocalData("sentNotificationReminder", std::to_string(eventId), false).empty())
            clearNotification("EventReminderNotification" + std::to_string(eventId) + ".plist");
        // The entry is posted as work and not called from within this reply. runningCanEnter stays
        // up until it runs, so the wait has no gap.
        postWork(this, "load_events_results_worker", &EventStyle::loadEventResult);
        return;
    }

    submission.runningCanEnter = false;
    // The refusal's text is taken from the first place that has one: the reply's own message, then
    // the metadata, then the general text.
    if (success) {
        // The server turned the look down without saying why in the usual place.
        submission.callbackMessage = data.HasMember("message") ? data["message"].GetString()
                                     : metadataMessage(data)   ? *metadataMessage(data)
                                                               : localized("localization_failed_to_enter_event");
        if (sceneKind == SceneKind::FashionFix && getScrollView())
            getScrollView()->enableTouchofChildren(false);
        else
            enableSubmitButton(true);
    } else {
        // A failed call has only the metadata to explain itself, or else the general text.
        submission.callbackMessage = metadataMessage(data).value_or(localized("localization_failed_to_enter_event"));
        enableHowVotingWorksButton(true);
        if (sceneKind == SceneKind::FashionFix && getScrollView())
            getScrollView()->enableTouchofChildren(false);
        // A server notice has told the player already, in the same words: the refusal's own dialog would say it
        // twice, so the room comes back as that dialog's Continue leaves it.
        if (handled)
            return postWork(this, "EventStyle::giveSubmissionBack", &EventStyle::giveSubmissionBack);
    }
    postWork(this, "EventStyle::pushFailEventPopup", &EventStyle::pushFailEventPopup);
}

void EventStyle::enableSubmitButton(bool enabled)
{
    if (submission.button)
        submission.button->setEnabled(enabled);
}

// Sends the entry itself. It builds on what buildCanEnterParams left in submitParams, so event,
// garments, skin tone and an unworn pick go along without being set again.
void EventStyle::loadEventResult()
{
    const Avatar* avatar = getAvatar();
    if (outfit.loan.fromUserId != -1) {
        // The lender is decided by the loan alone here, whether or not the clan feature is on.
        if (isClanLender())
            submitParams["clan_borrow"] = "true";
        else
            submitParams["borrow_user_id"] = std::to_string(outfit.loan.fromUserId);
    }
    if (outfit.loan.garmentId != kNoGarment)
        submitParams["borrow_garment_id"] = std::to_string(outfit.loan.garmentId);
    submitParams["skin_version"] = std::to_string(sceneEvent.data.skinVersion);
    const bool classicAvatar = HudTopLayout::getUserAvatarVersion() == HudTopLayout::kClassicVersion;
    submitParams["is_classic_layout"] = classicAvatar ? "true" : "false";
    if (!classicAvatar && multiplePersonsChoice() && avatar)
        submitParams["person_id"] = std::to_string(avatar->getCurrentPersonId());

    // The wait passes from the check to the entry. callDropped treats the two differently, so one
    // flag goes down as the other goes up.
    submission.runningCanEnter = false;
    submissionInFlight = true;
    // The whole game takes no touch until the entry is answered or dropped. Each way out has to
    // turn it on again.
    sceneStack().touchEnabled(false);
    listenForDroppedCalls();
    callServer(this, "SubmitEvent", ActionParams(submitParams), &EventStyle::enterEventData);
    GuidedFlowManager::fireEvent("ENTER_EVENT", std::int64_t{getSceneEventID()});
}

void EventStyle::enterEventData(const GameJSONValue& data, bool success, bool handled)
{
    const std::int32_t eventId = getSceneEventID();
    // The controls come back first, whatever the answer says, so none of the branches below has to
    // remember them.
    enableSubmitButton(true);
    if (PopupScene* card = sceneStack().getPopupByName("EventDetailsPopup"))
        card->setChildEnabled("btn_action_1", true);
    enableHowVotingWorksButton(true);
    // The follow-up steps are posted without arguments, so the reply and the values read from it
    // are kept in members before any of them is posted.
    lastSubmitReply = data;

    // The presence of this field marks a processed entry. Its value may still be false, which is
    // told apart below.
    if (success && data.HasMember("event_successful")) {
        if (data.HasMember("tutorial_event_id") && data["tutorial_event_id"].GetInt64() > 0)
            GuidedFlowManager::fireEvent("TUTORIAL_EVENT_ID", data["tutorial_event_id"].GetInt64());
        submission.callbackMessage = data["callback_message"].GetString();
        submission.createdOutfitId = data["UserOutfitId"].GetInt64();
        showPopupIndex = data["show_popup_index"].GetInt();
        videoUpsell = data["video_upsell"].GetBool();
        resultLink = data["link"].GetString();
        const bool successful = data["event_successful"].GetBool();
        const bool gotReward = data.HasMember("UserGotReward");

        // The guided flow goes by whether an outfit was created, while the popups and
        // rememberEntry go by event_successful.
        if (submission.createdOutfitId <= 0) {
            GuidedFlowManager::fireEvent("EVENT_ENTERED_FAIL", std::int64_t{eventId});
        } else {
            GuidedFlowManager::fireEvent("EVENT_ENTERED_SUCCESS", std::int64_t{eventId});
            GuidedFlowManager::fireEvent("USER_OUTFIT_CREATED", std::int64_t{submission.createdOutfitId});
        }
        if (successful)
            rememberEntry();

        if (options().eventResultPopupEnabled) {
            // A reward counts only together with a successful entry. A reward in an unsuccessful
            // reply leads to the failure popup.
            if (gotReward && successful) {
                postWork(this, "EventStyle::pushInstantEventCompletePopup", &EventStyle::pushInstantEventCompletePopup);
            } else if (successful) {
                postWork(this, "EventStyle::pushEventPopup", &EventStyle::pushEventPopup);
            } else {
                submission.callbackMessage = localized("localization_failed_to_enter_event");
                postWork(this, "EventStyle::pushFailEventPopup", &EventStyle::pushFailEventPopup);
            }
        }
    } else if (success) {
        // A shortfall or a refusal. With the card open the entry was also once reported as a failure on top of the
        // offer; the offer alone answers it.
        postWork(this, "EventStyle::eventFailPopup", &EventStyle::eventFailPopup);
    } else if (!handled) {
        // The server gave a reason, so its text is shown through eventFailPopup. A reply without
        // metadata gets the general text and the plain failure popup. If a notice has already
        // spoken, neither is posted.
        if (data.HasMember("ResponseMetadata")) {
            submission.callbackMessage =
                metadataMessage(data).value_or(localized("localization_failed_to_enter_event"));
            postWork(this, "EventStyle::eventFailPopup", &EventStyle::eventFailPopup);
            sceneStack().touchEnabled(true);
            return;
        }
        submission.callbackMessage = localized("localization_failed_to_enter_event");
        postWork(this, "EventStyle::pushFailEventPopup", &EventStyle::pushFailEventPopup);
    }
    submissionInFlight = false;
    sceneStack().touchEnabled(true);
}

// While the room waits for its entry's check its submit button is off, while it waits for the entry itself no touch
// reaches the game, and while it waits for a picture of its look the share button takes no tap. A return from the
// background gives them back in the room's foreground step; a server notice on another call drops the call as well, and
// nothing else would: the room would take no tap for good. Each drop is heard once, whatever its cause, and ends the
// wait as the foreground step does, which then finds nothing left to end.
void EventStyle::listenForDroppedCalls()
{
    droppedCalls_.listen(this, [this](const DroppedCall& call) { callDropped(call); });
}

void EventStyle::callDropped(const DroppedCall& call)
{
    // Each branch asks for the action and for its own waiting flag. A drop of some other call, or
    // of one already answered, therefore changes nothing.
    if (call.action == "CanEnterEvent" && submission.runningCanEnter) {
        // As after a check that a notice answered: the room comes back as the failure dialog's Continue leaves it.
        submission.runningCanEnter = false;
        // No dialog here: the notice that dropped the call has already been shown.
        postWork(this, "EventStyle::giveSubmissionBack", &EventStyle::giveSubmissionBack);
    } else if (call.action == "SubmitEvent" && submissionInFlight) {
        // The entry may have reached the server: as after the return, the events say whether it counted.
        submissionInFlight = false;
        leftAfterADroppedEntry = true;
        sceneStack().touchEnabled(true);
        // Whether the entry counted is unknown, so the player leaves the room instead of getting
        // the submit button back, which could enter the look twice.
        gotoLevelone();
    } else if (call.action == "GetOutfitUrl" && outfitUrlPending) {
        outfitUrlPending = false;
        submission.btnSharePressed = false;
        // If a confirmation dialog is on top, its buttons are turned on again so that the player
        // can close it. Any other popup is left alone.
        if (auto* dialog = sceneStack().currentPopupAs<ConfirmationPopup>())
            dialog->enableButtons(true);
    }
}

/// What a successful entry leaves behind: fresh event lists, the player's default look, no filters, and the
/// reminder that the results are in.
void EventStyle::rememberEntry()
{
    // The cached list was fetched before this entry. Without removing it, the next request could
    // be answered from the old state.
    ActionDataManager::singleton()->removeCachedAction("GetUserEventStories");
    if (const Avatar* avatar = getAvatar()) {
        const auto owned = copyModel<UserGarmentsDataObject>(ownClosetId());
        const Garment* makeup = avatar->getMakeup();
        const Garment* hair = avatar->getHair();
        // The look becomes the default only if makeup and hair are both worn and both unlocked in
        // the player's closet. Something merely tried on is not kept.
        const bool ownsLook = owned && makeup && hair && avatar->wearingSlot(kHairSlot) &&
                              std::ranges::count(owned->unlockedMakeup, makeup->id) > 0 &&
                              std::ranges::count(owned->unlockedHair, hair->id) > 0;
        // Skin, makeup and hair are saved together or not at all, so the stored default never
        // mixes two looks.
        if (!avatar->getSkin().empty() && ownsLook && options().enableSaveLocalGarments) {
            setPrefsString("default_skin", avatar->getSkin());
            setPrefsLong("default_makeup", makeup->id);
            setPrefsLong("default_hair", hair->id);
        }
    }
    filterData().clearFilterData();

    const EventDataObject& event = sceneEvent.data;
    // The event's id makes the name unique per event: event 412 gives
    // "EventEndingNotification412.plist". It differs from the entry reminder that
    // getCreateOutfitData clears.
    const std::string name = "EventEndingNotification" + std::to_string(getSceneEventID()) + ".plist";
    const std::string text = StringUtil::format(localized("event_results_notification"), event.moduleHeaderTitle);
    // A tour has its own clock: the results are due a fixed time after this entry, counted from
    // the server's time and not from the end of voting.
    if (event.eventQue == "tour") {
        if (const auto game = copyModel<GameDataObject>())
            addNotification(
                name, text,
                static_cast<std::int32_t>(ActionManager::singleton()->getServerTime() + game->tourEventDuration));
    } else {
        // The generator is static, so it is seeded once and later entries continue its sequence.
        static std::mt19937 spread{std::random_device{}()};
        // Both ends are included, so the delay is 0 to 120 seconds. With voting ending at 1000000
        // and a delay of 45, the reminder goes out at 1000045.
        std::uniform_int_distribution<int> delay(0, kResultsReminderSpreadSeconds);
        addNotification(name, text, event.votingEndDate + delay(spread));
    }
}

} // namespace velloquin
