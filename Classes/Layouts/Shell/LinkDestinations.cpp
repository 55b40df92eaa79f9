/*
 * Turns the fields of a link record into a scene switch or a popup. Each function reads the ids or
 * names it needs, builds the data object for its screen, and hands it to the scene switcher, the
 * popup stack or the clan navigation. Events and stories are checked against the models first, and
 * an unusable one ends the call without a message.
 */
#include "Layouts/Shell/LinkDestinations.h"

#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Feed/StoryDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/FrameworkHost.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Account/AccountInfoPopupSceneData.h"
#include "Layouts/PopupScenes/Clans/GenericQuizPopupSceneData.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Layouts/PushedScenes/Framework/LevelTwoData.h"
#include "Utilities/SimpleFileIO.h"

#include <optional>

namespace velloquin::links {

namespace {

std::optional<StoryDataObject> linkedStory(const LinkRecord& record)
{
    // An id of zero or less gives nullopt without a lookup. The result is a copy of the story,
    // which pushStoryScene can put into its scene data.
    const std::int64_t id = number(record, kDataObjectNumber);
    return id > 0 ? copyModel<StoryDataObject>(id) : std::nullopt;
}

} // namespace

void pushEvent(const LinkRecord& record)
{
    const std::int64_t id = number(record, kDataObjectNumber);
    const std::string status = readField(id, &EventDataObject::status);
    // With id 42, "available" or "featured" opens the styling scene; any other status leaves the
    // player where they are, as does id 0.
    if (id > 0 && (status == "available" || status == "featured"))
        SwitchSceneManager::switchScene(SceneType::EventStyle, SwitchSceneManager::getEventStyleSceneData(id));
}

void pushStoryPopup(const LinkRecord& record)
{
    // The story is fetched only to learn whether it exists; the popup receives just its id.
    if (!linkedStory(record))
        return;
    auto data = engine::make<ArticleLevelTwoPopupSceneData>();
    data->setModuleDataId(static_cast<int>(number(record, kDataObjectNumber)));
    sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", data, kReplacePrevious);
}

void pushStoryScene(const LinkRecord& record)
{
    const auto story = linkedStory(record);
    if (!story)
        return;
    auto data = engine::make<LevelTwoData>();
    data->story = *story;
    // With neither article data nor a shopping page, the scene starts on the event tab. If either
    // is present, the tab stays as LevelTwoData set it.
    if (story->articleData.empty() && story->shoppingPage.empty())
        data->currentTab = LevelTwoData::kEventTab;
    SwitchSceneManager::switchScene(SceneType::Article, data);
}

void pushProfile(const LinkRecord& record)
{
    auto data = engine::make<ModalProfileSceneData>();
    data->userId = static_cast<std::int32_t>(number(record, kGoToId));
    sceneStack().pushPopup(getModalProfilePopupName(), getModalProfilePopupLayoutName(), data, kReplacePrevious);
}

void pushClan(const LinkRecord& record)
{
    // Here kGoToId is the clan. The named popup that follows still needs a plain layout name in
    // the link.
    goToClanPopup(static_cast<int>(number(record, kGoToId)), 0, false);
    pushNamedPopup("Clan", record);
}

void pushMatchMeQuiz()
{
    // The popup beneath is hidden, not removed as with kReplacePrevious.
    sceneStack().pushPopup("MatchMeQuizPopup", "generic", engine::make<GenericQuizPopupSceneData>(),
                           {.hidePrevious = true});
}

void pushNamedPopup(const std::string& name, const LinkRecord& record)
{
    const std::string layoutName = text(record, kLayoutName);
    // The layout name comes from the link, so anything but a plain file name opens nothing.
    if (simple_file_io::isPlainFileName(layoutName))
        sceneStack().pushPopup(
            name, layoutName, {},
            {.removePrevious = isOn(record, kPopPrevious), .hidePrevious = isOn(record, kHidePrevious)});
}

void launchEarnPopup(IAPPlusEarnPopupSceneData::eTabs tab)
{
    // The watch count is reset on every launch, before the popup is pushed.
    FrameworkHudHost::current().resetPopupWatchCount();
    auto data = engine::make<IAPPlusEarnPopupSceneData>();
    data->setSelectedTab(tab);
    sceneStack().pushPopup("IAPPlusEarnPopup", "generic", data, kReplacePrevious);
}

void launchAccountInfoPopup()
{
    sceneStack().pushPopup("AccountInfoPopup", "generic", engine::make<AccountInfoPopupSceneData>(), kReplacePrevious);
}

void launchClanPopup(const LinkRecord& record)
{
    // The clan comes from the player's own profile, and kGoToId chooses the tab, unlike in
    // pushClan, where the same field is the clan id.
    const int clanId = readField(FrameworkSessionHost::current().getCachedUserID(), &UserProfileDataObject::clanId);
    goToClanPopup(clanId, static_cast<int>(number(record, kGoToId)), false);
}

} // namespace velloquin::links
