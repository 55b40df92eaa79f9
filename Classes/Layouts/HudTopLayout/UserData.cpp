#include "Data/Catalogue/BinaryDataManager.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Framework/SceneDataJson.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/AccountReply.h"
#include "Layouts/Shell/AccountRequest.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/ReplyException.h"
#include "Network/ActionDataManager.h"
#include "Platform/Preferences.h"
#include "Platform/Services/CrashReports.h"
#include "Platform/Services/Support.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"

namespace velloquin {
namespace {

ActionParams userDataParams(int binaryVersion)
{
    ActionParams params{{"user_current_binary_version", binaryVersion}};
    account_request::addDeviceToken(params);
    return params;
}

/// What the first reply and every refresh say about the world that the player is in.
void takeWorld(const GameJSONValue& data)
{
    for (const auto& [bodyType, bit] : data["body_type_map"].members()) {
        const AvatarDataWriteLock lock;
        BinaryDataManager::getInstance()->avatarDataManager.setBodyTypeMapValue(bodyType, bit.GetInt());
    }
    account_reply::takeGameDataDetails(data);
    if (data.HasMember("country"))
        HudTopLayout::setCountry(data["country"].GetString());
}

template <class Field>
void copyIntoUserModel(const GameJSONValue& data, std::string_view key, Field UserDataObject::*field)
{
    if (const auto user = writeModel<UserDataObject>(HudTopLayout::getCachedUserID()))
        readIfPresent(data, key, *user.*field);
}

void storeForTutorials(const std::string& key, const std::string& value)
{
    if (GuidedFlowUtil* store = GuidedFlowManager::getUtil())
        store->sessionData()[key] = value;
}

void takeSessionCache(const GameJSONValue& data)
{
    for (const auto& [key, value] : data["session_cache"].members())
        storeForTutorials(key, value.GetString());
}

void announceTutorialEvent(const GameJSONValue& data)
{
    if (std::int64_t eventId = data["tutorial_event_id"].GetInt64(); eventId > 0)
        GuidedFlowManager::fireEvent("TUTORIAL_EVENT_ID", eventId);
}

void readUnlessEmpty(const GameJSONValue& text, int& number)
{
    if (!text.GetString().empty())
        number = text.GetInt();
}

} // namespace

void HudTopLayout::loadUserData(FastDelegate0 onLoaded)
{
    if (getCachedUserID() < 1)
        return;
    RunningGetUserData = true;
    userDataCompletion_ = std::move(onLoaded);
    hearDroppedLaunch();
    callServer(this, "GetUserData", userDataParams(account_request::currentBinaryVersion()),
               &HudTopLayout::getUserCallbackData);
}

void HudTopLayout::updateUserData()
{
    if (getCachedUserID() < 1)
        return;
    callServer(this, "GetUserData",
               userDataParams(BinaryDataManager::storedVersion(BinaryDataManager::BinType::Garments)),
               &HudTopLayout::updatedUserDataCallbk);
}

void HudTopLayout::updateUserDataAfterBackground()
{
    closetDueWithUserData_ = true;
    updateUserData();
}

void HudTopLayout::getUserCallbackData(const GameJSONValue& data, bool success, bool handled)
{
    RunningGetUserData = false;
    if (!RunningInstallGame)
        droppedLaunch_.stop();
    if (success) {
        takeFirstUserData(data);
    } else if (handled) {
        return;
    } else if (account_reply::hasMetadataMessage(data)) {
        badVersion.message = account_reply::metadataMessage(data);
        showBadVersionAlert();
    } else if (std::string title = account_reply::refusalTitle(data); !title.empty()) {
        badVersion.title = std::move(title);
        showBadVersionAlert();
    } else {
        GameApplication::getInstance()->connectionError();
    }
}

void HudTopLayout::takeFirstUserData(const GameJSONValue& data)
{
    account_reply::takeSessionId(data);
    if (data.HasMember("iap_promo_text")) {
        setIapPromoText(data["iap_promo_text"].GetString());
        updateHUDItems();
    }
    if (data.HasMember("iap_promo_type"))
        setIapPromoType(data["iap_promo_type"].GetString());
    if (data.HasMember("hide_nuf_videos"))
        storeForTutorials("hide_nuf_videos", data["hide_nuf_videos"].GetBool() ? "true" : "false");

    if (data.HasMember("UserData")) {
        parseUserCallbackData(data, account_reply::userId(data));
        userDataLoaded();
        rewriteCurrencyLine();
        announceTutorialEvent(data);
    }

    takeSessionCache(data);
    updateSaleData();
    syncClientServerNotificationStatus();
    saveLanguageSetting(getLanguageByEnum(getSelectedLanguage()));
    account_reply::takeInstructionSets(data);
    GameApplication::readyToLoadApp = true;
}

void HudTopLayout::parseUserCallbackData(const GameJSONValue& data, std::int32_t userId)
{
    addUserDataObserver();
    setSelectedLanguage(getLanguageEnumByCode(readField(userId, &UserDataObject::language)));
    if (data.HasMember("fyber_data"))
        setCachedUserID(userId, data["fyber_data"]["id"].GetString(), data["fyber_data"]["key"].GetString());
    setCrashlyticsUserIdAndUsername(std::to_string(userId), readField(userId, &UserDataObject::userName));
    if (data.HasMember("toolbox")) {
        toolbox_.message = data["toolbox"]["message"].GetString();
        toolbox_.pending = data["toolbox"]["type"].GetInt();
    }

    takeWorld(data);
    account_reply::takeTransportAndAlerts(data);
    copyIntoUserModel(data, "is_sale_active", &UserDataObject::isSaleActive);
    copyIntoUserModel(data, "show_popup_index", &UserDataObject::showPopupIndex);
    readPermissionsAndLanding(data);
}

void HudTopLayout::readPermissionsAndLanding(const GameJSONValue& data)
{
    readIfPresent(data, "EmailPermissions", facts.emailPermissions);
    readIfPresent(data, "Promo", facts.promo);

    const GameJSONValue where = data["LandingData"];
    if (where.HasMember("scene_name"))
        landing.sceneType = SwitchSceneManager::getSceneTypeFromName(where["scene_name"].GetString());
    readUnlessEmpty(where["scene_tab_id"], landing.tabId);
    readUnlessEmpty(where["scene_event_id"], landing.eventId);
}

void HudTopLayout::updatedUserDataCallbk(const GameJSONValue& data, bool success, bool handled)
{
    if (success) {
        takeRefreshedUserData(data);
    } else if (handled) {
        // Departure: the channel holds every call for this reply, as after a return from the background, and a server
        // notice in its place, which has told the player and leaves the game running, would have kept them held for
        // good: a screen whose call waited, a save or a page with its buttons off, waited with it, and every later call
        // too. The player's data stay as they were. Not among the refresh's own steps, which resume only on success.
        if (ActionDataManager::singleton()->isPaused())
            ActionDataManager::singleton()->resume();
    } else if (std::string title = account_reply::refusalTitle(data); !title.empty()) {
        badVersion.title = std::move(title);
        if (account_reply::hasMetadataMessage(data))
            badVersion.message = account_reply::metadataMessage(data);
        showBadVersionAlert();
    } else {
        GameApplication::getInstance()->connectionError();
    }
}

void HudTopLayout::takeRefreshedUserData(const GameJSONValue& data)
{
    account_reply::takeSessionId(data);
    if (ActionDataManager::singleton()->isPaused())
        ActionDataManager::singleton()->resume();
    // Before the completion, whose requests must already go the way that the server asks for.
    account_reply::takeTransport(data);
    takeSessionCache(data);
    takeWorld(data);
    copyIntoUserModel(data, "is_sale_active", &UserDataObject::isSaleActive);
    updateSaleData();
    userDataLoaded();

    account_reply::selectLanguageOfUser(getCachedUserID());
    account_reply::takeAlerts(data);
    readPermissionsAndLanding(data);
    announceTutorialEvent(data);
    account_reply::takeInstructionSets(data);
    GameApplication::readyToLoadApp = true;
    // Outside the dressing room nothing else would ask, and the closet would go on showing a bought garment unowned.
    if (std::exchange(closetDueWithUserData_, false))
        getLatestUserGarments();
}

void HudTopLayout::userDataLoaded()
{
    std::exchange(userDataCompletion_, {})();
}

void HudTopLayout::getLatestUserGarments()
{
    callServer(this, "GetUserGarments", {{"target_user_id", getCachedUserID()}}, &HudTopLayout::getUserGarmentData);
}

void HudTopLayout::askWhatAPurchaseLeft()
{
    // A purchase whose reply was lost, not refused, may well have gone through: the server then charged and handed
    // the garment over, and a failed call never undoes that. So the wallet and the closet are taken again from the
    // server instead of staying as they were before the purchase.
    updateUserData();
    getLatestUserGarments();
}

void HudTopLayout::getLatestUserGarments(FastDelegate0 onDone)
{
    garmentsCompletion = std::move(onDone);
    getLatestUserGarments();
}

void HudTopLayout::getUserGarmentData(const GameJSONValue& data, bool success, bool)
{
    if (success) {
        try {
            for (const auto& id : data["UserGarmentsData"].elements())
                setUserGarmentDataID(id.GetInt());
        } catch (...) {
            rethrowWithReply("HudTopLayout::gotUserGarmentsData()", data);
        }
    }
    std::exchange(garmentsCompletion, {})();
    batchTagging();
}

UserGarmentsDataObject* HudTopLayout::getUserGarments() const
{
    if (wardrobe.garmentDataId == Wardrobe::kNotFetched)
        return nullptr;
    return ModelsCache::singleton()->get<UserGarmentsDataObject>(getCachedUserID());
}

void HudTopLayout::setupBrandData(const GameJSONValue& data)
{
    if (!data.HasMember("BrandData"))
        return;
    facts.brandIds.clear();
    for (const auto& id : data["BrandData"].elements())
        facts.brandIds.push_back(id.GetInt());
}

} // namespace velloquin
