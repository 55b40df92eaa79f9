/*
 * Opens the game's destinations by type or by class name. One table says for each type which class
 * serves it in the classic and the version 3 interface, which tab and bottom button go with it and
 * which tutorial lock can bar it. A switch looks up a copy of the entry, adapts it to the user's
 * clan, checks the lock, fills in default data, marks the bottom bar and pushes the scene. The
 * same table is read backwards to get from a class name to a type, so the order of its rows
 * matters.
 */
#include "Layouts/Framework/SwitchSceneManager.h"

#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/FrameworkHost.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PushedScenes/Dressing/CreateLookSceneData.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"

#include <optional>
#include <string_view>

namespace velloquin {

using engine::Ref;

namespace {

using Locks = UserTutorialProgressTrackerDataObject::LockedFeatures;

/// The class that serves a type in one interface version, and the tab it opens on.
struct SceneInfo {
    // Empty when the interface version has no scene of its own for the type.
    std::string_view name = {};
    int tab = 0;
};

struct Destination {
    SceneType type;
    SceneInfo classic = {};
    SceneInfo version3 = {};
    BottomButton button = BottomButton::More;
    /// Opened without data, the scene gets a LevelOneData with its default tab.
    bool hasTabs = false;
    // Names the flag to read in the user's tracker; null for a destination that can't be locked.
    bool Locks::*lock = nullptr;
};

// clang-format off
constexpr Destination kDestinations[] = {
    {SceneType::Home,       {"WhatsHotLevelOne"}, {},                           BottomButton::Home,    false, &Locks::leaderboard},
    {SceneType::Clan,       {},                   {"ClanScene"},                BottomButton::Clan,    true,  &Locks::clanJoin},
    {SceneType::Events,     {"EventLevelOne"},    {"EventsScene"},              BottomButton::Events,  true},
    {SceneType::Tour,       {"EventLevelOne", 1}, {"EventsScene", 1},           BottomButton::Events,  true,  &Locks::tour},
    {SceneType::Profile,    {"ProfileLevelOne"},  {"ProfileScene"},             BottomButton::Profile, true,  &Locks::profile},
    {SceneType::Inbox,      {"InboxLevelOne"},    {"ProfileScene", 1},          BottomButton::Profile, true,  &Locks::inbox},
    {SceneType::Voting,     {"JudgeLevelOne", 1}, {"EventsScene", 2},           BottomButton::Events,  true,  &Locks::voting},
    {SceneType::Shop,       {"ShopLevelOne"},     {},                           BottomButton::More,    true},
    {SceneType::ShopPage,   {"ShopLevelTwo"}},
    {SceneType::Deals,      {"DealsLevelOne"},    {},                           BottomButton::More,    true,  &Locks::shopOnline},
    {SceneType::Stories,    {"StoriesLevelOne"},  {},                           BottomButton::More,    true,  &Locks::story},
    {SceneType::CreateLook, {"CreateLook"},       {"CreateLookUltra"}},
    {SceneType::EventStyle, {"EventStyle"},       {"EventStyleUltra"},          BottomButton::Events},
    {SceneType::FashionFix, {"FashionFixStyleScene"}, {"FashionFixStyleScene"}, BottomButton::Events},
    {SceneType::Article,    {"ArticleLevelTwo"}},
    {SceneType::ClanStart,  {},                   {"ClanStartScene"},           BottomButton::Clan,    true,  &Locks::clanJoin},
    {SceneType::ClanSearch, {},                   {"AdvancedHouseSearchScene"}, BottomButton::Clan},
};
// clang-format on

FrameworkSessionHost& session()
{
    return FrameworkSessionHost::current();
}

// Returns a copy, so the caller may adapt it while the table stays constant. A type that is not in
// the table gets an entry without a scene.
Destination findDestination(SceneType type)
{
    for (const Destination& destination : kDestinations) {
        if (destination.type == type)
            return destination;
    }
    return {type};
}

/// Version 3 falls back on the classic scenes; the classic interface has only its own.
SceneInfo activeScene(const Destination& destination)
{
    // With the bottom bar, Profile gives ProfileScene, while Shop has no version 3 class and gives
    // ShopLevelOne. Without the bar, Clan gives an empty name.
    return session().usesBottomBar() && !destination.version3.name.empty() ? destination.version3 : destination.classic;
}

// Counts as open when the old login flow is in use or the tracker is not in the cache.
bool isLocked(const Destination& destination)
{
    if (!destination.lock || session().getUseOldLoginFlow())
        return false;
    const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(session().getCachedUserID());
    return tracker && tracker->lockedFeatures.*destination.lock;
}

/// Nothing while the user's model is missing.
std::optional<std::int32_t> userClanId()
{
    // Keeps a missing user apart from clan id 0, which adaptToClanState() treats as a user without
    // a clan.
    const auto user = readModel<UserDataObject>(session().getCachedUserID());
    return user ? std::optional(user->clanId) : std::nullopt;
}

/// Adjusts the two clan destinations to the user.
void adaptToClanState(Destination& destination)
{
    const auto clanId = userClanId();
    if (!clanId) {
        destination.button = BottomButton::More;
        destination.hasTabs = false;
        destination.lock = nullptr;
    } else if (*clanId == 0 && session().usesBottomBar() && isFeatureOn(Feature::EnableMatchMeUser)) {
        // Clan then opens the start scene, and with hasTabs off that scene gets no default
        // LevelOneData.
        destination.version3 = {"ClanStartScene"};
        destination.hasTabs = false;
    }
}

// CreateLook gets "style" only when opened without data; with data it falls through to the general
// layouts at the end.
std::string layoutFor(SceneType type, bool hasData)
{
    if (type == SceneType::EventStyle || type == SceneType::FashionFix || (type == SceneType::CreateLook && !hasData))
        return "style";
    if (type == SceneType::ShopPage)
        return session().usesBottomBar() ? "shop_ultra" : "shop";
    return session().usesBottomBar() ? "base" : "level_1";
}

/// Opening the scene that is already showing rebuilds it without growing the history.
void pushWithoutRepeating(const std::string& name, const std::string& layoutName, Ref<SceneDataBase> data)
{
    const PushedSceneBase* current = sceneStack().currentScene;
    // Compared by class name, so two types served by one class, such as Events and Tour, count as
    // the same scene here.
    const bool showing = current && current->getObjectType() == name;
    sceneStack().pushScene(name, layoutName, std::move(data), {.addToHistory = !showing});
}

} // namespace

const SwitchSceneManager SwitchSceneManager::mgr;

void SwitchSceneManager::switchScene(SceneType type, Ref<SceneDataBase> data)
{
    // The order matters: the clan step can remove the lock, so it comes before the check, and the
    // check returns before the bar or the stack is touched.
    Destination destination = findDestination(type);
    if (type == SceneType::Clan || type == SceneType::ClanStart)
        adaptToClanState(destination);
    if (isLocked(destination))
        return;

    // Asked before the data is filled in below. Afterwards a CreateLook opened without data would
    // look like one with data and lose its "style" layout.
    const std::string layoutName = layoutFor(type, data != nullptr);
    if (!data && destination.hasTabs)
        data = getLevelOneData(type);
    else if (!data && type == SceneType::CreateLook)
        data = engine::make<CreateLookSceneData>();

    // A type without a scene is marked all the same, and the stack then refuses it. A scene whose class this build
    // lacks leaves the bar as it was, since the current scene stays.
    const std::string name(activeScene(destination).name);
    const bool marksBar = session().usesBottomBar() && (name.empty() || getClassMap()->contains(name));
    if (marksBar)
        FrameworkHudHost::current().toggleBottomButtonOn(destination.button);
    pushWithoutRepeating(name, layoutName, std::move(data));

    // A tutorial can keep the scene away as it is pushed; the bar then goes back to the scene still shown.
    const std::string& shown = sceneStack().currentSceneName;
    if (marksBar && !name.empty() && shown != name) {
        // When the scene still shown is not in the table there is no button to go back to, and the
        // mark stays.
        if (const SceneType shownType = getSceneTypeFromName(shown); shownType != SceneType::None)
            FrameworkHudHost::current().toggleBottomButtonOn(findDestination(shownType).button);
    }
}

// A name found in the table goes through its type, so locks, bar and default data apply. The
// layout passed in is then ignored, and the class may differ: ProfileLevelOne opens ProfileScene
// when the bottom bar is in use.
void SwitchSceneManager::switchScene(const std::string& name, const std::string& layoutName, Ref<SceneDataBase> data)
{
    if (const SceneType type = getSceneTypeFromName(name); type != SceneType::None)
        switchScene(type, std::move(data));
    else
        pushWithoutRepeating(name, layoutName, std::move(data));
}

// The first matching row wins. EventsScene stands in the rows of Events, Tour and Voting and gives
// Events; ProfileScene gives Profile, not Inbox.
SceneType SwitchSceneManager::getSceneTypeFromName(const std::string& name)
{
    if (name.empty())
        return SceneType::None;
    for (const Destination& destination : kDestinations) {
        // Rows without a scene in the current interface are passed over, so ClanScene gives None
        // without the bottom bar. Otherwise the names of both versions match.
        const bool reachable = !activeScene(destination).name.empty();
        if (reachable && (destination.classic.name == name || destination.version3.name == name))
            return destination.type;
    }
    return SceneType::None;
}

// Empty when the current interface has no scene for the type.
std::string SwitchSceneManager::getNameFromSceneType(SceneType type)
{
    return std::string(activeScene(findDestination(type)).name);
}

int SwitchSceneManager::getDefaultFilterMode(SceneType type)
{
    // Borrows the tab of Inbox, so a profile with an inbox alert opens on tab 1 of the same
    // ProfileScene instead of tab 0.
    if (type == SceneType::Profile && session().usesBottomBar() && FrameworkHudHost::current().hasInboxAlert())
        type = SceneType::Inbox;
    const SceneInfo scene = activeScene(findDestination(type));
    // Voting gives 2 with the bottom bar and 1 without it; a type with no scene gives -1.
    return scene.name.empty() ? -1 : scene.tab;
}

Ref<LevelOneData> SwitchSceneManager::getLevelOneData(SceneType type)
{
    auto data = engine::make<LevelOneData>();
    data->filterMode = getDefaultFilterMode(type);
    return data;
}

// Null counts leave the map of the new data as it is, and an event missing from the cache leaves
// sourceTab at its default. The counts are copied, so the caller's map need not outlive the call.
Ref<EventStyleSceneData> SwitchSceneManager::getEventStyleSceneData(std::int64_t eventId,
                                                                    const std::map<std::int64_t, int>* garmentCounts)
{
    auto data = engine::make<EventStyleSceneData>();
    data->eventId = static_cast<std::int32_t>(eventId);
    if (garmentCounts)
        data->currentEventGarmentCount = *garmentCounts;
    if (const auto event = readModel<EventDataObject>(eventId))
        data->sourceTab = event->eventQue == "tour";
    data->clearFilter = true;
    return data;
}

} // namespace velloquin
