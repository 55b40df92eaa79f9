#include "Controllers/Clans/FrenzyTabController.h"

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
#include "Layouts/PopupScenes/Clans/ClaimPieceBasePopup.h"
#include "Layouts/PopupScenes/Clans/ClanPopup.h"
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
/// The three-button set that the popup's info tab gives the clan's head: edit, leave and search.
constexpr const char* kHeadsFooterButtons[] = {"footer.btn_set_3.btn_1", "footer.btn_set_3.btn_2",
                                               "footer.btn_set_3.btn_3"};
constexpr float kBackgroundScaleWithoutFooter = 1.5f;

} // namespace

FrenzyTabController::FrenzyTabController(PlacableScrollView* list) : list_(list) {}

void FrenzyTabController::setScrollView(PlacableScrollView* list)
{
    list_ = list;
}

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
        putAwayHeadsFooter();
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

void FrenzyTabController::releaseFooter()
{
    if (clanPopup_)
        removeFooterHandlers();
    clanPopup_ = nullptr;
}

/// Departure: the tab hides the head's three-button set as well, which it is not said to touch. Left as the info tab
/// had shown it, that set stood over this tab's two buttons, and a head's tap on "START A RALLY" searched for a clan
/// (or left hers) where it should have opened the start popup. Its buttons answer nothing while hidden; the info tab
/// sets them up again as it comes back.
void FrenzyTabController::putAwayHeadsFooter()
{
    clanPopup_->setChildVisible("footer.btn_set_3", false);
    for (const char* button : kHeadsFooterButtons)
        clanPopup_->removeTapHandlers(button);
}

void FrenzyTabController::removeFooterHandlers()
{
    for (const char* button : kFooterButtons)
        clanPopup_->removeTapHandlers(button);
}

void FrenzyTabController::requestBoard()
{
    // A server notice on another call drops the board too, and no return follows whose hook could ask again: it ends
    // there as its own notice ends it, a failed reply, and the frozen list moves again. The return's own drop is left
    // to its hook.
    droppedBoard_.listenForNotice(this, "GetFrenzyBoard",
                                  [this] { getFrenzyBoardDataCallback(GameJSONValue(), false, false); });
    callServer(this, "GetFrenzyBoard", {}, &FrenzyTabController::getFrenzyBoardDataCallback);
}

void FrenzyTabController::freezeList()
{
    rally_tab::freezeList(list_);
}

void FrenzyTabController::thawList()
{
    rally_tab::thawList(list_);
}

void FrenzyTabController::getFrenzyBoardDataCallback(const GameJSONValue& reply, bool success, bool)
{
    droppedBoard_.stop();
    if (success) {
        initialActionReturned_ = true;
        const rally_tab::RallyState state = rally_tab::readRallyState();

        const int count = state.hasUserBoard ? showStartingPopup() : 0;
        if (state.rallyRunning)
            growListOverFooter();
        if (clanPopup_)
            clanPopup_->showFooter(true);
        if (state.rallyRunning || state.clanRally)
            setUpPrizeButtonFooter();
        rallyPage_ = nullptr;
        rallyPage_ = engine::make<ClanFrenzyLayout>(list_, count >= 1);
        if (state.rallyRunning && list_) {
            availableHeaderShown_ = false;
            rally_tab::addRunningRallyRows(list_, *rallyPage_, [this, &reply] { ShowEventFeed(reply); });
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
    std::weak_ptr<TapHandler> reload;
    if (clanPopup_)
        reload = clanPopup_->createSharedPtr({clanPopup_, &ClanPopup::reloadFrenzy});
    return rally_tab::showFirstClaim(kClaimTitles, reload);
}

void FrenzyTabController::ShowEventFeed(const GameJSONValue& reply)
{
    rally_tab::showEventFeed(
        reply, availableHeaderShown_, [this](int section) { addFeedHeader(static_cast<StoryTypes>(section)); },
        [this](const std::vector<int>& ids) { createFeedModules(ids); });
}

void FrenzyTabController::addFeedHeader(StoryTypes type)
{
    rally_tab::addFeedHeader(list_, type, rallyPage_.get(), {"story_header_temp", "story_txt_temp"});
}

void FrenzyTabController::createFeedModules(std::vector<int> eventIds)
{
    rally_tab::addFeedCards(list_, eventIds);
}

void FrenzyTabController::activateFooterBtn(engine::Node*)
{
    if (!clanPopup_)
        return;
    const bool leads = clanPopup_->getUserIsHeadOfClan() || clanPopup_->getUserIsCoLeaderOfClan();
    rally_tab::startRally(clanPopup_->getClanId(), leads, rallyPage_.get(),
                          [this] { clanPopup_->tabActionThree(nullptr); });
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
    rally_tab::resumeAfterForeground(
        initialActionReturned_, [this] { requestBoard(); }, rallyPage_.get());
}

} // namespace velloquin
