// The menu's entries, and where each leads.
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/Account/SettingsLayout/SettingsLayout.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/Hud/ScreenRecording.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/AccountInfoPopupSceneData.h"
#include "Layouts/PopupScenes/Store/IAPPlusEarnPopupSceneData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Advertising.h"
#include "Platform/Services/Support.h"
#include "Platform/Services/Web.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

constexpr std::pair<MenuEntry, SceneType> kEntryScenes[] = {
    {kMenuInbox, SceneType::Inbox},     {kMenuHome, SceneType::Home}, {kMenuEvents, SceneType::Events},
    {kMenuVoting, SceneType::Voting},   {kMenuShop, SceneType::Shop}, {kMenuDeals, SceneType::Deals},
    {kMenuProfile, SceneType::Profile}, {kMenuClan, SceneType::Clan}, {kMenuFashionFeed, SceneType::Stories},
};

constexpr const char* kStoreOpeningsKey = "iapAlertShown";
constexpr int kOpeningsBetweenAlerts = 10;

bool isCurrent(SceneType type)
{
    return SwitchSceneManager::getSceneTypeFromName(sceneStack().currentSceneName) == type;
}

void gotoClan()
{
    if (!isCurrent(SceneType::Clan))
        goToClanPopup(readField(HudTopLayout::getCachedUserID(), &UserProfileDataObject::clanId), kClanChatTab, false);
}

void gotoPerfectLook()
{
    const std::string url = readField(&GameDataObject::perfectLookUrl);
    if (url.empty())
        return;
    Pixlog::logAction("Event",
                      {{"action_item", "tap_menu_link"}, {"type", "perfect_lk"}, {"name", StringUtil::urlencode(url)}},
                      Pixlog::Endpoint::Standard, true);
    loadUrlInWebView(url, "", false);
}

void openStore(IAPPlusEarnPopupSceneData::eTabs tab, const char* alertTitle, const char* alertMessage)
{
    Pixlog::logEvent("VID_GCD_clicked", {{"status", getFyberAvailable() ? 1 : 0}});
    hud().resetPopupWatchCount();

    auto data = engine::make<IAPPlusEarnPopupSceneData>();
    data->setSelectedTab(tab);
    if (SettingsLayout::shouldShowAlert()) {
        data->setAlertTitle(localized(alertTitle));
        data->setAlertMessage(localized(alertMessage));
    }
    data->setPopupSize(GenericPopupSceneData::PopupHeight::Large);
    sceneStack().pushPopup("IAPPlusEarnPopup", "generic", data, kReplacePrevious);
}

void goToPremiumStore()
{
    openStore(IAPPlusEarnPopupSceneData::TabDiamonds, "premium_store_alert_diamond_title",
              "premium_store_alert_diamond_Message");
}

void goToEarnCash()
{
    openStore(IAPPlusEarnPopupSceneData::TabEarn, "premium_store_alert_earn_title", "premium_store_alert_earn_Message");
}

void openAccountPopup(AccountInfoPopupSceneData::Entry entry)
{
    auto data = engine::make<AccountInfoPopupSceneData>();
    data->entry = entry;
    sceneStack().pushPopup("AccountInfoPopup", "generic", data, kReplacePrevious);
}

void openSignUp()
{
    openAccountPopup(AccountInfoPopupSceneData::Entry::Other);
}

void logoutBtnPressed()
{
    openAccountPopup(AccountInfoPopupSceneData::Entry::Settings);
}

/// The entry only closes the menu.
void goToVIP() {}

} // namespace

SceneType SettingsLayout::sceneOfEntry(int tag)
{
    for (const auto& [entry, scene] : kEntryScenes) {
        if (entry == tag)
            return scene;
    }
    return SceneType::None;
}

TapHandler SettingsLayout::travelTo(int tag)
{
    return [type = sceneOfEntry(tag)] {
        if (!isCurrent(type))
            SwitchSceneManager::switchScene(type);
    };
}

void SettingsLayout::addEntries()
{
    const auto add = [this](const char* key, MenuEntry tag, const char* icon, TapHandler action = {}) {
        addItem(localized(key), action ? action : travelTo(tag), tag, icon);
    };
    const bool social = readField(&GameDataObject::socialFeaturesEnabled);

    add("inbox", kMenuInbox, "mail");
    add("home", kMenuHome, "home");
    add("enter_events", kMenuEvents, "ticket");
    add("vote_on_looks", kMenuVoting, "thumbs_up");
    add("localization_shop", kMenuShop, "cart");
    if (readField(&GameDataObject::achievementsEnabled))
        add("localization_vip", kMenuVip, "vip", goToVIP);
    add("shop_online", kMenuDeals, "tag");
    add("localization_fashion_feed", kMenuFashionFeed, "speech");
    if (social)
        add("clan", kMenuClan, "people", gotoClan);
    hud().setIsClanSettingsMenuOptionAdded(social);
    if (isFeatureOn(Feature::PerfectLookMenuItem) && !readField(&GameDataObject::perfectLookUrl).empty())
        add("perfect_look_text", kMenuPerfectLook, "crown_up", gotoPerfectLook);
    if (isScreenRecordingOffered())
        add("screen_recording", kMenuScreenRecording, "video_camera", startScreenRecording);
    add("get_cash_diamonds", kMenuEarnCurrency, "cash", goToEarnCash);
    add("premium_store", kMenuPremiumStore, "diamond", goToPremiumStore);

    addRow(createLayout<PlacableLayout>("settings_spacer"));
    add("account_info", kMenuAccount, "gear", openSignUp);
    add("log_out", kMenuLogOut, "lock", logoutBtnPressed);
    add("help", kMenuHelp, "spanner", showFaq);
}

bool SettingsLayout::shouldShowAlert()
{
    const int openings = getPrefsInt(kStoreOpeningsKey);
    const bool due = openings == -1 || openings == kOpeningsBetweenAlerts;
    setPrefsInt(kStoreOpeningsKey, due ? 0 : openings + 1);
    return due;
}

} // namespace velloquin
