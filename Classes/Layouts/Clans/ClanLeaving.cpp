/*
 * Holds the steps around leaving a clan as free functions without state of their own; the request
 * to leave is not sent here, so the caller runs it between the question and the clean-up or the
 * refusal.
 */
#include "Layouts/Clans/ClanLeaving.h"

#include "Chat/ChatClient.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "Utilities/StringUtil.h"

#include <cstdint>
#include <string>

namespace velloquin::clan_leaving {

// The penalty text needs both a period above 0 and a free join already used. With a period of
// 86400 and the free join unused, the plain question is shown.
void askToLeave(const TapHandler& yes, const TapHandler& no)
{
    // Stays 0 when the game data is not in the cache, which selects the plain question.
    std::int32_t period = 0;
    if (const auto game = readModel<GameDataObject>())
        period = game->clanProbationaryPeriod;
    const bool freeJoinUsed = readField(HudTopLayout::getCachedUserID(), &UserDataObject::probationaryFreeJoinUsed);
    const std::string body = period > 0 && freeJoinUsed
                                 ? localized("leave_clan_penalty", StringUtil::secondsToDHMFormatted(period))
                                 : localized("leave_clan");
    showConfirmation({.title = localized("are_you_sure"),
                      .body = body,
                      .yesLabel = localized("localization_ok"),
                      .noLabel = localized("cancel"),
                      .yesHandler = yes,
                      .noHandler = no});
}

void forgetClanChat()
{
    ChatClient::getInstance()->leaveRoom(false);
    ChatClient::getInstance()->setUnreadMessagesCount(0);
    setPrefsLong("Chat_LatestMessageTimestamp", 0);
    saveLocationClanToggle(false);
}

// The return value tells the caller whether a dialog went up, so that it can answer a refusal
// without a message in its own way.
bool showRefusal(const GameJSONValue& data)
{
    if (!data["ResponseMetadata"].HasMember("message"))
        return false;
    showConfirmation({.body = data["ResponseMetadata"]["message"].GetString(),
                      .yesLabel = localized("localization_ok"),
                      .noLabel = localized("cancel"),
                      .yesHandler = [](engine::Node*) { sceneStack().popAllPopup(false, false); }});
    return true;
}

} // namespace velloquin::clan_leaving
