#include "Data/Models/Game/FeatureTogglesDataObject.h"

#include "Data/Models/ModelField.h"
#include "Data/Models/ModelsCache.h"

namespace velloquin {

namespace {

constexpr std::pair<Feature, std::string_view> kKeys[] = {
    {Feature::FashionFix, "fashion_fix"},
    {Feature::DiamondToTicketPromo, "diamond_to_ticket_promo"},
    {Feature::NotificationReminder, "notification_reminder"},
    {Feature::ReportOutfit, "report_outfit"},
    {Feature::DoubleVoting, "double_voting"},
    {Feature::EventDefaultSeasonFilter, "event_default_season_filter"},
    {Feature::FilterAutoApply, "filter_auto_apply"},
    {Feature::Localization, "localization"},
    {Feature::PerfectLookMenuItem, "perfect_look_menu_item"},
    {Feature::GarmentRestrictions, "garment_restrictions"},
    {Feature::ScreenRecording, "screen_recording"},
    {Feature::ClanBorrow, "clan_borrow"},
    {Feature::FacebookBorrowWithClan, "facebook_borrow_with_clan"},
    {Feature::FrenzyGame, "frenzy_game"},
    {Feature::EventResubmission, "event_resubmission"},
    {Feature::ClientNorvAnalytics, "client_norv_analytics"},
    {Feature::EnableBinaryPatching, "enable_binary_patching"},
    {Feature::EventDefaultSeasonFilterMedium, "event_default_season_filter_medium"},
    {Feature::NewStylingScreen, "new_styling_screen"},
    {Feature::ReadInstructionSetsFromServer, "read_instruction_sets_from_server"},
    {Feature::UseNewRetryOption, "use_new_retry_option"},
    {Feature::FastFilters, "fast_filters"},
    {Feature::LevelUpRewards, "level_up_rewards"},
    {Feature::NewPrizeLayout, "new_prize_layout"},
    {Feature::ShowFilterPrizes, "show_filter_prizes"},
    {Feature::EnableHairMakeupFilters, "enable_hair_makeup_filters"},
    {Feature::NoAccountLoginFlowChange, "no_account_login_flow_change"},
    {Feature::EnableMatchMeUser, "enable_match_me_user"},
    {Feature::MsgpackAcceptsHeader, "msgpack_accepts_header"},
    {Feature::EntryPrizeGarmentsDisplay, "entry_prize_garments_display"},
    {Feature::AdvancedClanSearch, "advanced_clan_search"},
    {Feature::FyberInitialization, "fyber_initialization"},
    {Feature::ResetPairs, "reset_pairs"},
    {Feature::DeleteAvatarFailedImages, "delete_avatar_failed_images"},
};

/// On unless the same reply switches them off. Every other switch keeps its value until a reply names it.
constexpr Feature kOnByDefault[] = {Feature::UseNewRetryOption, Feature::EnableMatchMeUser,
                                    Feature::FyberInitialization};

constexpr Feature kAlwaysOn[] = {Feature::FacebookBorrowWithClan, Feature::FrenzyGame, Feature::EventResubmission};

} // namespace

std::span<const ModelField> FeatureTogglesDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
    };
    return kFields;
}

void FeatureTogglesDataObject::init(const GameJSONValue& json, bool isNew)
{
    DataObject::init(json, isNew);
    for (const Feature feature : kOnByDefault)
        availability_[feature] = true;
    for (const auto& [feature, key] : kKeys) {
        if (json.HasMember(key))
            availability_[feature] = json[key].GetBool();
    }
    for (const Feature feature : kAlwaysOn)
        availability_[feature] = true;
}

bool FeatureTogglesDataObject::isFeatureAvailable(Feature feature) const
{
    const auto found = availability_.find(feature);
    return found != availability_.end() && found->second;
}

bool FeatureTogglesDataObject::getFeatureAvailable(Feature feature)
{
    const auto toggles = readModel<FeatureTogglesDataObject>();
    return toggles && toggles->isFeatureAvailable(feature);
}

} // namespace velloquin
