/*
 * Fills in an event's details in layers when the section enters the scene. setupInfo first writes
 * what the section's own copy of the event holds, then setupStatus adds a line for the page's
 * state, and setupFromCachedEvent completes the rest from the cached event. The order matters,
 * since later steps hide or overwrite what earlier ones set. The tap handlers run afterwards and
 * ask for the page anew, because the section may stand on none.
 */
#include "Layouts/Events/EventPage/EventInfo.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Events/EventPage/EventPage.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/SignUpPopupSceneData.h"
#include "Layouts/PopupScenes/Store/CurrencyPurchase.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Network/ActionManager.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Web.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/RatingLayout.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

using engine::Node;

namespace {

/// The opacity, of 255, of a bonus that the player's boost does not pay now.
constexpr std::uint8_t kInactiveBonusOpacity = 60;
/// A tag this long in bytes still fits the short tag.
constexpr std::size_t kShortTagBytes = 11;
constexpr float kStarsScale = 0.6f;

// The value is narrowed to 32 bits, which hold about 68 years of seconds.
std::string duration(std::int64_t seconds)
{
    return StringUtil::secondsToDHMFormatted(static_cast<std::int32_t>(seconds), false, false, false);
}

/// The time of the latest reply, on the server's clock.
std::int64_t lastReplyTime()
{
    return ActionManager::singleton()->getLastServerTime();
}

} // namespace

void EventInfo::onEnter()
{
    // The elements must exist before setupInfo looks them up by name.
    parseIfEmpty();
    setupInfo();
    EventBase::onEnter();
}

void EventInfo::setupInfo()
{
    if (auto* picture = findOptional<DynamicButton>("feature.img"))
        picture->setURLAndVersion(event_.imgUrl, event_.version);

    showTerms();
    setLabelText("txt_rating", localized("rating_to_win_prize"));
    setLabelText("txt_ticket_title", localized("cost"));

    // The handler is attached here, but the button starts hidden and disabled. setupBonus has to
    // come after this, as it enables the button again when the boost is inactive. The null check
    // covers a layout without the button.
    if (PlacableSprite* bonus = onTap("btn_bonus", &EventInfo::activateBonusPopup)) {
        bonus->setDoesSwallowTouch(true);
        setVisibleAndEnabled("btn_bonus", false);
    }
    setupBonus();

    // Comes after showTerms, which fills in the cash prize, so that a prize of at least 1 diamond
    // replaces the amount. Either way one of the two currency icons is hidden.
    if (const std::int32_t diamonds = event_.getPrizeDiamonds(); diamonds >= 1) {
        setChildVisible("icn_cash", false);
        setLabelText("txt_cash_num", StringUtil::FormatWithCommas<long>(diamonds));
    } else {
        setChildVisible("icn_diamonds", false);
    }
    setupStatus();
    setupFromCachedEvent();
}

void EventInfo::setupBonus()
{
    if (event_.bonusCash < 1) {
        for (const char* hidden : {"txt_bonus_num", "txt_bonus_title", "icn_bonus"})
            setChildVisible(hidden, false);
        return;
    }
    setLabelText("txt_bonus_title", localized("plus"));
    setLabelText("txt_bonus_num", std::to_string(event_.bonusCash));
    // With an active boost the amount written above stands at full opacity. Otherwise the three
    // elements are dimmed and the amount gives way to the text for an inactive bonus.
    if (hud().isUserBuffActive())
        return;
    for (const char* dimmed : {"txt_bonus_title", "txt_bonus_num", "icn_bonus"}) {
        if (Node* node = findOptional(dimmed))
            node->setOpacity(kInactiveBonusOpacity);
    }
    setLabelText("txt_bonus_num", localized("bonus_inactive_text"));
    // Still hidden: the boost is sold from the store.
    if (auto* button = findButton("btn_bonus"))
        button->setEnabled(true);
}

// The state comes from the page, so without one the label keeps the layout's text. The dates come
// from the section's own copy of the event and are measured against the server's clock.
void EventInfo::setupStatus()
{
    const EventPage* owner = page();
    if (!owner || !hasPlacedElement("txt_status"))
        return;
    if (event_.eventType == "instant") {
        setChildVisible("txt_status", false);
        return;
    }
    const std::int64_t now = lastReplyTime();
    switch (owner->getState()) {
    case EventPage::State::ComingSoon:
        // With a start at 5000 and a server time of 1400, the label gives the duration of 3600
        // seconds.
        setLabelText("txt_status",
                     localized("localization_available_in") + " " + duration(event_.entryStartDate - now));
        break;
    case EventPage::State::Open:
        // An end date of 0 means that there is no deadline to count down to, so the label is
        // hidden.
        if (event_.entryEndDate != 0)
            setLabelText("txt_status",
                         localized("localization_results_for") + " " + duration(event_.entryEndDate - now));
        else
            setChildVisible("txt_status", false);
        break;
    case EventPage::State::Voting:
        setLabelText("txt_status", localized("localization_vote_ends") + " " + duration(event_.votingEndDate - now));
        break;
    case EventPage::State::Ended:
        setLabelText("txt_status", localized("event_ended"));
        break;
    case EventPage::State::Nothing:
        break;
    }
}

// Everything here depends on the event being cached. If it is not, the method returns early and
// the tags, both buttons, the reward and the stars stay as the layout has them.
void EventInfo::setupFromCachedEvent()
{
    const EventPage* owner = page();
    const std::int64_t eventId = owner ? owner->getEventId() : event_.id;
    const auto cached = copyModel<EventDataObject>(eventId);
    if (!cached)
        return;
    if (cached->social != 2)
        setChildVisible("tag_social", false);
    // Without a page the text is empty, which hides both tags.
    setupTag(owner ? owner->getTagText() : std::string());
    setChildVisible("txt_season_title", !cached->collection.empty());
    setLabelText("txt_season_year", StringUtil::format("%d", cached->year));
    setChildVisible("txt_season_year", cached->year != 0);

    // The sign-up button and the link button get their handlers only when the page offers a
    // sign-up or a link; otherwise they are hidden and disabled, as they are without a page.
    if (owner && owner->getSignUpFlag() != 0) {
        setLabelText("btn_signup", localized("sign_up"));
        onTap("btn_signup", &EventInfo::activateEmailSignup);
    } else {
        setVisibleAndEnabled("btn_signup", false);
    }
    if (owner && !owner->getLinkUrl().empty())
        onTap("btn_link", &EventInfo::activateWebpageBtn);
    else
        setVisibleAndEnabled("btn_link", false);

    setLabelText("txt_reward_prize_sub",
                 localized("receive_a_look_rating_of") + " " + StringUtil::convert(cached->lookRatingPrizeThreshold));
    // The threshold above comes from the cached event, but the prize garment comes from the
    // section's own copy.
    setupReward();
    if (!owner || owner->getState() != EventPage::State::Voting)
        showJudgingAlert(false);
    setStarRating(cached->lookRatingPrizeThreshold);
}

// The length is measured in bytes, not characters: "Coming Soon" has 11 and goes in the short tag,
// while an accented letter takes two or more in UTF-8 and can push a text of 11 letters into the
// long one.
void EventInfo::setupTag(const std::string& tagText)
{
    if (!StringUtil::isPresent(tagText)) {
        setChildVisible("tag_1", false);
        setChildVisible("tag_2", false);
    } else if (tagText.size() <= kShortTagBytes) {
        setLabelText("tag_1.txt", tagText);
        setChildVisible("tag.tag_2", false);
    } else {
        setLabelText("tag_2.txt", tagText);
        setChildVisible("tag.tag_1", false);
    }
}

void EventInfo::setupReward()
{
    const auto garmentId = StringUtil::convert<int>(event_.getPrizeItem());
    Node* holder = findOptional("img_prize");
    // A garment that the catalogue does not know can't be drawn, so the whole prize area is
    // hidden.
    if (!holder || !readGarments(garmentId)) {
        setChildVisible("prize", false);
        return;
    }
    auto* tile = createLayout<GarmentIconLayout>(
        garmentId, GarmentTileOptions{.buildIconFromAssets = true, .btnSwallowTouches = true});
    // Scaled down to the frame, on its lower left corner.
    const engine::Size frame = holder->getContentSize();
    const engine::Size size = tile->getContentSize();
    // The smaller ratio makes the tile fit both ways, and the 1 keeps a small tile from being
    // enlarged. A 200 by 200 tile in a 100 by 80 frame gets min(1, 0.5, 0.4) = 0.4. The test on
    // the size prevents a division by zero.
    if (size.width > 0 && size.height > 0)
        tile->setScale(std::min({1.0f, frame.width / size.width, frame.height / size.height}));
    tile->setAnchorPoint({0, 0});
    tile->setPosition({0, 0});
    holder->addChild(tile);
}

// Can only hide the alert: with true it does nothing, and the alert stays as the layout has it.
void EventInfo::showJudgingAlert(bool show)
{
    if (!show)
        setChildVisible("feature.alert", false);
}

void EventInfo::setStarRating(float rating)
{
    Node* holder = findOptional("rating");
    if (!holder)
        return;
    RatingLayout::addStill(*holder, rating, kStarsScale);
}

void EventInfo::activateBonusPopup(Node*)
{
    pushCurrencyPurchase(kReplacePrevious);
}

void EventInfo::activateEmailSignup(Node*)
{
    auto signUp = engine::make<SignUpPopupSceneData>();
    signUp->mode = SignUpPopupSceneData::Mode::Newsletter;
    // Falls back on the section's own event when it stands on no page.
    signUp->eventId = page() ? page()->getEventId() : event_.id;
    sceneStack().pushPopup("SignUpPopupScene", "signup", signUp, kReplacePrevious);
}

void EventInfo::activateWebpageBtn(Node*)
{
    // The link is read from the page at the moment of the tap, and a tap without a page does
    // nothing.
    if (const EventPage* owner = page())
        loadUrlInWebView(owner->getLinkUrl(), localized("website"), false);
}

} // namespace velloquin
