#include "Network/Actions/ActionCatalogue.h"

#include "Network/Actions/Action.h"
#include "Network/Actions/BuyGarment.h"
#include "Network/Channel/Signatures.h"
#include "Network/NetworkHost.h"
#include "Platform/LocalData.h"
#include "Utilities/MD5.h"

namespace velloquin {

bool BuyGarment::bBuying = false;

namespace {

void preparePurchase(Action&, ActionParams& params)
{
    BuyGarment::bBuying = true;
    params.try_emplace("event_one_time", "false");
}

/// The server answers "HASH_MATCH" instead of the long list when the digest of our copy is that of its own.
void offerLocalGarments(Action& action, ActionParams& params)
{
    const std::string& seasonKey = params.try_emplace("season_key").first->second;
    action.setReplyText(loadLocalGarmentData(seasonKey));
    if (!action.replyText().empty())
        params["md5"] = md5(action.replyText());
}

void signProfilePicture(Action&, ActionParams& params)
{
    params["img_sig"] = pictureSignature(std::to_string(NetworkHost::current().session().userId), params["img"]);
}

void signClanPicture(Action&, ActionParams& params)
{
    params["img_sig"] = pictureSignature(params["clan_id"], params["img"]);
}

std::vector<ActionDefinition> definitions()
{
    using enum ActionDefinition::Trait;

    // Name, retries, traits, required parameters, own step, endpoint.
    return {
        // The advice composer and the advice thread keep their buttons off until the reply.
        {"Advice", 0, kSid | kNoticeToCaller, {"operation"}},
        // The store holds the purchase that runs, and the popup that sold it locked, until its receipt is answered: a
        // notice answers it too.
        {"BuyDiamonds", 3, kSid | kNoticeToCaller, {"marketplace", "receipt"}},
        {"BuyGarment", 0, kSid | kFailsToCaller, {"garment_id"}, preparePurchase},
        // The accessory's page and the room's token offer hold their buttons until the unlock is answered: a notice
        // answers it too.
        {"BuyHairAccessory", 0, kSid | kNoticeToCaller},
        // An entry's check holds the event room's submit button until it is answered: a notice answers it too.
        {"CanEnterEvent", 3, kSid | kNoticeToCaller, {"event_id", "garments", "skin_tone"}},
        {"CanEnterFashionFixEvent", 3, kSid | kNoticeToCaller, {"event_id"}},
        // A purchase check holds its popup's buttons until it is answered: a notice answers it too.
        {"CanPurchaseIAP", 3, kSid | kNoticeToCaller},
        // The inbox locks its rows until the allowance's claim is answered: a notice answers it too.
        {"ClaimAllowance", 3, kSid | kNoticeToCaller},
        {"ClaimFrenzyPieces", 0, kSid},
        // A gift's claim holds the premium store's rows until it is answered: a notice answers it too.
        {"ClaimGift", 0, kSid | kNoticeToCaller},
        {"ClaimPromo", 3, kSid, {"vq_code"}},
        {"ClaimUserMessage", 3, kSid | kFailsToCaller, {"user_message_id"}},
        {"Clan", 0, kSid | kFailsToCaller, {"operation"}},
        {"Click", 3, kSid},
        // The composer holds its close button until it is answered.
        {"CongratulateUserOutfit", 0, kSid | kNoticeToCaller, {"outfit_id"}},
        // The exchange holds its packages until the conversion is answered: a notice answers it too.
        {"ConvertDiamonds", 0, kSid | kNoticeToCaller},
        // Saving a look holds the dressing room's save button until it is answered.
        {"CreateOutfit", 0, kSid | kNoticeToCaller, {"garments", "skin_tone"}},
        {"Debug", 0, kSid, {"type"}},
        {"DeleteUserMessage", 0, kSid, {"user_message_id"}},
        {"EmailAuthUser", 3, kDid | kPreLogin | kFailsToCaller},
        {"EmailPermissions", 3, kSid},
        {"FacebookUserAuth", 3, kDid | kPreLogin | kFailsToCaller, {"access_token", "facebook_id"}},
        {"FavoriteItem", 0, kSid},
        // The gift holds its buttons and the back key until its claim is answered: a notice answers it too.
        {"FinalizeUser", 3, kSid | kNoticeToCaller},
        // The quiz holds its answers and its close button until the match is answered: a notice answers it too, as
        // the outcome in which the player was not placed.
        {"FindClanMatchMe", 0, kSid | kNoticeToCaller},
        {"FlagContent", 3, kSid, {"type", "reporter_id", "offender_id", "clan_id"}},
        // The rally's switch takes no tap until its change is answered: a notice answers it too.
        {"FrenzyParticipate", 3, kSid | kNoticeToCaller},
        {"GetClanTopLooks", 3, kSid, {"event_id"}},
        // The out-of-diamonds popup builds its packs on the reply: a notice answers it too.
        {"GetDiamondData", 3, kSid | kNoticeToCaller},
        // The rally tab's list stays frozen until the board is answered: a notice answers it too.
        {"GetFrenzyBoard", 0, kSid | kNoticeToCaller},
        // The inbox scene takes no touches until both of its first pages are answered.
        {"GetFriendActivity", 3, kSid | kNoticeToCaller},
        // A further page of the borrow list holds the list's rows until it is answered.
        {"GetFriendsBorrow", 3, kSid | kNoticeToCaller},
        {"GetGarments", 3, kSid, {}, offerLocalGarments},
        // The launch of a new install or a logged-out device: nothing else would show the first screen.
        {"GetInstallAction", 3, kUnsignedReply | kNoticeToCaller},
        // The what's-hot chain holds its list's touch, then its loading, until its replies: a notice answers them too.
        {"GetLeaderboards", 3, kSid | kNoticeToCaller, {"facebook_id"}},
        {"GetLeaderboardsHeader", 3, kSid | kNoticeToCaller},
        {"GetLikes", 3, kSid},
        // A look's picture holds the share and save buttons, or a chat look's tap, until it is answered.
        {"GetOutfitUrl", 3, kSid | kNoticeToCaller},
        // The premium store and the hair accessory's token card wait for their rows and price: a notice answers them
        // too.
        {"GetPremiumStoreData", 3, kSid | kNoticeToCaller},
        {"GetRelatedOutfit", 3, kSid, {"garment_id"}},
        {"GetRestrictedGarments", 3, kSid},
        {"GetStoreData", 3, kSid},
        // A further page of the results' friends' looks holds the list's loading until it is answered: a notice
        // answers it too.
        {"GetTopLookFriends", 3, kSid | kNoticeToCaller, {"event_id", "limit", "offset"}},
        // A page of an event's top looks holds the list's further pages until it is answered: a notice answers it
        // too.
        {"GetTopLooks", 3, kSid | kNoticeToCaller},
        {"GetUserData", 3, kSid | kUserId | kDid | kFailsToCaller},
        {"GetUserEventsData", 3, kSid},
        // The events hub takes no touches until its page is answered.
        {"GetUserEventStories", 3, kSid | kNoticeToCaller},
        {"GetUserFashionFixStories", 3, kSid},
        // A profile's page holds its popup's close until its garments or looks are answered: a notice answers them
        // too.
        {"GetUserGarments", 3, kSid | kNoticeToCaller},
        // The free-diamond offer holds its watch button, and the inbox its scene's touch, until the inbox is answered.
        {"GetUserInbox", 3, kSid | kNoticeToCaller},
        {"GetUserLikes", 3, kSid | kNoticeToCaller},
        {"GetUserOutfits", 3, kSid | kNoticeToCaller},
        {"GetUserShopOnline", 3, kSid},
        // The feed holds a further page's loading until it is answered: a notice answers it too.
        {"GetUserStories", 3, kSid | kNoticeToCaller},
        // So does the tour until its tiers are, and an inbox row that asks for them takes no taps.
        {"GetUserTieredEvents", 3, kSid | kNoticeToCaller},
        {"GetUTK", 3, kUserId | kDid | kPreLogin},
        // A sign-in waits on this check with its buttons off: after a notice that only informs, its caller gives
        // them back, where nothing would.
        {"HasTivroAccount", 3, kDid | kUnsignedReply | kNoticeToCaller, {"access_token", "facebook_id", "type"}},
        {"HomepageTopClick", 3, kSid, {"story_id"}},
        // The event card's entry button waits for it: a notice answers it too.
        {"InitializeEvent", 3, kSid | kNoticeToCaller},
        {"InitializeUser", 3, kDid | kPreLogin},
        {"InstallGame", 3, kDid | kPreLogin, {"user_type_id"}},
        {"LaunchGame", 3, kUnsignedReply},
        {"Like", 3, kSid},
        {"LikeOutfit", 3, kSid | kFailsToCaller, {"outfit_id"}},
        {"LinkAccountPopup", 0, kSid},
        {"LogToolbox", 3, kSid},
        {"Poll", 3, kSid | kFailsToCaller},
        {"PrepForJudging", 3, kSid | kFailsToCaller},
        {"RatePopup", 3, kSid},
        {"ReportOutfit", 3, kSid | kFailsToCaller},
        {"SendPushNotification", 3, kSid, {"type"}},
        {"SetLanguage", 3, kSid | kNoticeToCaller, {"language"}},
        {"SetPushToken", 3, kSid, {"status"}},
        {"SetUserDetails", 3, kSid | kFailsToCaller},
        {"SetViewedEventSeries", 3, kSid},
        {"SetViewedNewsLaunchPopup", 3, kSid, {"news_id", "story_id"}},
        {"SignUpClanMatchMe", 0, kSid},
        {"StartFrenzy", 0, kSid},
        {"SubmitEvent", 0, kSid | kFailsToCaller, {"event_id"}},
        {"SubmitEventRating", 3, kSid, {"event_id", "amount"}},
        // The fix's entry is pending until its reply, and sent again on every return from the background.
        {"SubmitFashionFixEvent", 0, kSid | kNoticeToCaller, {"event_id"}},
        {"SubmitVote", 3, kSid | kFailsToCaller, {"event_id", "outfit_pair", "outfit_winner"}},
        {"Unlike", 3, kSid},
        {"UnLikeOutfit", 3, kSid | kFailsToCaller, {"outfit_id"}},
        {"UnlockHairMakeup", 0, kSid},
        // A tutorial's step may hold the game's touch until its record is answered: a notice answers it too.
        {"UpdateTacticalTutorial", 3, kSid | kNoticeToCaller},
        {"UploadClanImage", 0, kSid, {"img", "clan_id"}, signClanPicture, "/upload_clan_profile.php"},
        {"UploadImage", 0, kSid | kFailsToCaller, {"img"}, signProfilePicture, "/upload_profile.php"},
        {"ValidatePromo", 3, kSid, {"vq_code"}},
        {"ViewPopup", 3, kSid},
        {"ViewResultsAndGetRewards", 0, kSid, {"event_id"}},
        {"VisitScreen", 3, kSid, {"screen"}},
    };
}

} // namespace

const std::map<std::string_view, ActionDefinition>& getActionClassMap()
{
    // Never destroyed: a reply's worker may still look at its action's row during exit.
    static const auto* const byName = [] {
        auto* map = new std::map<std::string_view, ActionDefinition>;
        for (const ActionDefinition& definition : definitions())
            map->emplace(definition.name, definition);
        return map;
    }();
    return *byName;
}

} // namespace velloquin
