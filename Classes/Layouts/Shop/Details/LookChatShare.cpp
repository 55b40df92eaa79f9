/*
 * Offers a look to the clan chat. shareLookInChat first turns away a repeated tap or an absent
 * player model, then sends a player without a clan to the invitation, and only then builds the
 * message and opens the composer with it. describeLookForChat gathers that message from three
 * models: the player who sends it, the look, and the stylist whose look it is.
 */
#include "Layouts/Shop/Details/LookChatShare.h"

#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/LookMessageSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Platform/LocalizationManager.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

constexpr const char* kComposer = "LookMessagePopup";

} // namespace

void inviteToJoinClan()
{
    // The buttons are swapped: yes carries "cancel" and closes the popup, while no carries "join"
    // and goes to the clans. A label and its handler have to be changed together.
    showConfirmation({.title = localized("not_part_of_clan"),
                      .body = localized("join_the_clan"),
                      .yesLabel = localized("cancel"),
                      .noLabel = localized("join"),
                      .yesHandler = closeTopPopup,
                      .noHandler = [] { goToClanPopup(-1, 0, false); }},
                     {.hidePrevious = true});
}

bool isChatOpenToPlayer()
{
    const auto progress = readModel<UserTutorialProgressTrackerDataObject>(HudTopLayout::getCachedUserID());
    const auto game = readModel<GameDataObject>();
    // The two models count differently when absent: no game data closes the chat, while no
    // tutorial progress locks nothing.
    return game && game->socialChatConnectEnabled && game->socialFeaturesEnabled &&
           !(progress && progress->lockedFeatures.clanJoin);
}

std::optional<ChatMessage> describeLookForChat(std::int64_t outfitId)
{
    const auto player = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
    const auto look = readModel<UserOutfitDataObject>(outfitId);
    if (!player || !look || look->miniShareAvatarUrl.empty())
        return std::nullopt;
    const int stylistId = StringUtil::convert<int>(look->userId);
    const auto stylist = readModel<UserProfileDataObject>(stylistId);
    if (!stylist)
        return std::nullopt;

    ChatMessage message;
    message.msgType = ChatMessage::Type::LookShare;
    message.senderUserId = HudTopLayout::getCachedUserID();
    message.senderUsername = player->userName;
    message.senderClosetLevel = player->closetLevel;
    message.lookID = outfitId;
    message.lookShareAvatarURL = look->miniShareAvatarUrl;
    message.lookEventName = look->label;
    message.lookRating = look->lookRating;
    message.lookUserID = stylistId;
    message.lookUsername = stylist->userName;
    message.lookUserPhoto = stylist->userPhoto;
    message.lookUserPhotoVersion = stylist->userPhotoVersion;
    message.lookClan = stylist->clanProfileName;
    message.closetLevel = stylist->closetLevel;
    return message;
}

void shareLookInChat(std::int64_t outfitId)
{
    const std::int32_t playerId = HudTopLayout::getCachedUserID();
    // A second tap while the composer is in view would otherwise stack another one on it.
    if (sceneStack().isCurrentPopup(kComposer) || !readModel<UserDataObject>(playerId))
        return;
    // Ids below 1 stand for no clan, so 0 leads to the invitation and 1 goes on.
    if (readField(playerId, &UserDataObject::clanId) < 1)
        return inviteToJoinClan();

    // No composer opens when the look can't be described.
    if (auto message = describeLookForChat(outfitId)) {
        const auto data = engine::make<LookMessageSceneData>();
        data->message = std::move(*message);
        sceneStack().pushPopup(kComposer, "chat_look_edit", data);
    }
}

} // namespace velloquin
