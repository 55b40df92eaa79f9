#include "Controllers/Clans/FrenzyTabController.h"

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
#include "Layouts/PopupScenes/Clans/ClaimPieceBasePopup.h"
#include "Layouts/PopupScenes/Clans/ClanPopup.h"
#include "Layouts/PopupScenes/Clans/StartFrenzyPopupSceneData.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

namespace {

/// Unlike the clan scene's tab, this one opens no popup for gift pieces, and titles a missed goal as a result.
constexpr rally_tab::ClaimTitles kClaimTitles = {
    "welcome_runway_rally",
    "event_results_are_in",
    "localized_frenzy_board_congratulations_title",
    "event_results_are_in",
    nullptr,
};

constexpr const char* kFooterButtons[] = {"footer.btn_set_1.btn", "footer.btn_set_2.btn_1", "footer.btn_set_2.btn_2"};
constexpr float kBackgroundScaleWithoutFooter = 1.5f;

std::int64_t userId()
{
    return UIHost::current().cachedUserId();
}

} // namespace

FrenzyTabController::FrenzyTabController(PlacableScrollView* list) : list_(list) {}

FrenzyTabController::~FrenzyTabController()
{
    if (list_)
        list_->scrollEnabled = true;
    rallyPage_ = nullptr;
    cancelServerCalls(this);
    clanPopup_ = nullptr;
    // A claim popup that outlives the tab must not call into it.
    if (auto* claim = sceneStack().currentPopupAs<ClaimPieceBasePopup>())
        claim->setOnExitHandler({});
}

void FrenzyTabController::loadFrenzyTabData()
{
    freezeList();
    if (clanPopup_) {
        clanPopup_->setChildVisible("footer.btn_set_1", false);
        clanPopup_->setChildVisible("footer.btn_set_2", true);
        removeFooterHandlers();
        const bool leads = clanPopup_->getUserIsHeadOfClan() || clanPopup_->getUserIsCoLeaderOfClan();
        clanPopup_->setText("footer.btn_set_2.btn_2", localized(leads ? "start_frenzy" : "frenzy_start_request"),
                            Fit::Shrink, TextFlags::UpperCase);
        clanPopup_->onTap("footer.btn_set_2.btn_2", TapHandler(this, &FrenzyTabController::activateFooterBtn));
        clanPopup_->setText("footer.btn_set_2.btn_1", localized("frenzy_footer_show_prizes"), Fit::Shrink,
                            TextFlags::UpperCase);
        clanPopup_->onTap("footer.btn_set_2.btn_1", TapHandler(this, &FrenzyTabController::activateShowPrizePopup));
    }
    requestBoard();
}

void FrenzyTabController::removeFooterHandlers()
{
    for (const char* button : kFooterButtons)
        clanPopup_->removeTapHandlers(button);
}

void FrenzyTabController::requestBoard()
{
    callServer(this, "GetFrenzyBoard", {}, &FrenzyTabController::getFrenzyBoardDataCallback);
}

void FrenzyTabController::freezeList()
{
    if (!list_)
        return;
    list_->stopScroll();
    list_->scrollEnabled = false;
    list_->disableTouchofChildren(false);
    engine::eventDispatcher().pauseListenersForTarget(list_, true);
}

void FrenzyTabController::thawList()
{
    if (!list_)
        return;
    list_->scrollEnabled = true;
    list_->enableTouchofChildren(false);
    engine::eventDispatcher().resumeListenersForTarget(list_, true);
}

void FrenzyTabController::getFrenzyBoardDataCallback(const GameJSONValue& reply, bool success, bool)
{
    if (success) {
        initialActionReturned_ = true;
        bool rallyRunning = false;
        bool clanRally = false;
        bool hasUserBoard = false;
        {
            const ModelsCacheReadLock lock;
            const auto* cache = ModelsCache::singleton();
            const auto* user = cache->get<UserDataObject>(userId());
            const auto* board = user ? cache->get<UserFrenzyBoardDataObject>(user->currentUserFrenzyBoardId) : nullptr;
            const auto* clan = user ? cache->get<ClanDataObject>(user->clanId) : nullptr;
            hasUserBoard = board != nullptr;
            rallyRunning = board && cache->get<FrenzyDataObject>(board->currentFrenzyId);
            clanRally = clan && clan->currentFrenzyId > 0;
        }

        const int count = hasUserBoard ? showStartingPopup() : 0;
        if (rallyRunning)
            growListOverFooter();
        if (clanPopup_)
            clanPopup_->showFooter(true);
        if (rallyRunning || clanRally)
            setUpPrizeButtonFooter();
        rallyPage_ = nullptr;
        rallyPage_ = engine::make<ClanFrenzyLayout>(list_, count >= 1);
        if (rallyRunning && list_) {
            list_->addData(createLayout<RunwayProgressLayout>(), false, {}, false, {});
            availableHeaderShown_ = false;
            rallyPage_->addSpacer(0.25f);
            ShowEventFeed(reply);
            list_->addData(PlacableLayout::createAndParseLayout("story_spacer"), false, {}, false, {});
            rallyPage_->addOptionsLayout();
            if (clanPopup_)
                clanPopup_->showFooter(false);
        }
    }
    thawList();
}

/// While the player's rally runs the list reaches over the footer's place.
void FrenzyTabController::growListOverFooter()
{
    if (!clanPopup_ || !list_)
        return;
    if (engine::Node* background = clanPopup_->findOptional("container.bg"))
        background->setScaleY(kBackgroundScaleWithoutFooter);
    const float footerHeight = clanPopup_->getChildSize("footer").height * Placer::getMinScale();
    const engine::Size size = list_->getContentSize();
    list_->setContentSize({size.width, size.height + footerHeight});
    list_->setPositionY(-footerHeight);
}

void FrenzyTabController::setUpPrizeButtonFooter()
{
    if (!clanPopup_)
        return;
    clanPopup_->setChildVisible("footer.btn_set_1", true);
    clanPopup_->setChildVisible("footer.btn_set_2", false);
    removeFooterHandlers();
    clanPopup_->setText("footer.btn_set_1.btn", localized("frenzy_footer_show_prizes"), Fit::Shrink,
                        TextFlags::UpperCase);
    clanPopup_->onTap("footer.btn_set_1.btn", TapHandler(this, &FrenzyTabController::activateShowPrizePopup));
}

int FrenzyTabController::showStartingPopup()
{
    const rally_tab::PendingGroup group = rally_tab::readFirstPendingGroup();
    if (group.pieces.empty())
        return 0;
    TapHandler onExit;
    if (clanPopup_) {
        // The handler holds the popup weakly: the claim popup may outlive it.
        const std::weak_ptr<TapHandler> reload = clanPopup_->createSharedPtr({clanPopup_, &ClanPopup::reloadFrenzy});
        onExit = [reload](engine::Node* sender) {
            if (const auto handler = reload.lock())
                (*handler)(sender);
        };
    }
    rally_tab::pushClaimPopup(group, kClaimTitles, std::move(onExit));
    return static_cast<int>(group.pieces.size());
}

void FrenzyTabController::ShowEventFeed(const GameJSONValue& reply)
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

void FrenzyTabController::addFeedHeader(StoryTypes type)
{
    if (!list_)
        return;
    if (type == kAvailable) {
        PlacableLayout* header = PlacableLayout::createAndParseLayout("story_header_temp");
        header->setText("txt_title", localized("enter_runway_rally_challenges"), Fit::Shrink);
        header->setChildVisible("btn", false);
        list_->addData(header, false, {}, false, {});
        PlacableLayout* text = PlacableLayout::createAndParseLayout("story_txt_temp");
        text->setText("txt", localized("enter_these_runway_rally_challenges"), Fit::GrowHeight);
        list_->addData(text, false, {}, false, {});
        if (rallyPage_)
            rallyPage_->addSpacer(0.25f);
        return;
    }
    PlacableLayout* header = PlacableLayout::createAndParseLayout("feed_event_header");
    header->setText("txt_title", localized(rally_tab::sectionTitleKey(type)), Fit::Shrink);
    header->setChildVisible("txt_time", false);
    list_->addData(header, false, {}, false, {});
}

void FrenzyTabController::createFeedModules(std::vector<int> eventIds)
{
    if (!list_)
        return;
    for (int eventId : eventIds) {
        list_->addData(engine::create<FrenzyStoryModuleLayout>(list_, eventId), false, {}, false, {});
        list_->addData(PlacableLayout::createAndParseLayout("story_spacer"), false, {}, false, {});
    }
}

void FrenzyTabController::activateFooterBtn(engine::Node*)
{
    if (!clanPopup_ || (rallyPage_ && rallyPage_->getIsParticipationBtnActive()))
        return;
    const bool participant = rally_tab::isParticipant(clanPopup_->getClanId());
    if (!clanPopup_->getUserIsHeadOfClan() && !clanPopup_->getUserIsCoLeaderOfClan()) {
        clanPopup_->tabActionThree(nullptr);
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

void FrenzyTabController::activateShowPrizePopup(engine::Node*)
{
    ClanFrenzyRunwayBoard::showPrizePopup({this, &FrenzyTabController::closePopup});
}

void FrenzyTabController::closePopup(engine::Node*)
{
    sceneStack().popPopup();
}

void FrenzyTabController::onApplicationWillEnterForeground()
{
    if (!initialActionReturned_)
        requestBoard();
    if (rallyPage_ && !rallyPage_->getPendingParticipation().empty())
        callServer(rallyPage_.get(), "FrenzyParticipate", rallyPage_->getPendingParticipation(),
                   &ClanFrenzyLayout::switchParticipate);
}

} // namespace velloquin
