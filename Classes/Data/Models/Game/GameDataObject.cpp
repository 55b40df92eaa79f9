#include "Data/Models/Game/GameDataObject.h"

#include "Data/DataHost.h"
#include "Data/Models/ModelField.h"
#include "Engine/Files/FileUtils.h"
#include "Network/WorkQueue.h"
#include "Platform/AssetCache/FileManager.h"
#include "Platform/LocalizationManager.h"
#include "Utilities/SimpleFileIO.h"

namespace velloquin {

namespace {

/// Makes the downloaded texts known, and keeps them for the next launch.
void adoptTexts(const GameJSONValue& texts)
{
    for (const auto& [key, text] : texts.members())
        LocalizationManager::mgr.setString(key, text.GetString(), "", false);
    simple_file_io::writeFileAtomically(engine::fileUtils().getWritablePath() + "textmap.dat", texts.WriteToString());
}

} // namespace

std::span<const ModelField> GameDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"judge_cash_reward", &Self::judgeCashReward},
        {"judge_tickets_reward", &Self::judgeTicketsReward},
        {"allowance_tickets", &Self::allowanceTickets},
        {"allowance_cash", &Self::allowanceCash},
        {"allowance_interval", &Self::allowanceInterval},
        {"closet_level_bonus_flag", &Self::closetLevelBonusFlag},
        {"closet_level_bonus_amount", &Self::closetLevelBonusAmount},
        {"next_closet_offset", &Self::nextClosetOffset},
        {"bonus_ticket_cap", &Self::bonusTicketCap},
        {"diamonds_to_bonus_item", &Self::diamondsToBonusItem},
        {"new_items_bonus_divisor_constant", &Self::newItemsBonusDivisorConstant},
        {"new_items_bonus_cap", &Self::newItemsBonusCap, Via::Text},
        {"season_percent_bonus_cap", &Self::seasonPercentBonusCap, Via::Text},
        {"borrowed_new_items_bonus_cap", &Self::borrowedNewItemsBonusCap},
        {"borrowed_season_bonus_cap", &Self::borrowedSeasonBonusCap},
        {"is_new_garment_constant", &Self::isNewGarmentConstant},
        {"star_rating_1_0_max", &Self::starRating10Max},
        {"star_rating_1_5_max", &Self::starRating15Max},
        {"star_rating_2_0_max", &Self::starRating20Max},
        {"star_rating_2_5_max", &Self::starRating25Max},
        {"star_rating_3_0_max", &Self::starRating30Max},
        {"star_rating_3_5_max", &Self::starRating35Max},
        {"star_rating_4_0_max", &Self::starRating40Max},
        {"star_rating_4_5_max", &Self::starRating45Max},
        {"star_rating_5_0_max", &Self::starRating50Max},
        {"current_season", &Self::currentSeason},
        {"current_year", &Self::currentYear},
        {"transition_season", &Self::transitionSeason},
        {"transition_year", &Self::transitionYear},
        {"frenzy_anim_duration", &Self::frenzyAnimDuration},
        {"frenzy_anim_scale_duration", &Self::frenzyAnimScaleDuration},
        {"frenzy_anim_flip_duration", &Self::frenzyAnimFlipDuration},
        {"frenzy_anim_fade_duration", &Self::frenzyAnimFadeDuration},
        {"frenzy_anim_auto_close_duration", &Self::frenzyAnimAutoCloseDuration},
        {"mystery_piece_image", &Self::mysteryPieceImage},
        {"rally_story_id", &Self::rallyStoryId, Via::Int64},
        {"socail_features_enabled", &Self::socialFeaturesEnabled},
        {"socail_chat_connect_enabled", &Self::socialChatConnectEnabled},
        {"chat_server_host", &Self::chatServerHost},
        {"chat_server_port", &Self::chatServerPort},
        {"chat_character_limit", &Self::chatCharacterLimit},
        {"chat_history_max_messages", &Self::chatHistoryMaxMessages},
        {"clan_name_character_limit", &Self::clanNameCharacterLimit},
        {"clan_desc_character_limit", &Self::clanDescCharacterLimit},
        {"clan_name_in_leaderboards", &Self::clanNameInLeaderboards},
        {"advice_enabled", &Self::adviceEnabled},
        {"clan_closet_refresh_tap_count", &Self::clanClosetRefreshTapCount},
        {"clan_probationary_period", &Self::clanProbationaryPeriod},
        {"clan_borrow_daily_threshold", &Self::clanBorrowDailyThreshold},
        {"clan_borrow_off_cooldown_time", &Self::clanBorrowOffCooldownTime},
        {"fashion_house_img", &Self::fashionHouseImg},
        {"fashion_house_minimum_join_level", &Self::fashionHouseMinimumJoinLevel},
        {"fashion_house_minimum_create_level", &Self::fashionHouseMinimumCreateLevel},
        {"fashion_house_story_id", &Self::fashionHouseStoryId, Via::Int64},
        {"fh_boost_discount_percentage", &Self::fhBoostDiscountPercentage},
        {"fh_boost_duration_seconds", &Self::fhBoostDurationSeconds},
        {"api_connect_timeout", &Self::apiConnectTimeout},
        {"api_read_timeout", &Self::apiReadTimeout},
        {"memory_cap_percent", &Self::memoryCapPercent, Via::Text},
        {"inactivity_time_limit", &Self::inactivityTimeLimit, When::Present},
        {"isrendered_avatar_available", &Self::isrenderedAvatarAvailable, When::IsString},
        {"tour_flag", &Self::tourFlag, When::IsString},
        {"tucking_enabled", &Self::tuckingEnabled},
        {"unlock_hair_makeup_enabled", &Self::unlockHairMakeupEnabled},
        {"achievements_enabled", &Self::achievementsEnabled},
        {"garment_filter_count", &Self::garmentFilterCount},
        {"max_favorite_hair", &Self::maxFavoriteHair},
        {"max_favorite_makeup", &Self::maxFavoriteMakeup},
        {"max_favorite_modern_makeup", &Self::maxFavoriteModernMakeup},
        {"luxe_only_makeup_names", &Self::luxeOnlyMakeupNames},
        {"skin_version", &Self::skinVersion},
        {"results_filter_priority", &Self::resultsFilterPriority, When::IsArray},
        {"tour_event_duration", &Self::tourEventDuration},
        {"hud_message", &Self::hudMessage},
        {"one_time_offer_discount_percent", &Self::oneTimeOfferDiscountPercent, Via::Text},
        {"low_currency_threshold", &Self::lowCurrencyThreshold},
        {"low_currency_interval", &Self::lowCurrencyInterval, Via::Int64},
        {"low_currency_text", &Self::lowCurrencyText},
        {"out_of_cash_url", &Self::outOfCashUrl},
        {"out_of_diamonds_url", &Self::outOfDiamondsUrl},
        {"event_submit_tick_url", &Self::eventSubmitTickUrl},
        {"prize_diamonds_bg", &Self::prizeDiamondsBg},
        {"prize_image_cash", &Self::prizeImageCash, When::Present},
        {"prize_image_diamond_one", &Self::prizeImageDiamondOne, When::Present},
        {"prize_image_diamond_many", &Self::prizeImageDiamondMany, When::Present},
        {"prize_image_garment", &Self::prizeImageGarment, When::Present},
        {"prize_image_ticket", &Self::prizeImageTicket, When::Present},
        {"perfect_look_url", &Self::perfectLookUrl},
        {"time_gap_for_email_promotions", &Self::timeGapForEmailPromotions, Via::Int64},
        {"email_promotion_bg_url", &Self::emailPromotionBgUrl},
        {"email_promotion_version", &Self::emailPromotionVersion},
        {"email_permissions_popup_header", &Self::emailPermissionsPopupHeader},
        {"email_permissions_popup_text", &Self::emailPermissionsPopupText},
        {"email_permissions_popup_button", &Self::emailPermissionsPopupButton},
        {"email_permissions_popup_key_id", &Self::emailPermissionsPopupKeyId},
        {"default_background_url", &Self::defaultBackgroundUrl},
        {"default_background_version", &Self::defaultBackgroundVersion},
        {"top_look_bg_aspect_phone", &Self::topLookBgAspectPhone},
        {"top_look_bg_aspect_tablet", &Self::topLookBgAspectTablet},
        {"version", &Self::version},
        {"hair_accessory_bg_url", &Self::hairAccessoryBgUrl},
        {"hair_accessory_credit_url", &Self::hairAccessoryCreditUrl},
        {"style_score_story_id", &Self::styleScoreStoryId, Via::Int64},
        {"travel_score_story_id", &Self::travelScoreStoryId, Via::Int64},
        {"like_story_id", &Self::likeStoryId, Via::Int64},
        {"friend_story_id", &Self::friendStoryId, Via::Int64},
        {"season_score_story_id", &Self::seasonScoreStoryId, Via::Int64},
        {"lends_story_id", &Self::lendsStoryId, Via::Int64},
    };
    return kFields;
}

void GameDataObject::init(const GameJSONValue& json, bool isNew)
{
    DataObject::init(json, isNew);
    shouldLogLatency = json["should_log_latency"].GetString() == "true";
    for (const auto& [filterType, multiplier] : json["unworn_bonus_multipliers"].members())
        unwornBonusMultipliers[filterType] = multiplier.GetFloat();

    DataHost::current().setCurrentSeason(currentSeason);
    adoptTexts(json["text_map"]);
    if (json.HasMember("lru_folders"))
        FileManager::mgr.initWithDocument(json["lru_folders"]);
    postWork(this, "game_data_object_dispatch_events", &GameDataObject::dispatchEvents);
}

GameDataObject::~GameDataObject()
{
    WorkQueue::getInstance()->removeWorkers(this);
}

void GameDataObject::dispatchEvents()
{
    DataHost::current().setHasLocalizationData();
}

} // namespace velloquin
