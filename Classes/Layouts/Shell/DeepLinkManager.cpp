/*
 * Turns link records into scene switches, popups and web pages. A link from outside is parked
 * under the mutex together with a reload flag, and executeCurrentState later moves it into the
 * main-thread state and runs it; a link from inside normally goes straight there through
 * pushDeepLink. While a launch link runs, some popups are only queued, and
 * checkAndLaunchQueuedPopup opens them later. Analytics records wait in a list of their own until
 * executeCachedPixlogs sends them.
 */
#include "Layouts/Shell/DeepLinkManager.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Engine/Base/Scheduler.h"
#include "Layouts/Framework/FrameworkHost.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"
#include "Layouts/Shell/LinkDestinations.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/Services/CrashReports.h"
#include "Platform/Services/Web.h"
#include "Utilities/SimpleFileIO.h"
#include "Utilities/StringUtil.h"

#include <string_view>
#include <utility>

namespace velloquin {

using engine::Ref;
using StoreTab = IAPPlusEarnPopupSceneData::eTabs;

namespace {

constexpr const char* kClassicEventsHub = "EventLevelOne";
constexpr const char* kEventsHub = "EventsScene";

// The table is also the list of scenes that a link from outside may open. The count is an
// exclusive limit for "Tab": 2 admits tabs 0 and 1, and 0 admits none.
struct LinkableScene {
    std::string_view name;
    int tabCount;
};

constexpr LinkableScene kLinkableScenes[] = {
    {"InboxLevelOne", 2},   {"WhatsHotLevelOne", 0}, {"ShopLevelOne", 3}, {"ProfileLevelOne", 5}, {"DealsLevelOne", 0},
    {"StoriesLevelOne", 0}, {kClassicEventsHub, 2},  {kEventsHub, 2},     {"ClanLevelOne", 0},    {"JudgeLevelOne", 0},
};

const LinkableScene* findLinkableScene(const std::string& name)
{
    for (const LinkableScene& scene : kLinkableScenes) {
        if (scene.name == name)
            return &scene;
    }
    return nullptr;
}

FrameworkSessionHost& session()
{
    return FrameworkSessionHost::current();
}

// The leaderboard lock stands for the home scene here. Without a tracker, home counts as unlocked.
bool isHomeLocked()
{
    const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(session().getCachedUserID());
    return tracker && tracker->lockedFeatures.leaderboard;
}

void logLinkPixel(const LinkRecord& record)
{
    PixelPairs pairs{{"action_item", "deep_link"}};
    for (const auto& [key, value] : record) {
        // Booleans go out as digits: "true" becomes "1" and "false" becomes "0", while other
        // values pass unchanged. Keys and values are then both URL-encoded.
        const std::string number = value == "true" ? "1" : value == "false" ? "0" : value;
        pairs.emplace_back(StringUtil::urlencode(key), StringUtil::urlencode(number));
    }
    leaveBreadcrumb("executeCachedDeepLinkPixlogs LOG ACTION");
    Pixlog::logAction("Event", pairs);
}

} // namespace

DeepLinkManager* DeepLinkManager::singleton()
{
    // Created on first use and never deleted, so the pointer stays valid until the process ends.
    static auto* const instance = new DeepLinkManager;
    return instance;
}

void DeepLinkManager::setLaunchLinkParams(const LinkRecord& record)
{
    if (record.empty() || quenbryPromo(record))
        return;
    // The link and the flag change under one lock, so a thread that sees the reload flag also
    // finds the link. A second link that arrives before the first has run replaces it.
    const std::lock_guard lock(mutex_);
    launchParams = record;
    DeferredReloadGame = true;
}

bool DeepLinkManager::getDeferredReloadGame() const
{
    const std::lock_guard lock(mutex_);
    return DeferredReloadGame;
}

void DeepLinkManager::setDeferredReloadGame(bool reload)
{
    const std::lock_guard lock(mutex_);
    DeferredReloadGame = reload;
}

bool DeepLinkManager::quenbryPromo(const LinkRecord& record)
{
    // Both the scene name and an id are needed. A record with only one of them is handled as an
    // ordinary link.
    if (links::text(record, links::kScene) != kQuenbryKey || !record.contains(links::kGoToId))
        return false;
    // The caller may be on another thread, so the code is copied into the closure and both steps
    // run on the main thread, storing first.
    engine::scheduler().runOnMainThread([code = links::text(record, links::kGoToId)] {
        saveQuenbryCode(code);
        session().acceptQuenbryCode(code);
    });
    return true;
}

void DeepLinkManager::pushDeepLink(const LinkRecord& record, bool runNow)
{
    // Recorded before the scene is checked or opened. Links without an event id leave the previous
    // value in place.
    if (links::text(record, links::kScene) == kClassicEventsHub && record.contains(links::kGoToId))
        linkedEventId = links::number(record, links::kGoToId);
    // Clearing the flag makes a waiting link run later under the stricter rules for links from
    // outside.
    inGame = runNow;
    linkState = runNow ? links::withoutNulls(record) : record;
    if (runNow)
        executeCurrentState();
}

void DeepLinkManager::resetPendingState()
{
    linkSceneName.clear();
    linkState.clear();
    queuedPopupKind = QueuedPopup::None;
    inGame = false;
}

void DeepLinkManager::executeCurrentState()
{
    LinkRecord fromOutside;
    {
        // Swapping empties the parked link, so it runs once, and the lock is released before any
        // scene is opened. A link found here replaces whatever was waiting in linkState.
        const std::lock_guard lock(mutex_);
        fromOutside.swap(launchParams);
    }
    if (!fromOutside.empty())
        pushDeepLink(fromOutside, false);
    linkSceneName = sceneStack().currentSceneName;

    // A screen that the link opens may raise a link of its own.
    const LinkRecord link = std::exchange(linkState, {});
    // Stays true when the link names no first scene, so a popup can still open by itself. A
    // refused first scene also suppresses the secondary one, but not the web page.
    bool opened = true;
    if (link.contains(links::kScene))
        opened = pushScene(link);
    else if (!inGame || link.empty())
        pushDefault();

    // The loading screen must give way to something, also when the link's scene is unknown or locked.
    if (!inGame && link.contains(links::kScene) && !sceneStack().currentScene)
        pushDefault();
    if (opened && link.contains(links::kSecondaryScene))
        pushSecondaryScene(link);
    if (link.contains(links::kWeb))
        loadUrlInWebView(links::text(link, links::kWeb), localized("website"), false);
    // Set last, because the steps above still have to know that this was a launch link.
    inGame = true;
}

bool DeepLinkManager::pushScene(const LinkRecord& record)
{
    // Set before the checks because makeLevelOneData looks up the tab limit by this name.
    linkSceneName = links::text(record, links::kScene);
    const bool namesLayout = inGame && record.contains(links::kLayoutName);
    const std::string ownLayout = namesLayout ? links::text(record, links::kLayoutName) : std::string();
    // From outside, layout names are ignored and the scene must be in the table. From inside, an
    // unlisted scene passes if it gives a layout of its own or has no layout key at all; an empty
    // layout value is refused.
    if (ownLayout.empty() && !findLinkableScene(linkSceneName) && (namesLayout || !inGame))
        return false;
    // The name comes from the link, so anything other than a plain file name is refused before it
    // can be used as a layout.
    if (!ownLayout.empty() && !simple_file_io::isPlainFileName(ownLayout))
        return false;
    // Sessions with a bottom bar use the newer hub. The rename follows the table check and changes
    // only the member, so the record still holds the classic name.
    if (linkSceneName == kClassicEventsHub && session().usesBottomBar())
        linkSceneName = kEventsHub;

    if (!record.contains(links::kTab) && !record.contains(links::kGoToId)) {
        SwitchSceneManager::switchScene(linkSceneName, ownLayout.empty() ? getLayoutName(linkSceneName) : ownLayout);
        return true;
    }
    const Ref<LevelOneData> data = makeLevelOneData(record);
    if (data)
        SwitchSceneManager::switchScene(linkSceneName, getLayoutName(linkSceneName), data);
    return data != nullptr;
}

Ref<LevelOneData> DeepLinkManager::makeLevelOneData(const LinkRecord& record) const
{
    auto data = engine::make<LevelOneData>();
    if (record.contains(links::kTab)) {
        const auto tab = links::tab(record, getMaxTabIndex(linkSceneName));
        // One bad value refuses the whole scene: with the limit of 3 for "ShopLevelOne", tab 3
        // gives null and pushScene answers false.
        if (!tab)
            return nullptr;
        data->filterMode = *tab;
    }
    if (record.contains(links::kGoToId)) {
        // Read from the record, since linkSceneName may already hold the newer hub's name, which
        // would fail the comparison below.
        const std::string scene = links::text(record, links::kScene);
        if (scene != kClassicEventsHub && scene != "StoriesLevelOne")
            return nullptr;
        data->gotoId = links::number(record, links::kGoToId);
    }
    return data;
}

void DeepLinkManager::pushDefault()
{
    const FrameworkSessionHost::Landing landing = session().getLanding();
    // A locked home would be a dead end for a new user, so the events scene opens instead, without
    // the landing's tab or event.
    if (landing.sceneType == SceneType::Home && isHomeLocked()) {
        SwitchSceneManager::switchScene(SceneType::Events);
        return;
    }
    auto data = engine::make<LevelOneData>();
    data->filterMode = landing.tabId;
    data->gotoId = landing.eventId;
    SwitchSceneManager::switchScene(SwitchSceneManager::getNameFromSceneType(landing.sceneType), landing.layoutName,
                                    data);
}

void DeepLinkManager::pushSecondaryScene(const LinkRecord& record)
{
    // The alias is resolved first, so that both names take the same path below.
    std::string name = links::text(record, links::kSecondaryScene);
    if (name == "CurrencyPurchaseScene")
        name = "IAPPlusEarnPopup";

    // The promo tab is queued even in the game, and the earn tab opens at once even during
    // loading. The remaining names follow inGame.
    if (name == "IAPPromo")
        queuedPopupKind = QueuedPopup::PromoTab;
    else if (name == "EarnPopup")
        links::launchEarnPopup(StoreTab::TabEarn);
    else if (inGame)
        openSecondaryScene(name, record);
    else
        queueSecondaryScene(name);
}

void DeepLinkManager::queueSecondaryScene(const std::string& name)
{
    // Names other than these three are dropped during loading. There is a single slot, so a later
    // request replaces an earlier one.
    if (name == "IAPPlusEarnPopup")
        queuedPopupKind = QueuedPopup::DiamondsTab;
    else if (name == "AccountInfoPopup")
        queuedPopupKind = QueuedPopup::Account;
    else if (name == "Clan")
        queuedPopupKind = QueuedPopup::OwnClan;
}

void DeepLinkManager::openSecondaryScene(const std::string& name, const LinkRecord& record)
{
    // Reached only while inGame is set, so the final branch, which accepts unlisted names, does
    // not serve a launch link.
    if (name == "EventStyle")
        links::pushEvent(record);
    else if (name == "ArticleLevelTwoPopup")
        links::pushStoryPopup(record);
    else if (name == "ArticleLevelTwo")
        links::pushStoryScene(record);
    else if (name == "IAPPlusEarnPopup")
        links::launchEarnPopup(StoreTab::TabDiamonds);
    else if (name == "AccountInfoPopup")
        links::launchAccountInfoPopup();
    else if (name == "EmailPermissionPopup")
        sceneStack().pushPopup(name, "promotion");
    else if (name == "MatchMeQuizPopup")
        links::pushMatchMeQuiz();
    else if (name == "Profile")
        links::pushProfile(record);
    else if (name == "Clan")
        links::pushClan(record);
    else
        links::pushNamedPopup(name, record);
}

bool DeepLinkManager::checkAndLaunchQueuedPopup()
{
    // Taken first: the popup's own scene may enter, and ask again, before this returns.
    const QueuedPopup kind = std::exchange(queuedPopupKind, QueuedPopup::None);
    switch (kind) {
    case QueuedPopup::None:
        return false;
    case QueuedPopup::EarnTab:
        links::launchEarnPopup(StoreTab::TabEarn);
        break;
    case QueuedPopup::DiamondsTab:
        links::launchEarnPopup(StoreTab::TabDiamonds);
        break;
    case QueuedPopup::PromoTab:
        links::launchEarnPopup(StoreTab::TabPromo);
        break;
    case QueuedPopup::Account:
        links::launchAccountInfoPopup();
        break;
    case QueuedPopup::OwnClan:
        links::launchClanPopup(linkState);
        break;
    }
    return true;
}

void DeepLinkManager::addCachedPixlog(const LinkRecord& record)
{
    const std::lock_guard lock(mutex_);
    cachedPixlogs.push_back(record);
}

void DeepLinkManager::executeCachedPixlogs(bool background)
{
    leaveBreadcrumb("executeCachedDeepLinkPixlogs BEGIN");
    std::vector<LinkRecord> records;
    {
        const std::lock_guard lock(mutex_);
        // The background case works on a copy and keeps the originals, so the "state" added below
        // does not appear when they are sent again. Sending happens after the lock is released, so
        // other threads can go on adding records.
        records = background ? cachedPixlogs : std::exchange(cachedPixlogs, {});
    }
    for (LinkRecord& record : records) {
        if (background)
            record["state"] = "background";
        logLinkPixel(record);
    }
    leaveBreadcrumb("executeCachedDeepLinkPixlogs FINISHED");
}

std::string DeepLinkManager::getLayoutName(const std::string& sceneName)
{
    if (!findLinkableScene(sceneName))
        return {};
    // The classic name counts as the new hub in a session with a bottom bar, matching the rename
    // in pushScene: "EventLevelOne" then gives "base" and otherwise "level_1".
    const bool isNewHub = sceneName == kEventsHub || (sceneName == kClassicEventsHub && session().usesBottomBar());
    return isNewHub ? "base" : "level_1";
}

int DeepLinkManager::getMaxTabIndex(const std::string& sceneName)
{
    const LinkableScene* scene = findLinkableScene(sceneName);
    // An unknown scene gets the limit 0, the same as a listed scene without tabs.
    return scene ? scene->tabCount : 0;
}

} // namespace velloquin
