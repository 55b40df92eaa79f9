/*
 * Turns a server reply into the player's state and reports what it changed. init() works in a
 * fixed order: compare the reply with the held values, let the field table overwrite them, apply
 * the rules the table can't express, update the login flow and crash log keys, then notify
 * observers and queue dispatchEvents(). That queued step takes the cache's read lock to look at
 * the clan and may retire a tip. The destructor removes queued work for this object.
 * getValueByName() is a separate path that reads single fields as text.
 */
#include "Data/Models/User/UserDataObject.h"

#include "Data/DataHost.h"
#include "Data/Models/ModelField.h"
#include "Data/Models/ModelsCache.h"
#include "Network/WorkQueue.h"
#include "Platform/Preferences.h"
#include "Platform/Services/CrashReports.h"

#include <utility>

namespace velloquin {

namespace {

UserDataObject::buttonOrdering readButton(const GameJSONValue& json)
{
    return {.type = json["type"].GetString(),
            .text = json["text"].GetString(),
            .link = json["link"].GetString(),
            .isSurvey = json["isSurvey"].GetBool(),
            .flag = json["flag"].GetBool(),
            .diamonds = json["diamonds"].GetInt()};
}

/// The sale comes as several objects; of a key that occurs twice, the last counts.
UserDataObject::saleDataStruct readSale(const GameJSONValue& parts)
{
    // Without an array the result is a default sale, with zero times and empty strings.
    if (!parts.IsArray())
        return {};
    // For example, the parts {"diamonds": 5, "title": "A"} and {"diamonds": 9} merge to diamonds 9
    // and title "A".
    std::map<std::string, GameJSONValue> merged;
    for (const GameJSONValue& part : parts.elements()) {
        for (const auto& [name, value] : part.members())
            merged[name] = value;
    }
    return {.timeStarted = merged["time_started"].GetInt(),
            .timeEnding = merged["time_ending"].GetInt(),
            .diamonds = merged["diamonds"].GetInt(),
            .originalProductId = merged["original_product_id"].GetString(),
            .newProductId = merged["new_product_id"].GetString(),
            .title = merged["title"].GetString(),
            .subTitle = merged["sub_title"].GetString(),
            .saleBody = merged["sale_body"].GetString(),
            .imgBgUrl = merged["img_bg_url"].GetString()};
}

void chooseLoginFlow(const std::string& tutorialType)
{
    DataHost& host = DataHost::current();
    // Only the exact text "install_game" selects the old flow; any other type, an empty one too,
    // switches it off. The choice goes into the preferences as well as the host.
    host.setUseOldLoginFlow(tutorialType == "install_game");
    setPrefsBool("useOldLoginFlow", host.getUseOldLoginFlow());
}

} // namespace

std::span<const ModelField> UserDataObject::fields() const
{
    // level_up_rewards, current_nuf_step, language, feature_launch_story_id, button_ordering_list
    // and sale_data are not in this table: readFieldsWithOwnRules() handles them, so adding one
    // here would apply a second rule to it.
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"type_id", &Self::typeId},
        {"user_name", &Self::userName},
        {"profile_url", &Self::profileUrl},
        {"profile_version", &Self::profileVersion},
        {"cash", &Self::cash},
        {"diamonds", &Self::diamonds},
        {"tickets", &Self::tickets},
        {"ticket_cap", &Self::ticketCap},
        {"ticket_capped", &Self::ticketCapped},
        {"hair_accessory_credits", &Self::hairAccessoryCredits},
        {"closet_value", &Self::closetValue},
        {"closet_level", &Self::closetLevel},
        {"current_tier", &Self::currentTier},
        {"style_rating", &Self::styleRating, When::Present},
        {"style_stars", &Self::styleStars, When::Present},
        {"career_stars", &Self::careerStars, When::Present},
        {"multiple_persons_enabled", &Self::multiplePersonsEnabled, When::Present},
        {"visited_screen", &Self::visitedScreen},
        {"isw", &Self::isw},
        {"nuf_completed", &Self::nufCompleted},
        {"us_nuf_completed", &Self::usNufCompleted},
        {"us_nuf_state", &Self::usNufState},
        {"new_nuf_state", &Self::newNufState},
        {"current_nu_version", &Self::currentNuVersion, When::Present},
        {"nuf_pack", &Self::nufPack},
        {"pack_left", &Self::packLeft, Via::Int64},
        {"install_link_event", &Self::installLinkEvent, Via::Text},
        {"install_time", &Self::installTime},
        {"wallet_buff_expire_ts", &Self::walletBuffExpireTs, When::Present, Via::Int64},
        {"buff_1_expiration", &Self::buff1Expiration, Via::Int64},
        {"ticket_buff", &Self::ticketBuff},
        {"video_eligible", &Self::videoEligible},
        {"video_upsell", &Self::videoUpsell},
        {"fyber_upsell", &Self::fyberUpsell},
        {"video_view_count", &Self::videoViewCount},
        {"video_order", &Self::videoOrder, When::ArrayOrEmpty},
        {"get_more_cash_promo_button_text", &Self::getMoreCashPromoButtonText, When::Present},
        {"get_more_cash_promo_button_link", &Self::getMoreCashPromoButtonLink, When::Present},
        {"earn_promo_title", &Self::earnPromoTitle},
        {"earn_promo_subtitle", &Self::earnPromoSubtitle},
        {"earn_promo_bg", &Self::earnPromoBg},
        {"earn_promo_button_text", &Self::earnPromoButtonText},
        {"earn_promo_button_link", &Self::earnPromoButtonLink},
        {"earn_promo_image_version", &Self::earnPromoImageVersion},
        {"hud_message", &Self::hudMessage},
        {"show_popup_index", &Self::showPopupIndex},
        {"clan_id", &Self::clanId, Via::Int64},
        {"pending_clan_id", &Self::pendingClanId, Via::Int64},
        {"clan_joined_ts", &Self::clanJoinedTs, Via::Int64},
        {"actual_clan_joined_ts", &Self::actualClanJoinedTs, When::Present},
        {"fh_boost_expires", &Self::fhBoostExpires, Via::Int64},
        {"probationary", &Self::probationary, When::Present},
        {"probationary_free_join_used", &Self::probationaryFreeJoinUsed, When::Present},
        {"has_fh_boost_free_join", &Self::hasFhBoostFreeJoin, When::Present},
        {"clan_borrow_count", &Self::clanBorrowCount, When::Present},
        {"clan_borrow_off_cooldown_time", &Self::clanBorrowOffCooldownTime, When::Present, Via::Int64},
        {"frenzy_collected_time", &Self::frenzyCollectedTime, Via::Int64},
        {"last_active_frenzy", &Self::lastActiveFrenzy, Via::Int64},
        {"current_user_frenzy_board_id", &Self::currentUserFrenzyBoardId, Via::Int64},
        {"current_frenzy_board_id", &Self::currentFrenzyBoardId, Via::Int64},
        {"require_facebook_reauth", &Self::requireFacebookReauth, When::Present},
        {"previous_makeup", &Self::previousMakeup, When::ArrayOrEmpty},
        {"previous_hair", &Self::previousHair, When::ArrayOrEmpty, Via::Int64},
        {"tags", &Self::tags, When::ArrayOrEmpty},
        {"is_classic_ui", &Self::isClassicUi},
        {"is_classic_layout", &Self::isClassicLayout},
        {"is_classic_style", &Self::isClassicStyle},
        {"style_screen_version", &Self::styleScreenVersion},
    };
    return kFields;
}

void UserDataObject::init(const GameJSONValue& json, bool isNew)
{
    // Must precede the base init, which overwrites the held values the comparison needs. A new
    // model has only defaults, so it reports no changes.
    const std::vector<UpdatedProperty> changes = isNew ? std::vector<UpdatedProperty>() : findChanges(json);
    DataObject::init(json, isNew);
    readFieldsWithOwnRules(json);

    // A reply without the key leaves the current login flow as it is.
    if (json.HasMember("tutorial_type"))
        chooseLoginFlow(json["tutorial_type"].GetString());
    // Follows chooseLoginFlow(), as it logs the flag set there.
    reportToCrashLog();

    // Called after the fields are filled, so an observer that reads this object finds the new
    // values; the list may be empty.
    notifyObservers(kindName.c_str(), static_cast<std::int32_t>(id), changes);
    postWork(this, "user_data_object_dispatch_events", &UserDataObject::dispatchEvents);
}

UserDataObject::~UserDataObject()
{
    WorkQueue::getInstance()->removeWorkers(this);
}

std::vector<UpdatedProperty> UserDataObject::findChanges(const GameJSONValue& json) const
{
    std::vector<UpdatedProperty> changes;
    for (const GameJSONMember& member : json.members()) {
        if (!isObservableProperty(member.name))
            continue;

        // Adds an entry when the name matches and the value differs: cash held at 100 and arriving
        // as 150 gives one entry, arriving as 100 none. The arguments are evaluated before the
        // name is tested, so the value of each observable member goes through GetInt(),
        // GetFloat(), GetString() and GetInt64(), whatever its type.
        const auto compare = [&](const char* property, const auto& held, const auto& arrived) {
            if (member.name == property && held != arrived)
                changes.push_back(UpdatedProperty::of(member.name, held, arrived));
        };
        const GameJSONValue& value = member.value;
        compare(PROPERTY_CASH, cash, value.GetInt());
        compare(PROPERTY_DIAMONDS, diamonds, value.GetInt());
        compare(PROPERTY_TOKENS, hairAccessoryCredits, value.GetInt());
        compare(PROPERTY_TICKETS, tickets, value.GetInt());
        compare(PROPERTY_CLOSET_VALUE, closetValue, value.GetInt());
        compare(PROPERTY_CLOSET_LEVEL, closetLevel, value.GetInt());
        compare(PROPERTY_STYLE_STARS, styleStars, value.GetFloat());
        compare(PROPERTY_PROFILE_URL, profileUrl, value.GetString());
        compare(PROPERTY_USERNAME, userName, value.GetString());
        compare(PROPERTY_FH_BOOST_TS, fhBoostExpires, static_cast<std::int32_t>(value.GetInt64()));
        compare(PROPERTY_CLAN, clanId, value.GetInt());
    }
    return changes;
}

void UserDataObject::readFieldsWithOwnRules(const GameJSONValue& json)
{
    // A missing key means true here, while for current_nuf_step below it means -1; both therefore
    // fall back on each reply rather than keep their old value.
    levelUpRewards = !json.HasMember("level_up_rewards") || json["level_up_rewards"].GetBool();
    currentNufStep = json.HasMember("current_nuf_step") ? json["current_nuf_step"].GetInt() : -1;
    // An empty text keeps the language held so far, "en" at first.
    if (std::string code = json["language"].GetString(); !code.empty())
        language = std::move(code);
    // -1 marks that no id has been taken yet; once another value is stored, later replies can't
    // replace it.
    if (featureLaunchStoryId == -1 && json.HasMember("feature_launch_story_id"))
        featureLaunchStoryId = static_cast<std::int32_t>(json["feature_launch_story_id"].GetInt64());

    // Emptied on each init, or a repeated reply would append the same buttons again. A reply
    // without the list leaves none.
    buttonOrderingList.clear();
    if (const GameJSONValue buttons = json["button_ordering_list"]; buttons.IsArray()) {
        for (const GameJSONValue& button : buttons.elements())
            buttonOrderingList.push_back(readButton(button));
    }
    // Replaced as a whole, so a reply without a sale array resets the last sale.
    saleData = readSale(json["sale_data"]);
}

void UserDataObject::reportToCrashLog() const
{
    // Counted up before use, so the first tag is stored under user_tag_1.
    int position = 0;
    for (const std::string& tag : tags)
        setCrashlyticsKeyAndValue("user_tag_" + std::to_string(++position), tag);

    setCrashlyticsKeyAndValue("is_classic_ui", std::to_string(isClassicUi));
    setCrashlyticsKeyAndValue("is_classic_layout", std::to_string(isClassicLayout));
    setCrashlyticsKeyAndValue("is_classic_style", std::to_string(isClassicStyle));
    setCrashlyticsKeyAndValue("style_screen_version", std::to_string(styleScreenVersion));
    setCrashlyticsKeyAndValue("useOldLoginFlow", std::to_string(DataHost::current().getUseOldLoginFlow()));
}

void UserDataObject::dispatchEvents()
{
    // clanId is read only if the lock was obtained, as the left side is tested first. The lock
    // lives no longer than this if statement, so the host calls below run without it.
    if (const ModelsCacheReadLock lock; !lock.isLocked() || clanId <= 0)
        return;

    const std::string tag = "clan_new_tag";
    DataHost& host = DataHost::current();
    // Applies just to a tip that is due and not yet seen; marking it as seen makes the next init
    // skip this block.
    if (host.getShouldSeeTipMini(tag) && !host.getHasSeenTipMini(tag)) {
        host.setHasSeenTipMini(tag, true);
        host.clearTipByTag(tag);
    }
}

std::string UserDataObject::getValueByName(std::string_view name) const
{
    // Left the name callers use, right the JSON key: "closetValue" leads to "closet_value", while
    // asking for "closet_value" itself yields the error text.
    constexpr std::pair<std::string_view, std::string_view> kKeysByName[] = {
        {"id", "id"},
        {"cash", "cash"},
        {"tickets", "tickets"},
        {"ticketCap", "ticket_cap"},
        {"closetValue", "closet_value"},
        {"closetLevel", "closet_level"},
        {"diamonds", "diamonds"},
        {"hair_accessory_credits", "hair_accessory_credits"},
        {"userName", "user_name"},
        {"usNufState", "us_nuf_state"},
        {"profileURL", "profile_url"},
        {"clanID", "clan_id"},
    };

    if (name.empty())
        return {};
    const std::string_view key = valueNamed(kKeysByName, name, {});
    // The qualifier matters: an unqualified call would come back to this method, without end for
    // names such as "cash" that map to themselves.
    return key.empty() ? "ERROR! Invalid User Parameter" : DataObject::getValueByName(key);
}

} // namespace velloquin
