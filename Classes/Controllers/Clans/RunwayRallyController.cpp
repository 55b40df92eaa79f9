#include "Controllers/Clans/RunwayRallyController.h"

#include "Controllers/Clans/RallyTabParts.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Clans/FrenzyDataObject.h"
#include "Data/Models/Clans/UserFrenzyBoardDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Clans/ClanFrenzyLayout.h"
#include "Layouts/Clans/ClanFrenzyRunwayBoard.h"
#include "Layouts/Clans/FrenzyStoryModuleLayout.h"
#include "Layouts/Clans/RunwayProgressLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/StartFrenzyPopupSceneData.h"
#include "Layouts/PushedScenes/Clans/ClanScene.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

namespace {

/// The claim popups' titles by the first pending piece's type.
constexpr rally_tab::ClaimTitles kClaimTitles = {
    "welcome_runway_rally",
    "event_results_are_in",
    "localized_frenzy_board_congratulations_title",
    "localized_frenzy_board_congratulations_title",
    "frenzy_piece_gift_title",
};

std::int64_t userId()
{
    return UIHost::current().cachedUserId();
}

} // namespace

RunwayRallyController::RunwayRallyController(PushedSceneBase* scene)
{
    setParentScene(scene);
}

RunwayRallyController::~RunwayRallyController()
{
    rallyPage_ = nullptr;
    cancelServerCalls(this);
}

void RunwayRallyController::initialize()
{
    freezeList();
    {
        const ModelsCacheReadLock lock;
        const auto* cache = ModelsCache::singleton();
        const auto* user = cache->get<UserDataObject>(userId());
        const auto* clan = user ? cache->get<ClanDataObject>(user->clanId) : nullptr;
        if (user && clan) {
            clanId_ = user->clanId;
            headOfClan_ = clan->leaders.contains(static_cast<std::int32_t>(userId()));
            coLeaderOfClan_ = clan->coleaders.contains(static_cast<std::int32_t>(userId()));
        }
    }
    requestBoard();
}

void RunwayRallyController::requestBoard()
{
    callServer(this, "GetFrenzyBoard", {}, &RunwayRallyController::getFrenzyBoardDataCallback);
}

/// Nothing in the list reacts until the reply has been handled.
void RunwayRallyController::freezeList()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    list->stopScroll();
    list->scrollEnabled = false;
    list->disableTouchofChildren(false);
    engine::eventDispatcher().pauseListenersForTarget(list, true);
}

void RunwayRallyController::thawList()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    list->scrollEnabled = true;
    list->enableTouchofChildren(false);
    engine::eventDispatcher().resumeListenersForTarget(list, true);
}

void RunwayRallyController::getFrenzyBoardDataCallback(const GameJSONValue& reply, bool success, bool)
{
    if (success) {
        if (reply.HasMember("instruction_set_ids"))
            GuidedFlowManager::singleton()->proccessIncommingInstructionIds(reply["instruction_set_ids"]);
        initialActionReturned_ = true;

        bool rallyRunning = false;
        bool clanRally = false;
        {
            const ModelsCacheReadLock lock;
            const auto* cache = ModelsCache::singleton();
            const auto* user = cache->get<UserDataObject>(userId());
            const auto* board = user ? cache->get<UserFrenzyBoardDataObject>(user->currentUserFrenzyBoardId) : nullptr;
            const auto* clan = user ? cache->get<ClanDataObject>(user->clanId) : nullptr;
            rallyRunning = board && cache->get<FrenzyDataObject>(board->currentFrenzyId);
            clanRally = clan && clan->currentFrenzyId > 0;
        }

        const int count = showStartingPopup();
        // Building the page empties the list below the host's tab bar.
        rallyPage_ = nullptr;
        rallyPage_ = engine::make<ClanFrenzyLayout>(getScrollView(), count >= 1);

        PlacableScrollView* list = getScrollView();
        if (rallyRunning && list) {
            list->addData(createLayout<RunwayProgressLayout>(), false, {}, false, {});
            availableHeaderShown_ = false;
            rallyPage_->addSpacer(0.25f);
            ShowEventFeed(reply);
            list->addData(PlacableLayout::createAndParseLayout("story_spacer"), false, {}, false, {});
            rallyPage_->addOptionsLayout();
        } else if (list) {
            list->addData(PlacableLayout::createAndParseLayout("story_spacer"), false, {}, false, {});
            if (!clanRally)
                addStartFrenzyButton();
            addOptionRow("view_prizes", "tap_to_see_prizes", {this, &RunwayRallyController::activateShowPrizePopup},
                         {});
            addOptionRow("more_information", "tap_to_see_rally_information",
                         {rallyPage_.get(), &ClanFrenzyLayout::activateFrenzyStory}, "more_information");
        }
    }
    thawList();
    GuidedFlowManager::fireEvent("CONTROLLER_LOADED", "RunwayRallyController");
}

void RunwayRallyController::addOptionRow(const std::string& titleKey, const std::string& subtitleKey,
                                         const TapHandler& handler, const std::string& tag)
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("base_option_sub_icn");
    row->setGlyph("btn", "arrow_right");
    row->setText("txt_title", localized(titleKey), Fit::Shrink, TextFlags::UpperCase);
    row->setText("txt_subtitle", localized(subtitleKey), Fit::Shrink);
    row->onTap("btn", handler);
    if (PlacableScrollView* list = getScrollView())
        list->addData(row, false, {}, false, tag);
}

int RunwayRallyController::showStartingPopup()
{
    const rally_tab::PendingGroup group = rally_tab::readFirstPendingGroup();
    if (group.pieces.empty())
        return 0;
    TapHandler onExit;
    if (auto* clanScene = dynamic_cast<ClanScene*>(getParentScene())) {
        // The handler holds the scene weakly: a claim popup may outlive it.
        const std::weak_ptr<TapHandler> refresh = clanScene->createSharedPtr({clanScene, &ClanScene::refreshRallyTab});
        onExit = [refresh](engine::Node* sender) {
            if (const auto handler = refresh.lock())
                (*handler)(sender);
        };
    }
    rally_tab::pushClaimPopup(group, kClaimTitles, std::move(onExit));
    return static_cast<int>(group.pieces.size());
}

void RunwayRallyController::ShowEventFeed(const GameJSONValue& reply)
{
    for (const rally_tab::FeedList& feed : rally_tab::kFeedLists) {
        const std::vector<int> ids = rally_tab::eventIdsOf(reply[feed.key]);
        if (ids.empty())
            continue;
        if (!feed.isAvailable)
            addFeedHeader(static_cast<StoryTypes>(feed.section));
        else if (!availableHeaderShown_) {
            addFeedHeader(kAvailable);
            availableHeaderShown_ = true;
        }
        createFeedModules(ids);
    }
}

void RunwayRallyController::addFeedHeader(StoryTypes type)
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    if (type == kAvailable) {
        PlacableLayout* header = PlacableLayout::createAndParseLayout("story_section_header");
        header->setText("txt_title", localized("enter_runway_rally_challenges"), Fit::Shrink);
        header->setChildVisible("btn", false);
        list->addData(header, false, {}, false, {});
        PlacableLayout* text = PlacableLayout::createAndParseLayout("story_txt");
        text->setText("txt", localized("enter_these_runway_rally_challenges"), Fit::GrowHeight);
        list->addData(text, false, {}, false, {});
        if (rallyPage_)
            rallyPage_->addSpacer(0.25f);
        return;
    }
    PlacableLayout* header = PlacableLayout::createAndParseLayout("feed_event_header");
    header->setText("txt_title", localized(rally_tab::sectionTitleKey(type)), Fit::Shrink);
    header->setChildVisible("txt_time", false);
    list->addData(header, false, {}, false, {});
}

void RunwayRallyController::createFeedModules(std::vector<int> eventIds)
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    for (int eventId : eventIds) {
        list->addData(engine::create<FrenzyStoryModuleLayout>(list, eventId), false, {}, false, {});
        list->addData(PlacableLayout::createAndParseLayout("story_spacer"), false, {}, false, {});
    }
}

void RunwayRallyController::addStartFrenzyButton()
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("base_option_sub_icn");
    row->setText("btn", StringUtil::addTagToText(StringUtil::kTagGold, HudTopLayout::getFontSymbol("arrow_right")));
    row->onTap("btn", TapHandler(this, &RunwayRallyController::activateFooterBtn));
    const bool leads = headOfClan_ || coLeaderOfClan_;
    row->setText("txt_title", localized(leads ? "start_frenzy" : "frenzy_start_request"), Fit::Shrink,
                 TextFlags::UpperCase);
    row->setText("txt_subtitle", localized("minimum_members_required"), Fit::Shrink);
    if (PlacableScrollView* list = getScrollView())
        list->addData(row, false, {}, false, "start_frenzy");
}

void RunwayRallyController::activateFooterBtn(engine::Node*)
{
    if (rallyPage_ && rallyPage_->getIsParticipationBtnActive())
        return;
    const bool participant = rally_tab::isParticipant(clanId_);
    if (!headOfClan_ && !coLeaderOfClan_) {
        if (auto* clanScene = dynamic_cast<ClanScene*>(getParentScene()))
            clanScene->goToChat();
        return;
    }
    if (participant) {
        sceneStack().pushPopup("StartFrenzyPopup", "generic", engine::make<StartFrenzyPopupSceneData>());
        return;
    }
    if (rallyPage_ && !rallyPage_->getPendingParticipation().empty())
        return;
    rally_tab::showStartFailure();
}

void RunwayRallyController::activateShowPrizePopup(engine::Node*)
{
    ClanFrenzyRunwayBoard::showPrizePopup({this, &RunwayRallyController::closePopup});
}

void RunwayRallyController::closePopup(engine::Node*)
{
    sceneStack().popPopup();
}

void RunwayRallyController::onApplicationWillEnterForeground()
{
    if (!initialActionReturned_)
        requestBoard();
    if (rallyPage_ && !rallyPage_->getPendingParticipation().empty())
        callServer(rallyPage_.get(), "FrenzyParticipate", rallyPage_->getPendingParticipation(),
                   &ClanFrenzyLayout::switchParticipate);
}

void RunwayRallyController::reloadScene()
{
    if (rallyPage_)
        rallyPage_->reloadScene();
}

void RunwayRallyController::setParticationState(bool on)
{
    if (rallyPage_)
        rallyPage_->setParticationState(on);
}

} // namespace velloquin
