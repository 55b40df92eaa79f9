/*
 * Reads an event and answers questions about its prizes and restrictions. init() runs the large
 * key table first, then the parts with rules of their own: social mode, user count, stories,
 * prizes, filters and garment restrictions. Entry prizes are kept twice, as numbers and as a text
 * map, and the getters prefer the map. Since an event can be read again in place, some fields keep
 * their earlier value when a key is missing, while others are replaced on each reading.
 */
#include "Data/Models/Events/EventDataObject.h"

#include "Data/Models/ModelField.h"
#include "Utilities/StringUtil.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace velloquin {

namespace {

// Looked up by exact equality among float keys. That works because 4 has an exact float form, so
// "4" and "4.0" both match.
constexpr float kPrizeItemRating = 4;
constexpr std::int32_t kHighestSocialMode = 2;

// The fallback applies when the kind is missing from the map. A kind that is present counts as it
// stands, even if its amount is 0.
std::int32_t amountOr(const TextMap& prizes, const std::string& kind, std::int32_t fallback)
{
    const auto found = prizes.find(kind);
    return found == prizes.end() ? fallback : leadingInteger(found->second);
}

// Drops "0" and text that isPresent() rejects, so ["12", "0", "15"] gives "12" and "15". An empty
// result means that there is no prize of this kind.
std::vector<std::string> readPrizeValues(const GameJSONValue& list)
{
    std::vector<std::string> values;
    for (const GameJSONValue& element : list.elements()) {
        std::string value = element.GetString();
        if (StringUtil::isPresent(value) && value != "0")
            values.push_back(std::move(value));
    }
    return values;
}

} // namespace

std::span<const ModelField> EventDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id},
        {"$", &Self::kindName},
        {"event_type", &Self::eventType},
        {"event_que", &Self::eventQue},
        {"type_id", &Self::typeId},
        {"status", &Self::status},
        {"status_text", &Self::statusText},
        {"available", &Self::available},
        {"is_daily", &Self::isDaily},
        {"is_frenzy", &Self::isFrenzy},
        {"nuf_event_id", &Self::nufEventId},
        {"version", &Self::version},
        {"difficulty", &Self::difficulty},
        {"entry_start_date", &Self::entryStartDate},
        {"entry_end_date", &Self::entryEndDate},
        {"voting_start_date", &Self::votingStartDate},
        {"voting_end_date", &Self::votingEndDate},
        {"coming_soon_date", &Self::comingSoonDate},
        {"recurring_hours", &Self::recurringHours},
        {"recurring_offset_version", &Self::recurringOffsetVersion},
        {"ticket_cost", &Self::ticketCost},
        {"prize_tickets", &Self::prizeTickets},
        {"bonus_cash", &Self::bonusCash},
        {"look_rating_prize_threshold", &Self::lookRatingPrizeThreshold},
        {"look_rating_seed_threshold", &Self::lookRatingSeedThreshold},
        {"style_rating_eligible", &Self::styleRatingEligible},
        {"style_rating_max_gain", &Self::styleRatingMaxGain},
        {"is_entered", &Self::isEntered},
        {"entered_outfit", &Self::enteredOutfit, When::Present, Via::Double},
        {"stars", &Self::stars},
        {"previous_stars", &Self::previousStars},
        {"entered_user_count", &Self::enteredUserCount, When::Present},
        {"stars_needed_to_win", &Self::starsNeededToWin, When::Present},
        {"event_stars", &Self::eventStars, When::Present},
        {"stars_before", &Self::starsBefore, When::Present},
        {"hair_unlocked", &Self::hairUnlocked},
        {"makeup_unlocked", &Self::makeupUnlocked},
        {"collection", &Self::collection},
        {"year", &Self::year},
        {"secondary_collection", &Self::secondaryCollection},
        {"secondary_year", &Self::secondaryYear},
        {"rule_1", &Self::rule1},
        {"rule_2", &Self::rule2},
        {"rule_3", &Self::rule3},
        {"rule_4", &Self::rule4},
        {"rule_5", &Self::rule5},
        {"judge_criteria", &Self::judgeCriteria},
        {"voting_criteria", &Self::votingCriteria},
        {"min_closet_value", &Self::minClosetValue},
        {"person_id", &Self::personId},
        {"possible_person_ids", &Self::possiblePersonIds},
        {"face_id", &Self::faceId},
        {"skin_version", &Self::skinVersion},
        {"skins", &Self::skins},
        {"previous_modern_makeup", &Self::previousModernMakeup},
        {"can_burn_unworn", &Self::canBurnUnworn},
        {"garment_pack_id", &Self::garmentPackId, When::Present},
        {"garments", &Self::garments},
        {"initial_garments_list", &Self::initialGarmentsList},
        {"img_url", &Self::imgUrl},
        {"e", &Self::fullImgUrl},
        {"feed_img_url", &Self::feedImgUrl},
        {"post_submission_img_url", &Self::postSubmissionImgUrl},
        {"event_background_img_url", &Self::eventBackgroundImgUrl},
        {"event_foreground_img_url", &Self::eventForegroundImgUrl},
        {"event_foreground_img_mask_url", &Self::eventForegroundImgMaskUrl},
        {"brand_img_url", &Self::brandImgUrl},
        {"brand_link_url", &Self::brandLinkUrl},
        {"module_header_title", &Self::moduleHeaderTitle},
        {"module_header_text", &Self::moduleHeaderText},
        {"module_header_1", &Self::moduleHeader1},
        {"module_expansion_title", &Self::moduleExpansionTitle},
        {"module_expansion_text", &Self::moduleExpansionText},
        {"tag_label", &Self::tagLabel},
        {"sub_webpage_link", &Self::subWebpageLink},
        {"sub_webpage_link_button_text", &Self::subWebpageLinkButtonText},
        {"sub_webpage_link_2", &Self::subWebpageLink2},
        {"sub_webpage_link_button_text_2", &Self::subWebpageLinkButtonText2},
        {"sub_email_subscribe_name", &Self::subEmailSubscribeName},
        {"sub_email_subscribe_link", &Self::subEmailSubscribeLink},
        {"photo_credit_text", &Self::photoCreditText},
        {"photo_credit_url", &Self::photoCreditUrl},
        {"default_viral_facebook_post_text", &Self::defaultViralFacebookPostText},
        {"default_viral_email_post_text", &Self::defaultViralEmailPostText},
        {"default_viral_twitter_post_text", &Self::defaultViralTwitterPostText},
        {"default_viral_post_text", &Self::defaultViralPostText},
        {"default_viral_message_post_text", &Self::defaultViralMessagePostText},
    };
    return kFields;
}

void EventDataObject::init(const GameJSONValue& json, bool isNew)
{
    DataObject::init(json, isNew);
    // HasMember() keeps a missing key from passing for mode 0. A mode outside 0 to 2, such as 3,
    // leaves the earlier one in place.
    if (const std::int32_t mode = json["social"].GetInt();
        json.HasMember("social") && mode >= 0 && mode <= kHighestSocialMode)
        social = mode;
    // The count may arrive as a fraction and is rounded to the nearest whole number, halves away
    // from zero: 2.5 becomes 3. Without the key the earlier count stays.
    if (json.HasMember("needed_user_count"))
        neededUserCount = truncateToInt(std::round(json["needed_user_count"].GetDouble()));

    articleData = StoryElementDataObject::readList(json["article_data"]);
    // The list is replaced on each reading, but hasPromo, once true, stays true even if a later
    // reading brings no promo data.
    promoData = StoryElementDataObject::readList(json["promo_data"]);
    // Every element counts, also one that makes no story element.
    hasPromo = hasPromo || json["promo_data"].Size() > 0;

    // Depends on eventQue, so it has to come after the table has been read.
    readEntryPrizes(json["entry_prizes"]);
    readScorePrizes(json["score_prizes"]);
    // Without this key the earlier filters, texts, hidden flag and link all stay.
    if (json.HasMember("restriction_filters"))
        readRestrictionFilters(json["restriction_filters"]);
    garmentRestrictions = GarmentBitSet::readById(json["garment_restrictions"]);
}

void EventDataObject::readEntryPrizes(const GameJSONValue& prizes)
{
    // The numeric form, which later serves to repair the text map and as the getters' fallback.
    entryPrize = {prizes["cash"].GetInt(), prizes["diamonds"].GetInt(), splitIds(prizes["garments"].GetString())};
    entryPrizes = readTextMap(prizes);
    // For this queue the text map stays exactly as it was read, with no amounts filled in.
    if (eventQue == "fashion_fix")
        return;

    // Noted before the loop, because adding "cash" makes the map non-empty and "diamonds" would
    // then be passed over.
    const bool wasEmpty = entryPrizes.empty();
    for (const auto& [kind, amount] :
         {std::pair("cash", entryPrize.cash), std::pair("diamonds", entryPrize.diamonds)}) {
        // An empty map gets both kinds. Otherwise just a kind that is present with an amount of 0
        // or less is rewritten from the number: a map with nothing but "cash" at "500" stays as it
        // is and gains no "diamonds". Testing contains() first also keeps operator[] from adding a
        // missing kind.
        if (wasEmpty || (entryPrizes.contains(kind) && leadingInteger(entryPrizes[kind]) <= 0))
            entryPrizes[kind] = std::to_string(amount);
    }
}

void EventDataObject::readScorePrizes(const GameJSONValue& prizes)
{
    // Rows of an earlier reading must go, since the loop below adds or overwrites single entries
    // and would leave outdated ratings behind.
    scorePrizes.clear();
    for (const auto& [ratingText, kinds] : prizes.members()) {
        // Keys that spell the same number, such as "4" and "4.0", share one row. Text that does
        // not start with a number gives 0 and lands in the row for rating 0.
        const auto rating = static_cast<float>(std::strtod(ratingText.c_str(), nullptr));
        if (std::isnan(rating)) // It has no place in the table's order.
            continue;
        for (const auto& [kind, list] : kinds.members()) {
            // The row is created by the assignment, so a rating whose lists hold no usable value
            // gets no row. If two keys give the same rating, the later list of a kind replaces the
            // earlier one.
            if (auto values = readPrizeValues(list); !values.empty())
                scorePrizes[rating][kind] = std::move(values);
        }
    }
}

void EventDataObject::readRestrictionFilters(const GameJSONValue& filters)
{
    // The filter list alone starts afresh. The texts by id, the hidden flag and the link carry
    // over from the previous reading.
    restrictionFilters.clear();
    for (const GameJSONValue& filter : filters.elements()) {
        // These two belong to the event, so a hidden filter also hides those after it.
        if (filter.HasMember("hidden"))
            restrictionHidden = filter["hidden"].GetBool();
        // A filter without its own link leaves the last one in force, as with the flag above.
        if (filter.HasMember("url"))
            restrictionUrl = filter["url"].GetString();
        // Stored before the hidden check, so getFilterIDToText() also finds the text of a filter
        // that is not listed. A repeated id keeps its last text.
        restrictionTexts[filter["id"].GetInt()] = filter["text"].GetString();

        // Hiding takes both the flag and a link; with the flag alone the filter is still listed.
        // If the first of three filters sets both, the second sets neither and the third sets
        // "hidden" to false, just the third is listed.
        const bool isHidden = restrictionHidden && !restrictionUrl.empty();
        if (!isHidden && filter.Size() > 0)
            restrictionFilters.push_back(EventRestriction::read(filter));
    }
}

// Prefers the text map, so an amount sent as text such as "500" counts here. The number from
// entryPrize steps in when the map has no "cash".
std::int32_t EventDataObject::getPrizeCash() const
{
    return amountOr(entryPrizes, "cash", entryPrize.cash);
}

// Works like getPrizeCash(), so a map that names cash but no diamonds falls back to the numeric
// amount.
std::int32_t EventDataObject::getPrizeDiamonds() const
{
    return amountOr(entryPrizes, "diamonds", entryPrize.diamonds);
}

std::string EventDataObject::getPrizeItem() const
{
    // Uses find() because operator[] would insert a row and cannot be called in a const method.
    const auto prizes = scorePrizes.find(kPrizeItemRating);
    if (prizes == scorePrizes.end())
        return {};
    const auto items = prizes->second.find("garment");
    // Returns the first garment when several are listed. Empty text stands for a missing rating, a
    // missing kind or an empty list alike.
    return items == prizes->second.end() || items->second.empty() ? std::string() : items->second.front();
}

// Returns empty text for an unknown id, which the caller cannot tell from a filter whose text is
// empty.
std::string EventDataObject::getFilterIDToText(std::int32_t filterId) const
{
    const auto found = restrictionTexts.find(filterId);
    return found == restrictionTexts.end() ? std::string() : found->second;
}

} // namespace velloquin
