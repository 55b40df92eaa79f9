/*
 * Carries the parts of the server's account replies over to the game's shared managers, the HUD
 * and the stored preferences; it keeps no state of its own. takeSignedInUser runs the whole path
 * for a player who has signed in, from the id to the call that reports the user data as loaded.
 * installFailed is the way out for a refused player: it wipes the stored identity and may show the
 * reason. Optional members are looked for first, so a reply may leave them out and the present
 * setting stays.
 */
#include "Layouts/Shell/AccountReply.h"

#include "Data/Catalogue/BinaryDataManager.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/SceneDataJson.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionManager.h"
#include "Platform/Preferences.h"
#include "Platform/UUIDManagerCPP.h"
#include "Tutorials/GuidedFlowManager.h"

namespace velloquin::account_reply {
namespace {

using BinType = BinaryDataManager::BinType;

constexpr std::pair<const char*, BinType> kCatalogues[] = {
    {"garment_bin", BinType::Garments},
    {"silhouette_bin", BinType::Silhouettes},
    {"avatar_bin", BinType::Avatars},
};

// Named once because takeAlertsOf compares against it: this member also drives the chat alert,
// besides its row in the table.
constexpr std::string_view kRallyPending = "rally_pending_alert";

/// The members of "NewData" with the menu alert that each switches. Of two for one alert, the later decides.
constexpr std::pair<std::string_view, int> kAlerts[] = {
    {"FashionFeed", 7}, {kRallyPending, 14}, {"ShopOnline", 16},   {"PrestigeAlert", 15}, {"Event", 10},
    {"Shopping", 11},   {"EarnCash", 5},     {"FashionHouse", 14}, {"new_messages", 3},
};

// Runs both when a user is stored and when one is forgotten, so that the look of one account does
// not carry over to the next.
void resetDefaultLook()
{
    setPrefsLong("default_hair", -1);
    setPrefsLong("default_makeup", -1);
    setPrefsString("default_skin", "");
}

void takeAlertsOf(const GameJSONValue& newData)
{
    for (const auto& [member, alert] : kAlerts) {
        // A missing member leaves its alert as it was; only an explicit false turns it off. If the
        // rally member is true and "FashionHouse" is false, alert 14 ends up off, as the latter
        // comes later.
        if (!newData.HasMember(member))
            continue;
        const bool on = newData[member].GetBool();
        if (member == kRallyPending) {
            hud().setRallyPendingAlert(on);
            hud().showChatAlert(on, 0, false);
        }
        hud().setAlert(alert, on);
    }
}

} // namespace

std::int32_t userId(const GameJSONValue& reply)
{
    return reply["UserData"][0].GetInt();
}

// Returns false for id 0, after showing the connectivity alert; the caller must then stop. The
// handler's name only goes into the alert's breadcrumb, as in "WelcomeScene::signUpDataCallbk() -
// no UserData".
bool takeUser(const GameJSONValue& reply, const std::string& handler)
{
    const std::int32_t id = userId(reply);
    if (id == 0) {
        GameApplication::getInstance()->internetConnectivityShowAlertWithBreadcrumb("WelcomeScene::" + handler +
                                                                                    "() - no UserData");
        return false;
    }
    hud().setCachedUserID(id, reply["fyber_data"]["id"].GetString(), reply["fyber_data"]["key"].GetString());
    return true;
}

void takeSessionId(const GameJSONValue& reply)
{
    if (reply.HasMember("sid"))
        ActionManager::singleton()->setSessionId(reply["sid"].GetString());
}

void takeGameDataDetails(const GameJSONValue& reply)
{
    ServerFacts& facts = hud().facts;
    // Flags are merged by season: those the reply names are overwritten, the others stay. They are
    // kept as the words "true" and "false".
    for (const auto& [seasonKey, flag] : reply["GetGarments"].members())
        facts.garmentRequestFlags[seasonKey] = flag.GetBool() ? "true" : "false";
    for (const auto& [member, type] : kCatalogues) {
        if (reply.HasMember(member))
            BinaryDataManager::getInstance()->parseBinDetails(type, reply[member]);
    }
    readIfPresent(reply, "FilterKey", facts.filterKey);
    readIfPresent(reply, "GameVotingStoryId", facts.gameVotingStoryId);
}

void takeTransport(const GameJSONValue& reply)
{
    // There are three cases: true turns the CURL requests off, a member that is present but not
    // true turns them on, and a missing one changes nothing.
    if (reply["UseTcp"].GetBool())
        ActionDataManager::singleton()->disableCURLRequests();
    else if (reply.HasMember("UseTcp"))
        ActionDataManager::singleton()->enableCURLRequests();
}

void takeAlerts(const GameJSONValue& reply)
{
    takeAlertsOf(reply["NewData"]);
}

void takeTransportAndAlerts(const GameJSONValue& reply)
{
    takeTransport(reply);
    takeAlerts(reply);
}

void takeInstructionSets(const GameJSONValue& reply)
{
    if (reply.HasMember("instruction_set_ids"))
        GuidedFlowManager::singleton()->proccessIncommingInstructionIds(reply["instruction_set_ids"]);
}

void selectLanguageOfUser(std::int32_t userId)
{
    // Without a cached model the selected language stays as it is.
    if (const auto user = copyModel<UserDataObject>(userId))
        HudTopLayout::setSelectedLanguage(HudTopLayout::getLanguageEnumByCode(user->language));
}

void takeSignedInUser(const GameJSONValue& reply)
{
    // A reply without "UserData" keeps the current user and still runs the steps below. One that
    // has it but with id 0 ends here, and the application is not told that data has loaded.
    if (reply.HasMember("UserData")) {
        if (!takeUser(reply, "signUpDataCallbk"))
            return;
        // takeUser has just set the cached id, which this line and persistUser both read; neither
        // may move above it.
        selectLanguageOfUser(HudTopLayout::getCachedUserID());
        persistUser();
        takeGameDataDetails(reply);
    }
    takeTransportAndAlerts(reply);
    GameApplication* application = GameApplication::getInstance();
    application->setComingFromBackground(false);
    application->userDataLoaded();
    hud().loadUserData();
}

void persistUser()
{
    UUIDManagerCPP* store = UUIDManagerCPP::getInstance();
    // The old entry is deleted before the new id is written. The id comes from the HUD's cache, so
    // that must be set beforehand.
    store->deleteGameBundleID();
    store->setGameID(HudTopLayout::getCachedUserIDAsString());
    HudTopLayout::setUserUTK(HudTopLayout::getUserUTK(), true);
    resetDefaultLook();
}

// Undoes persistUser and also deletes the stored UTK.
void forgetStoredUser()
{
    UUIDManagerCPP::getInstance()->deleteGameBundleID();
    UUIDManagerCPP::getInstance()->deleteUTKBundle();
    resetDefaultLook();
}

std::string refusalTitle(const GameJSONValue& reply)
{
    return reply[reply.HasMember("title") ? "title" : "status"].GetString();
}

bool hasMetadataMessage(const GameJSONValue& reply)
{
    return reply["ResponseMetadata"].HasMember("message");
}

// Reads without checking, so ask hasMetadataMessage first.
std::string metadataMessage(const GameJSONValue& reply)
{
    return reply["ResponseMetadata"]["message"].GetString();
}

void installFailed(const GameJSONValue& reply, bool handled)
{
    // The stored user is forgotten even when the failure was handled elsewhere; only the alert is
    // left out then.
    forgetStoredUser();
    if (handled)
        return;
    // Must be filled in before the alert is shown.
    hud().badVersion = {refusalTitle(reply), reply["message"].GetString()};
    hud().showBadVersionAlert();
}

} // namespace velloquin::account_reply
