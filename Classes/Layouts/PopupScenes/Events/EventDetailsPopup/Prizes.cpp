// What the event pays: the rewards for entering, the prizes by rating in the newer and the older rows, and on a
// submission the look's bonuses with the unworn garments that would raise them.

#include "Avatar/GarmentIcon.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Events/EventCardRules.h"
#include "Layouts/Events/RequirementItem.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopup/EventDetailsPopup.h"
#include "Layouts/PopupScenes/Shop/ModalItemPopupData.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/RatingLayout.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cmath>

namespace velloquin {

using engine::Node;

namespace {

/// The rating whose prizes are those of the very best looks.
constexpr float kTopLookRating = 5.8f;
// Compared with the prize's rating, not its amount: a diamond prize at 4.5 gets the "img_diamond"
// picture however large it is, one at exactly 5 gets "img_diamonds".
constexpr float kManyDiamondsRating = 5;

/// Puts a garment's icon in the middle of a frame.
void addIcon(Node* frame, std::int32_t garmentId)
{
    // Callers pass the result of findOptional straight in, so a layout without the frame simply
    // gets no icon.
    if (!frame)
        return;
    const auto icon = engine::make<GarmentIcon>(garmentId);
    icon->setBox(frame->getContentSize());
    icon->setPosition(frame->getContentSize().center());
    frame->addChild(icon);
}

// Falls back to a single space, not an empty string, when the garment's brand cannot be read.
std::string brandName(std::int32_t garmentId)
{
    const auto brand = readModel<BrandDataObject>(garmentValue(garmentId, &GarmentDataManager::getBrandId));
    return brand ? brand->name : " ";
}

std::string seasonText(std::int32_t garmentId)
{
    return HudTopLayout::getFontSymbol("season") + " " + garmentValue(garmentId, &GarmentDataManager::getCollection) +
           " " + std::to_string(garmentValue(garmentId, &GarmentDataManager::getYear));
}

// The two trailing spaces matter in the older row, where seasonText is appended directly to this
// result.
std::string diamondsText(std::int64_t amount)
{
    return HudTopLayout::getFontSymbol("diamond") + " " + std::to_string(amount) + "  ";
}

// Shows one decimal, so a rating of 5.84 reads as 5.8.
std::string ratingLine(float rating)
{
    return StringUtil::format("%s %.1f %s", HudTopLayout::getFontSymbol("star_full"), rating,
                              localized("rating_to_win_prize"));
}

// Fits the stars into the row's placeholder without distorting them by taking the smaller of the
// two ratios: stars of 100 by 20 in a holder of 150 by 50 give min(1.5, 2.5), a scale of 1.5. A
// row without the placeholder goes without stars.
void addStars(PlacableLayout& row, float rating)
{
    Node* holder = row.findOptional("rating_placeholder");
    if (!holder)
        return;
    auto* stars = createLayout<RatingLayout>();
    stars->setAnchorPoint({0, 0});
    const engine::Size size = stars->getContentSize();
    // Guards the divisions below; a layout that reports no size keeps its own scale.
    if (size.width > 0 && size.height > 0)
        stars->setScale(
            std::min(holder->getContentSize().width / size.width, holder->getContentSize().height / size.height));
    stars->setStars(rating, false, 0.5f);
    holder->addChild(stars);
}

} // namespace

void EventDetailsPopup::addItem(const std::string& text, bool withMeter, const std::string& valueText, float fraction)
{
    PlacableLayout* row = createAndParseLayout("event_details_item");
    showRequirementItem(*row, text, withMeter, valueText, fraction);
    addRow(row, true);
}

// Lists what entering itself pays, as opposed to the prizes by rating. The section is left out
// when there is nothing to pay, and also once an ordinary event has been entered; a tour keeps
// showing it after entry.
void EventDetailsPopup::addRewards()
{
    const auto event = this->event();
    if (!event)
        return;
    const std::int32_t cash = event->getPrizeCash();
    const std::int32_t diamonds = event->getPrizeDiamonds();
    // A reference into the local copy of the event, so it is valid only as long as `event` above
    // is in scope.
    const std::vector<std::int32_t>& garments = event->entryPrize.garments;
    const bool enteredNotTour = event->status == "entered" && !isTour(*event);
    if ((cash == 0 && diamonds == 0 && garments.empty()) || enteredNotTour)
        return;
    addEventDetailsTitle2("event_rewards");
    const auto addInfo = [this](std::int32_t amount, const char* key, const char* glyph) {
        PlacableLayout* row = createAndParseLayout("event_details_info");
        row->setText("txt_title", std::to_string(amount) + " " + localized(key), Fit::Shrink);
        row->setGlyph("txt_icn", glyph);
        addRow(row);
    };
    if (cash != 0)
        addInfo(cash, "cash", "cash");
    if (diamonds != 0)
        addInfo(diamonds, "diamonds", "diamond");
    // Off unless setShowGarmentEntryPrizes was called, so by default only cash and diamonds get
    // rows here.
    if (getShowGarmentEntryPrizes()) {
        for (const std::int32_t garmentId : garments)
            addGarmentModuleNewLayout(garmentId);
    }
}

// Walks the flattened prize table once and adds one row for each entry that pays something. In the
// newer layout a rating header goes in whenever the rating differs from the entry before, so
// entries of one rating must stand next to each other: 5.8, 5.8, 4.0 gives two headers, while 5.8,
// 4.0, 5.8 would give three.
void EventDetailsPopup::addAllEventPrizeModules()
{
    const auto event = this->event();
    if (!event || !readModel<GameDataObject>())
        return;
    // Starting at 0 means that a first entry with rating 0 gets no header.
    float lastRating = 0;
    int garments = 0;
    int diamonds = 0;
    for (const event_card::PrizeEntry& prize : event_card::flattenPrizes(event->scorePrizes)) {
        // An exact float comparison: entries share a header only if their ratings are identical,
        // even though the header's own test for the top look works to the hundredth.
        if (getUseNewPrizeLayout() && prize.rating != lastRating)
            addScoringHeader(prize.rating);
        lastRating = prize.rating;
        const bool newLayout = getUseNewPrizeLayout();
        // The garment is tested first, so an entry that carried both a garment and diamonds would
        // show only the garment.
        if (prize.garmentId != 0) {
            // Garments and diamonds are numbered separately, from 1, and the count runs on across
            // ratings. The older row uses the diamond number to choose its picture.
            ++garments;
            newLayout ? addEventPrizeModule(prize.rating, prize.garmentId, 0, garments)
                      : addEventPrizeModuleOldLayout(prize.rating, prize.garmentId, 0, garments);
        } else if (prize.diamonds != 0) {
            ++diamonds;
            newLayout ? addEventPrizeModule(prize.rating, 0, prize.diamonds, diamonds)
                      : addEventPrizeModuleOldLayout(prize.rating, 0, prize.diamonds, diamonds);
        }
    }
}

void EventDetailsPopup::addScoringHeader(float rating)
{
    PlacableLayout* header = createAndParseLayout("event_details_section_header");
    // The table's thresholds are floats from the server, so the top one is recognised to the hundredth.
    const bool topLook = std::lround(rating * 100) == std::lround(kTopLookRating * 100);
    // With both sides rounded to hundredths, 5.804 becomes 580 and counts as the top look, while
    // 5.79 becomes 579 and shows its number instead.
    header->setText("txt_title",
                    topLook ? localized("top_look_prizes")
                            : StringUtil::convert(rating, 2) + " " + localized("refine_filters_prizes"),
                    Fit::Shrink);
    header->setText("txt_sub", StringUtil::getStarStringForRating(rating), Fit::Shrink);
    addRow(header);
}

// Garments are passed on to the row that entry rewards use too, which shows no rating, as the
// header above already gives it. Only diamonds are built here. The last parameter is unnamed
// because this row looks the same at any position; it keeps the signature in step with the older
// layout's method.
void EventDetailsPopup::addEventPrizeModule(float rating, int garmentId, int diamonds, int)
{
    if (garmentId != 0) {
        addGarmentModuleNewLayout(garmentId);
        return;
    }
    PlacableLayout* row = createAndParseLayout("event_details_prize_item_2");
    const bool phone = DeviceInfo::isDevicePhone();
    row->setText("txt_price", diamondsText(diamonds), Fit::Shrink);
    // The phone layout names its text fields differently, here and in the garment row, so the
    // names must change together with the layouts.
    row->setLocalizedText(phone ? "txt_subtitle" : "txt_item", "diamond_reward", Fit::Shrink);
    if (Node* frame = row->findOptional("img")) {
        PlacableLayout* picture = createAndParseLayout(rating >= kManyDiamondsRating ? "img_diamonds" : "img_diamond");
        const float height = picture->getContentSize().height;
        // Scaled by height alone: a picture 160 high in a frame 80 high gets 0.5. One without a
        // height keeps its own scale, which avoids dividing by zero.
        if (height > 0)
            picture->setScale(frame->getContentSize().height / height);
        picture->setAnchorPoint({0, 1});
        // The vertical position comes to 0 on phones and to the frame's full height elsewhere: for
        // a frame 80 high, 80 - 80 or 80 - 0.
        picture->setPosition({0, frame->getContentSize().height - (phone ? frame->getContentSize().height : 0)});
        frame->addChild(picture);
    }
    row->onTap("btn", TapHandler(this, &EventDetailsPopup::onActivateDiamonds));
    addRow(row);
}

// Shared by the entry rewards and the prizes by rating. An id of 0, or a garment that cannot be
// read, adds no row.
void EventDetailsPopup::addGarmentModuleNewLayout(std::int64_t garmentId)
{
    const auto id = static_cast<std::int32_t>(garmentId);
    if (id == 0 || !readGarments(id))
        return;
    PlacableLayout* row = createAndParseLayout("event_details_prize_item_1");
    const bool phone = DeviceInfo::isDevicePhone();
    addIcon(row->findOptional("img"), id);
    // The tag carries the garment id to onActivateGarment, which has no other way to tell which
    // row was tapped.
    if (PlacableSprite* button = row->onSwallowedTap("btn", {this, &EventDetailsPopup::onActivateGarment}))
        button->setTag(id);
    row->setText(phone ? "txt_title" : "txt_brand", brandName(id), Fit::Shrink);
    row->setText(phone ? "txt_subtitle" : "txt_item", garmentValue(id, &GarmentDataManager::getName), Fit::Shrink);
    row->setText("txt_season", seasonText(id), Fit::Shrink);
    row->setText("txt_price", diamondsText(garmentValue(id, &GarmentDataManager::getPrice)), Fit::Shrink);
    addRow(row);
}

// One layout serves both kinds of prize, so each branch has to hide the parts belonging to the
// other. A part added to "event_details_prize" needs the same treatment.
void EventDetailsPopup::addEventPrizeModuleOldLayout(float rating, int garmentId, int diamonds, int index)
{
    // Checked before the row is created. Diamond prizes come with id 0 and must get past this
    // test.
    if (garmentId != 0 && !readGarments(garmentId))
        return;
    PlacableLayout* row = createAndParseLayout("event_details_prize");
    if (garmentId != 0) {
        for (const char* hidden : {"diamonds_1", "diamonds_2", "info_2"})
            row->setChildVisible(hidden, false);
        addIcon(row->findOptional("garment"), garmentId);
        if (PlacableSprite* button = row->onSwallowedTap("btn", {this, &EventDetailsPopup::onActivateGarment}))
            button->setTag(garmentId);
        row->setText("info_1.txt_title", brandName(garmentId), Fit::Shrink);
        row->setText("info_1.txt_subtitle", garmentValue(garmentId, &GarmentDataManager::getName), Fit::Shrink);
        row->setText("txt_info",
                     diamondsText(garmentValue(garmentId, &GarmentDataManager::getPrice)) + seasonText(garmentId),
                     Fit::Shrink);
        row->setText("info_1.txt_rating", ratingLine(rating), Fit::Shrink);
        // The garment's rating has just been written inside "info_1", so the row's own rating
        // text, used for diamonds, is hidden.
        row->setChildVisible("txt_rating", false);
    } else {
        // The first diamond prize keeps "diamonds_1"; the second and later ones show "diamonds_2".
        row->setChildVisible(index == 1 ? "diamonds_2" : "diamonds_1", false);
        row->setChildVisible("garment", false);
        row->setChildVisible("info_1", false);
        row->setText("txt_rating", ratingLine(rating), Fit::Shrink);
        row->setText("info_2.txt_title", std::to_string(diamonds) + " " + localized("Diamonds"), Fit::Shrink);
        // Diamonds have no detail popup, so their row offers nothing to tap.
        row->setVisibleAndEnabled("btn", false);
    }
    addStars(*row, rating);
    addRow(row);
}

// The submission's bonuses

void EventDetailsPopup::addBonusAndPrizesContainer()
{
    // Adds the rows in display order: borrowed items, unworn bonus, season bonus, entry rewards
    // and, except for a tour, the prizes by rating. The bonus values are read from the card's data
    // as they stand and are not computed here.
    const auto event = this->event();
    EventDetailsPopupData* card = data();
    if (!event || !card)
        return;
    // The second season counts only when both its year and its collection are given; the label
    // then reads like "Spring / Summer items".
    const bool secondarySeason = event->secondaryYear > 0 && !event->secondaryCollection.empty();
    const std::string seasonLabel = (secondarySeason ? event->secondaryCollection + " / " : std::string()) +
                                    card->seasonName + " " + localized("items");

    addTitle("localization_bonus");
    // The field holds display text, so "none" is recognised by comparing with the translated word,
    // and both must come from the same language. An empty text adds no row at all.
    if (card->borrowedItemText == localized("localization_none"))
        addItem(localized("localization_no_item_borrowed"), false, "", 0);
    else if (!card->borrowedItemText.empty())
        addItem(card->borrowedItemText, false, "", 0);

    const float unwornCap = card->unwornBonusCap;
    const float unworn = card->unwornBonus;
    // Below the cap the player may be told how to raise the bonus; at the cap the row just reports
    // it as full.
    if (unworn != unwornCap) {
        if (card->showBurnUnwornItem) {
            // The first number is all the garments in both lists, the second only the suggested
            // ones: 3 suggestions and 5 candidates give 8 and 3. calculateUnwornBonusGarments
            // fills these lists, and running it after this point would not update the row.
            const auto all = static_cast<int>(card->unwornSuggestions.size() + card->unwornCandidates.size());
            addItem(localized("burn_unrworn_garments", all, static_cast<int>(card->unwornSuggestions.size())), false,
                    "", 0);
        }
        // A partial bonus fills the meter in proportion, so 0.1 of a cap of 0.4 gives 0.25. With
        // no bonus yet, an explanation without a meter takes its place.
        if (unworn != 0)
            addItem(localized("unworn_items"), true, event_card::bonusText(unworn),
                    unwornCap > 0 ? unworn / unwornCap : 0);
        else
            addItem(localized("unworn_desc_text"), false, "", 0);
    } else {
        // Cap over cap, which for a cap of 0 is no fraction at all: the meter stays empty then.
        addItem(localized("unworn_items"), true, event_card::capText(unwornCap), unwornCap > 0 ? 1.0f : 0.0f);
    }

    const float seasonCap = card->seasonBonusCap;
    const float season = card->seasonBonus;
    // A cap of 0 gives an empty meter instead of a division by zero.
    const float seasonFraction = seasonCap > 0 ? season / seasonCap : 0;
    // Tested before the zero case, so a bonus and cap that are both 0 show the cap row, not the
    // explanation below.
    if (season == seasonCap) {
        addItem(seasonLabel, true, event_card::capText(seasonCap, true), seasonFraction);
    } else if (season != 0) {
        addItem(seasonLabel, true, event_card::capText(season, true), seasonFraction);
    } else {
        const std::string seasonText =
            secondarySeason
                ? event->secondaryCollection + " " + std::to_string(event->secondaryYear) + " / " + card->seasonName
                : card->seasonName;
        // The main season's year is passed as a separate argument, whereas the second season's
        // year is already part of the text.
        addItem(localized("season_desc_text", seasonText, event->year), false, "", 0);
    }

    addRewards();
    if (!isTour(*event)) {
        addEventDetailsTitle2("prizes");
        addAllEventPrizeModules();
    }
}

// Works out which unworn garments to propose for the look and stores them in the card's data,
// replacing both lists. The look's comma-separated ids, such as "12,40", are parsed to numbers and
// handed to suggestUnworn with the closet's unworn garments, the bonus so far and its cap.
void EventDetailsPopup::calculateUnwornBonusGarments()
{
    EventDetailsPopupData* card = data();
    if (!card)
        return;
    std::vector<std::int64_t> look;
    for (const std::string& piece : StringUtil::split(card->lookGarmentIds, ","))
        look.push_back(StringUtil::convert<long long>(piece));
    std::vector<event_card::UnwornCandidate> unworn;
    {
        // The closet is held only inside this block, so the season checks run in a second pass
        // after it has been let go. Without a closet the method returns and both lists keep their
        // earlier contents.
        const auto closet = readModel<UserGarmentsDataObject>(HudTopLayout::getCachedUserID());
        if (!closet)
            return;
        for (const std::int32_t id : closet->unusedGarments)
            unworn.push_back({.garmentId = id, .price = garmentValue(id, &GarmentDataManager::getPrice)});
    }
    for (event_card::UnwornCandidate& garment : unworn)
        garment.inEventSeason = isGarmentInEventSeason(garment.garmentId);
    auto result =
        event_card::suggestUnworn(card->unwornBonusFactor, card->unwornBonusCap, card->unwornBonus, unworn, look);
    card->unwornSuggestions = std::move(result.suggestions);
    card->unwornCandidates = std::move(result.candidates);
}

// Taps on prizes

void EventDetailsPopup::onActivateGarment(Node* sender)
{
    // Taps are ignored while the dressing scene is leaving for voting, and on cards whose data
    // turns garment taps off. Missing data does not block the tap.
    if (isLeaving || !sender || (data() && data()->garmentsNotClickable))
        return;
    const auto event = this->event();
    if (!event)
        return;
    // The tag is the garment id set when the row was built. Any status other than "completed"
    // opens the garment as a prize.
    openGarmentPopup(sender->getTag(), event->status != "completed");
}

void EventDetailsPopup::openGarmentPopup(std::int32_t garmentId, bool asPrize)
{
    auto item = engine::make<ModalItemPopupData>();
    item->setId(garmentId);
    // The garment is shown as the prize of an event that still runs, as the prize lists, a result's prize row and the
    // series show theirs: a reward is won there, not bought. Once the event is over, a reward that the shop sells may
    // be bought from its card.
    item->fromPrize = asPrize;
    sceneStack().setCurrentPopupExitTransitionFunc({});
    sceneStack().pushPopup("ModalItemPopupScene", "modal_item", item, {.hidePrevious = true});
}

void EventDetailsPopup::onActivateDiamonds(Node* sender)
{
    // There is nothing to open for diamonds, so the tap only returns the button to its normal
    // look. The cast also covers a null sender or one of another type, which is ignored.
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->showNormalState();
}

} // namespace velloquin
