// The card's buttons in each state of its event, the alerts that a submission opens with, the requirement list and
// confirm button of a submission, and the warning about a closet worth too little.

#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Events/EventCardRules.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopup/EventDetailsPopup.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/Shop/StoreData.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

using engine::Node;

namespace {

// Paths of the card's three action buttons. The main and secondary ones are shown as a pair, while
// the wide one stands in for them when there is a single action.
constexpr const char* kMain = "btn_action_1";
constexpr const char* kSecondary = "btn_action_2";
constexpr const char* kWide = "btn_action_3";
/// The hint that the tutorial shows beside the entry button.
constexpr const char* kTutorialGlyph = "\xee\x80\x95"; // U+E015
constexpr engine::Color4 kTutorialGrey{166, 166, 166, 255};
constexpr engine::Color4 kConfirmGreen{84, 185, 108, 255};
constexpr engine::Color4 kTutorialWhite{255, 255, 255, 255};

std::int32_t playerClosetValue()
{
    return readField(HudTopLayout::getCachedUserID(), &UserDataObject::closetValue);
}

// The season and the reward flag choose the currency sign alone; the number is the garment's price
// in both cases.
std::string garmentPriceText(std::int32_t garmentId)
{
    const bool inDiamonds =
        StoreData::singleton()->isReward(garmentId) || GarmentManager::getGarmentSeason(garmentId) == kOlderSeason;
    return HudTopLayout::getFontSymbol(inDiamonds ? "diamond" : "cash") + " " +
           StringUtil::FormatWithCommas(garmentValue(garmentId, &GarmentDataManager::getPrice));
}

} // namespace

// Hides the main and secondary buttons, and the wide one on request. Callers that have already
// settled the wide button's state pass false to keep it; addAllRequirements passes true so that an
// alert stands without any of the three.
void EventDetailsPopup::hideActionButtons(bool includingWide)
{
    setVisibleAndEnabled(kMain, false);
    setVisibleAndEnabled(kSecondary, false);
    if (includingWide)
        setVisibleAndEnabled(kWide, false);
}

// Sets the buttons by the first case that fits: an event in voting or completed, then a
// submission, then the plain details card. The first two return early, so the code for entry and
// links below them serves the details card alone.
void EventDetailsPopup::handleEventStates()
{
    const auto event = this->event();
    EventDetailsPopupData* card = data();
    if (!event || !card)
        return;
    setChildVisible("alert_container", false);
    // An entered tour counts as one in voting: it gets the wide button about how voting works and
    // returns before the branches below, even when the card is a submission.
    isTourEntered = isTour(*event) && event->status == "entered";
    const bool votingCard = event->status == "vote" || isTourEntered;
    const bool closedCard = votingCard || event->status == "completed";

    if (closedCard) {
        setVisibleAndEnabled(kWide, votingCard);
        if (votingCard) {
            setLocalizedText(kWide, "how_voting_works", Fit::Shrink, TextFlags::UpperCase);
            removeTapHandlers(kWide);
            onSwallowedTap(kWide, &EventDetailsPopup::activateAboutButton);
        }
        hideActionButtons(false);
        return;
    }

    if (card->isSubmission) {
        // The secondary button needs both a label and a handler whose owner still holds it. With a
        // label but an expired handler, the text is set and the button is then hidden.
        const bool hasSecondary = !card->secondaryButtonLabel.empty() && !card->secondaryHandler.expired();
        // A view-only submission has no confirm button beside it, so its one action takes the wide
        // button and the secondary one is hidden.
        const char* secondary = card->isViewOnly ? kWide : kSecondary;
        setVisibleAndEnabled(card->isViewOnly ? kSecondary : kWide, false);
        // The confirm button stays hidden at this point; addAllRequirements shows it once it has
        // compared the look with the event's rules.
        setVisibleAndEnabled(kMain, false);
        setChildSwallowsTouches(secondary, true);
        if (!card->secondaryButtonLabel.empty())
            setText(secondary, card->secondaryButtonLabel, Fit::Shrink, TextFlags::UpperCase);
        if (!card->secondaryHandler.expired())
            bindButton(secondary, card->secondaryHandler);
        setVisibleAndEnabled(secondary, hasSecondary);
        if (!card->isViewOnly) {
            setChildVisible("div2", hasSecondary);
            showSubmissionAlert(*event);
        }
        return;
    }

    // The details card. A view-only card hides its wide button rather than show it disabled: the entry button's
    // disabled state is a spinning wheel, which would turn for ever on a card that offers no way in.
    const bool canEnter =
        (event->status == "available" || event->status == "entered") && playerClosetValue() >= event->minClosetValue;
    // Departure: a main button is shown only as the entry button. Left shown where the event takes no entry (one
    // coming soon or featured, or a closet worth too little), it read as the way in and did nothing when tapped.
    setVisibleAndEnabled(kWide, !card->isViewOnly && canEnter);
    setVisibleAndEnabled(kMain, false);
    if (canEnter) {
        // Both buttons are prepared, because the choice between them falls further down: the wide
        // one stays if there is no link, and the main one replaces it if a link takes the
        // secondary place.
        setUpEntryButton(kWide, *event);
        setUpEntryButton(kMain, *event);
    }

    bool offersLink = true;
    // The first link has priority. The sign-up link is offered when the first is empty and both
    // the subscribe link and the second web link are filled; a subscribe link alone brings no
    // button.
    if (!event->subWebpageLink.empty()) {
        setText(kSecondary,
                event->subWebpageLinkButtonText.empty() ? localized("web_site") : event->subWebpageLinkButtonText,
                Fit::Shrink, TextFlags::UpperCase);
        removeTapHandlers(kSecondary);
        onSwallowedTap(kSecondary, &EventDetailsPopup::activateWebpageBtn);
    } else if (!event->subEmailSubscribeLink.empty() && !event->subWebpageLink2.empty()) {
        setText(kSecondary,
                event->subWebpageLinkButtonText2.empty() ? localized("sign_up") : event->subWebpageLinkButtonText2,
                Fit::Shrink, TextFlags::UpperCase);
        removeTapHandlers(kSecondary);
        onSwallowedTap(kSecondary, &EventDetailsPopup::activateEmailSignup);
    } else {
        offersLink = false;
        setVisibleAndEnabled(kSecondary, false);
    }
    if (offersLink) {
        setVisibleAndEnabled(kSecondary, true);
        // With a link, an event open for entry shows the main and secondary buttons, and one
        // closed to the player shows the link alone. The wide button goes in both cases, since it
        // would repeat the entry.
        setVisibleAndEnabled(kMain, canEnter);
        setVisibleAndEnabled(kWide, false);
    }
}

void EventDetailsPopup::setUpEntryButton(const std::string& path, const EventDataObject& event)
{
    auto* button = findButton(path);
    if (!button)
        return;
    // Old handlers are taken off before the new one is added, so that setting the button up again
    // does not leave two handlers to answer one tap.
    removeTapHandlers(path);
    onSwallowedTap(path, &EventDetailsPopup::btnAction);
    // An entered event is edited rather than styled anew. Its label is put in capitals by hand and
    // so goes without the flag, while the other label leaves that to the flag.
    const bool editing = event.status == "entered" && !isTour(event);
    button->setLabel(editing ? StringUtil::getUpperString(localized("edit_look")) : localized("style_look"),
                     Fit::Shrink, editing ? TextFlags::None : TextFlags::UpperCase);
    button->setDisabledSpinningWheel();
    button->enableTutorialState(true, kTutorialGlyph, 5, kTutorialGrey, PlacableButton::kVisibleState, kTutorialGrey);
}

// The alerts

void EventDetailsPopup::showSubmissionAlert(const EventDataObject& event)
{
    // The card's data must exist here; handleEventStates has checked it before the call. One alert
    // is shown at most, and the first flag in the chain wins: a look that is both incomplete and
    // short of tickets reports the incomplete look.
    EventDetailsPopupData& card = *data();
    if (card.showIncompleteLookAlert) {
        showAlertPopup(localized("incomplete_look_title"), localized("incomplete_look_subtitle"), card.closeHandler);
    } else if (card.showRequirementNotMetAlert) {
        showAlertPopup(localized("requirement_not_met_title"), localized("requirement_not_met_subtitle"),
                       card.closeHandler);
    } else if (card.showUnpurchasedGarmentAlert) {
        const std::int32_t garmentId = card.unpurchasedGarmentId;
        showNotEnoughAlertPopup(
            localized("unpurchased_garment_title"),
            localized("unpurchased_garment_subtitle", garmentValue(garmentId, &GarmentDataManager::getName),
                      garmentPriceText(garmentId)),
            localized("remove"), localized("buy"), card.removeGarmentHandler, card.buyGarmentHandler);
    } else if (card.showLowTicketsAlert && (event.status != "entered" || isTourEntered)) {
        // An event that costs 30 tickets, for a player with 12, lacks 18; that number is what the
        // message names and what the price in diamonds is worked out from.
        const int missing = event.ticketCost - hud().getTickets();
        const std::string tickets = HudTopLayout::getFontSymbol("ticket") + " " + std::to_string(missing);
        const std::string diamonds =
            HudTopLayout::getFontSymbol("diamond") + " " + std::to_string(event_card::diamondsForTickets(missing));
        // The member owns the forwarder because the alert and the buttons take weak handlers: one
        // held in a local variable would expire as soon as this method returned.
        // addAllRequirements uses the same object, and whichever method runs first creates it.
        if (!confirmForwarder_)
            confirmForwarder_ = createSharedPtr({this, &EventDetailsPopup::yesHandlerWithData});
        showNotEnoughAlertPopup(localized("not_enough_tickets_title"),
                                localized("not_enough_tickets_subtitle", tickets, diamonds), localized("vote"),
                                localized("buy"), card.removeGarmentHandler, confirmForwarder_);
    }
}

// Shows an alert without buttons of its own. It lets the two-button version build the panel with
// empty labels and handlers, then hides the footer and the wide button, which that version leaves
// alone.
void EventDetailsPopup::showAlertPopup(const std::string& title, const std::string& message, const WeakHandler& handler)
{
    showNotEnoughAlertPopup(title, message, {}, {}, {}, {});
    setVisibleAndEnabled(kWide, false);
    setChildVisible("alert_container.footer", false);
    // The panel was already placed once, but with its footer still visible; it is placed again now
    // that the footer is gone.
    placeAlertPanel();
    if (data())
        data()->closeHandler = handler;
}

void EventDetailsPopup::showNotEnoughAlertPopup(const std::string& title, const std::string& message,
                                                const std::string& label1, const std::string& label2,
                                                const WeakHandler& handler1, const WeakHandler& handler2)
{
    // addAllRequirements runs later for a submission and may turn the confirm button on; it reads
    // this flag at its end to hide the buttons again.
    alertShowing = true;
    setText("alert_container.header_content.txt_title", title, Fit::Shrink);
    // The panel grows its own background by the message's growth; told to the card, the growth would lift the whole
    // sheet, header and all, above the top of the window, and every row of its list with it.
    const float growth =
        setText("alert_container.header_content.txt_message", message, Fit::GrowHeight, TextFlags::SkipLayoutUpdate);
    if (Node* background = findOptional("alert_container.header_content.bg")) {
        const engine::Size size = background->getContentSize();
        // A quad draws the size it was made with, scaled: a new content size would only move it down by the growth,
        // away from the panel's accent, and leave the message's second line below it.
        if (auto* quad = dynamic_cast<Quad*>(background))
            quad->setSize({size.width, size.height + growth});
        else
            background->setContentSize({size.width, size.height + growth});
    }
    setChildVisible("alert_container", true);
    setChildVisible("alert_container.footer", true);
    hideActionButtons(false);
    // With both labels empty, as showAlertPopup passes them, the footer buttons keep their texts
    // and handlers. One label is enough to set both buttons.
    if (!label1.empty() || !label2.empty()) {
        setText("alert_container.footer.btn_1", label1, Fit::Shrink, TextFlags::UpperCase);
        setText("alert_container.footer.btn_2", label2, Fit::Shrink, TextFlags::UpperCase);
        bindButton("alert_container.footer.btn_1", handler1);
        bindButton("alert_container.footer.btn_2", handler2);
    }
    placeAlertPanel();
}

// The submission card

void EventDetailsPopup::finishSubmissionCard()
{
    const auto event = this->event();
    const std::int32_t userId = HudTopLayout::getCachedUserID();
    if (!event || !readModel<UserDataObject>(userId))
        return;
    // The flag is raised for players without this feature locked and is left as it was for the
    // others, not lowered.
    const bool aggressive = readField(userId, &UserTutorialProgressTrackerDataObject::lockedFeatures).aggressiveEvents;
    if (!aggressive)
        data()->showBurnUnwornItem = true;
    addAllRequirements();
    calculateUnwornBonusGarments();
    if (event->eventQue == "fashion_fix")
        addRewards();
    else
        addBonusAndPrizesContainer();
}

void EventDetailsPopup::addAllRequirements()
{
    const auto event = this->event();
    EventDetailsPopupData* card = data();
    if (!event || !card)
        return;
    // The look arrives as text such as "12,7,30". Ids whose super type is not "garment" are
    // dropped before the rules are checked.
    std::vector<std::int32_t> look;
    for (const std::string& piece : StringUtil::split(card->lookGarmentIds, ",")) {
        const auto id = StringUtil::convert<int>(piece);
        if (garmentValue(id, &GarmentDataManager::getSuperType) == "garment")
            look.push_back(id);
    }
    const std::vector<EventRestriction> filters = event->restrictionFilters;
    std::vector<std::string> met;
    EventDataRestrictionHelper::verifyRules(eventId_, look, &met, nullptr);

    int metCount = 0;
    for (const EventRestriction& filter : filters) {
        // A filter is matched by its text, not by its id or by the display text that the row
        // shows. Two filters with the same text are therefore met or unmet together.
        const bool isMet = std::ranges::count(met, filter.text) > 0;
        metCount += isMet;
        addRequirement(filter.displayText, isMet, filter.id);
    }
    const auto total = static_cast<int>(filters.size());
    // The confirm button is withheld when the card demands every requirement and one is missing: 2
    // met of 3 hides it. A card without that demand keeps the button at 2 of 3, provided that its
    // confirm handler is still alive.
    if (card->requireAllRequirements && metCount < total) {
        enableFooterBg();
        setVisibleAndEnabled(kMain, false);
    } else if (!card->confirmHandler.expired()) {
        if (!confirmForwarder_)
            confirmForwarder_ = createSharedPtr({this, &EventDetailsPopup::yesHandlerWithData});
        setVisibleAndEnabled(kMain, true);
        setText(kMain, card->primaryButtonLabel, Fit::Shrink, TextFlags::UpperCase);
        // The button is bound to the forwarder because a tap delivers just the sender, while the
        // card's confirm handler wants the card's data as well; yesHandlerWithData adds it.
        bindButton(kMain, confirmForwarder_);
        if (auto* button = findButton(kMain)) {
            button->enableTutorialState(true, kTutorialGlyph, DeviceInfo::isDevicePhone() ? -10 : 0, kConfirmGreen,
                                        PlacableButton::kVisibleState, kTutorialWhite);
        }
        setVisibleAndEnabled(kSecondary, true);
    }
    // The guided flow is told how many requirements are missing: 3 filters with 2 met send 1.
    // Nothing is sent when all are met.
    if (metCount < total)
        GuidedFlowManager::fireEvent("EVENT_DETAILS_FAILED_RESTRICTION", std::int64_t{total - metCount});
    // This must follow the code above, which may have shown the main and secondary buttons under
    // an alert that is already up.
    if (alertShowing)
        hideActionButtons(true);
}

void EventDetailsPopup::yesHandlerWithData(Node* sender)
{
    // A tap that arrives while the card is leaving is dropped. Locking the weak handler also keeps
    // it alive for the length of the call.
    if (isLeaving || !data())
        return;
    if (const auto confirm = data()->confirmHandler.lock())
        (*confirm)(sender, data());
}

// The closet's value

void EventDetailsPopup::checkClosetValue()
{
    const auto event = this->event();
    EventDetailsPopupData* card = data();
    if (!event || !card)
        return;
    const std::int32_t closetValue = playerClosetValue();
    const bool open = event->status == "available" || event->status == "featured";
    // The warning is for events that the player could otherwise enter. With a minimum of 5,000, a
    // closet worth 4,200 brings it up and one worth exactly 5,000 does not.
    if (closetValue >= event->minClosetValue || !event->available || event->isEntered != 0 ||
        card->closetValueWarningShown || !open)
        return;
    // The mark is kept in the card's data, so that a later check with the same data does not warn
    // again.
    card->closetValueWarningShown = true;
    showConfirmation(
        {.title = localized("closet_value_low"),
         .body = localized("enter_event_closet_value_low", StringUtil::FormatWithCommas(event->minClosetValue),
                           StringUtil::FormatWithCommas(closetValue)),
         .yesLabel = localized("shop"),
         .noLabel = localized("back"),
         .yesHandler = {this, &EventDetailsPopup::goShop},
         .noHandler = {this, &EventDetailsPopup::closeConfirmPopup}},
        {.animate = false});
}

} // namespace velloquin
