#include "Controllers/Clans/RunwayRallyController.h"

#include "Controllers/Clans/RallyTabParts.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Clans/FrenzyDataObject.h"
#include "Data/Models/Clans/UserFrenzyBoardDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Clans/ClanFrenzyLayout.h"
#include "Layouts/Clans/ClanFrenzyRunwayBoard.h"
#include "Layouts/Clans/RunwayProgressLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Clans/ClanScene.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

namespace {

/// The claim popups' titles by the first pending piece's type; a placeholder of a missed goal is titled as an event's
/// result whatever the table says (`rally_tab::pushClaimPopup`).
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
    // A server notice on another call drops the board too, and no return follows whose hook could ask again: it ends
    // there as its own notice ends it, a failed reply, and the frozen list moves again. The return's own drop is left
    // to its hook.
    droppedBoard_.listenForNotice(this, "GetFrenzyBoard",
                                  [this] { getFrenzyBoardDataCallback(GameJSONValue(), false, false); });
    callServer(this, "GetFrenzyBoard", {}, &RunwayRallyController::getFrenzyBoardDataCallback);
}

/// Nothing in the list reacts until the reply has been handled.
void RunwayRallyController::freezeList()
{
    rally_tab::freezeList(getScrollView());
}

void RunwayRallyController::thawList()
{
    rally_tab::thawList(getScrollView());
}

void RunwayRallyController::getFrenzyBoardDataCallback(const GameJSONValue& reply, bool success, bool)
{
    droppedBoard_.stop();
    if (success) {
        if (reply.HasMember("instruction_set_ids"))
            GuidedFlowManager::singleton()->proccessIncommingInstructionIds(reply["instruction_set_ids"]);
        initialActionReturned_ = true;

        const rally_tab::RallyState state = rally_tab::readRallyState();

        const int count = showStartingPopup();
        // Building the page empties the list below the host's tab bar.
        rallyPage_ = nullptr;
        rallyPage_ = engine::make<ClanFrenzyLayout>(getScrollView(), count >= 1);

        PlacableScrollView* list = getScrollView();
        if (state.rallyRunning && list) {
            availableHeaderShown_ = false;
            rally_tab::addRunningRallyRows(list, *rallyPage_, [this, &reply] { ShowEventFeed(reply); });
        } else if (list) {
            list->addData(PlacableLayout::createAndParseLayout("story_spacer"), false, {}, false, {});
            if (!state.clanRally)
                addStartFrenzyButton();
            addOptionRow("view_prizes", "tap_to_see_prizes", {this, &RunwayRallyController::activateShowPrizePopup},
                         {});
            addOptionRow("more_information", "tap_to_see_rally_information",
                         {rallyPage_.get(), &ClanFrenzyLayout::activateFrenzyStory}, "more_information");
        }
    } else {
        clearRowsOfTheTabBefore();
    }
    thawList();
    GuidedFlowManager::fireEvent("CONTROLLER_LOADED", "RunwayRallyController");
}

/// A refused board leaves no rows but the tab bar, where a refusal is meant to leave the list as it was. The rows that
/// the list holds then are those of the tab shown before, the about tab's or an earlier board's, whose controller and
/// page are gone: kept, they showed that tab or that board as if it were the rally's current one, with every button
/// dead. The tab stands empty, as on a first opening, until a return to the game asks for the board again.
void RunwayRallyController::clearRowsOfTheTabBefore()
{
    if (PlacableScrollView* list = getScrollView())
        list->clearData(ClanFrenzyLayout::kFirstPageRow);
}

void RunwayRallyController::addOptionRow(const std::string& titleKey, const std::string& subtitleKey,
                                         const TapHandler& handler, const std::string& tag)
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("base_option_sub_icn");
    row->setGlyph("btn", "arrow_right");
    row->setText("txt_title", localized(titleKey), Fit::Shrink, TextFlags::UpperCase);
    row->setText("txt_subtitle", localized(subtitleKey), Fit::Shrink);
    row->onTap("btn", whileAlive(life_, handler));
    if (PlacableScrollView* list = getScrollView())
        list->addData(row, false, {}, false, tag);
}

int RunwayRallyController::showStartingPopup()
{
    std::weak_ptr<TapHandler> refresh;
    if (auto* clanScene = dynamic_cast<ClanScene*>(getParentScene()))
        refresh = clanScene->createSharedPtr({clanScene, &ClanScene::refreshRallyTab});
    return rally_tab::showFirstClaim(kClaimTitles, refresh);
}

void RunwayRallyController::ShowEventFeed(const GameJSONValue& reply)
{
    rally_tab::showEventFeed(
        reply, availableHeaderShown_, [this](int section) { addFeedHeader(static_cast<StoryTypes>(section)); },
        [this](const std::vector<int>& ids) { createFeedModules(ids); });
}

void RunwayRallyController::addFeedHeader(StoryTypes type)
{
    rally_tab::addFeedHeader(getScrollView(), type, rallyPage_.get(), {"story_section_header", "story_txt"});
}

void RunwayRallyController::createFeedModules(std::vector<int> eventIds)
{
    rally_tab::addFeedCards(getScrollView(), eventIds);
}

void RunwayRallyController::addStartFrenzyButton()
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("base_option_sub_icn");
    row->setText("btn", StringUtil::addTagToText(StringUtil::kTagGold, HudTopLayout::getFontSymbol("arrow_right")));
    row->onTap("btn", whileAlive(life_, TapHandler(this, &RunwayRallyController::activateFooterBtn)));
    const bool leads = headOfClan_ || coLeaderOfClan_;
    row->setText("txt_title", localized(leads ? "start_frenzy" : "frenzy_start_request"), Fit::Shrink,
                 TextFlags::UpperCase);
    row->setText("txt_subtitle", localized("minimum_members_required"), Fit::Shrink);
    if (PlacableScrollView* list = getScrollView())
        list->addData(row, false, {}, false, "start_frenzy");
}

void RunwayRallyController::activateFooterBtn(engine::Node*)
{
    rally_tab::startRally(clanId_, headOfClan_ || coLeaderOfClan_, rallyPage_.get(), [this] {
        if (auto* clanScene = dynamic_cast<ClanScene*>(getParentScene()))
            clanScene->goToChat();
    });
}

void RunwayRallyController::activateShowPrizePopup(engine::Node*)
{
    // The tab may be built again under the prizes.
    ClanFrenzyRunwayBoard::showPrizePopup(
        whileAlive(life_, TapHandler(this, &RunwayRallyController::closePopup), &closeOrphanedDialog));
}

void RunwayRallyController::closePopup(engine::Node*)
{
    sceneStack().popPopup();
}

void RunwayRallyController::onApplicationWillEnterForeground()
{
    rally_tab::resumeAfterForeground(
        initialActionReturned_, [this] { requestBoard(); }, rallyPage_.get());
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
