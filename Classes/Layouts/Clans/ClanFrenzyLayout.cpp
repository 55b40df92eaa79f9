/*
 * Builds a clan's rally page as rows in a list it is given, from the cached user, clan, board and
 * rally models, and lets the player switch participation on or off. The constructor finds out
 * whether the player's own rally runs, builds the page and enters by hand; reloadScene clears the
 * rows and builds them again. createModules chooses between the running rally's page and the one
 * with the switch. A tap flips participationStatus_, sends it and blocks further taps through
 * participationInFlight_ until the reply makes setParticipationStatus read the state back from the
 * clan's model.
 */
#include "Layouts/Clans/ClanFrenzyLayout.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Clans/FrenzyBoardDataObject.h"
#include "Data/Models/Clans/FrenzyDataObject.h"
#include "Data/Models/Clans/UserFrenzyBoardDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Clans/ClanFrenzyRunwayBoard.h"
#include "Layouts/Feed/AlertLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Network/ActionManager.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/StringUtil.h"

#include <ctime>

namespace velloquin {

namespace {

constexpr engine::Color4 kClassicSpacerColor{237, 237, 237, 255};

std::int64_t userId()
{
    return UIHost::current().cachedUserId();
}

/// Seconds until a moment of the server's clock, by the device's clock and the offset that the replies set.
int secondsUntil(std::int64_t serverMoment)
{
    // With the device at 5000, the last server time at 1000 and a moment of 1600, the offset is
    // 4000 and the result 600. A moment already past gives a negative number.
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t clockOffset = now - ActionManager::singleton()->getLastServerTime();
    return static_cast<int>(serverMoment + clockOffset - now);
}

std::string durationText(int seconds)
{
    return StringUtil::secondsToDHMFormatted(seconds, false, false, false);
}

/// Whether the player's own rally runs: its "FrenzyData" is cached. The caller holds the read lock.
const FrenzyDataObject* userRally(const ModelsCache& cache, const UserDataObject* user)
{
    // Follows user, user's board, then rally; a link missing from the cache gives null, which
    // callers take as no rally of the player's own.
    const auto* board = user ? cache.get<UserFrenzyBoardDataObject>(user->currentUserFrenzyBoardId) : nullptr;
    return board ? cache.get<FrenzyDataObject>(board->currentFrenzyId) : nullptr;
}

} // namespace

ClanFrenzyLayout::ClanFrenzyLayout(PlacableScrollView* list, bool showPendingPiece)
{
    {
        const ModelsCacheReadLock lock;
        const auto* cache = ModelsCache::singleton();
        // Must be known before reloadScene below, because createModules picks the page by it.
        // Reloading does not look it up again.
        userRallyRunning_ = userRally(*cache, cache->get<UserDataObject>(userId())) != nullptr;
    }
    list_ = list;
    showPendingPiece_ = showPendingPiece;
    if (list_)
        list_->nodesPerCell = 1;
    reloadScene();
    // The page never joins the scene graph, so it enters by hand; its exit is run on destruction.
    onEnter();
    setParticipationStatus();
}

ClanFrenzyLayout::~ClanFrenzyLayout()
{
    // onExit answers the onEnter that the constructor called by hand, so it runs only if the page
    // is still entered.
    if (isRunning())
        onExit();
    unscheduleAllCallbacks();
    // Calls and workers are registered under this page's address; dropping them keeps a late reply
    // from reaching a destroyed object.
    killCallbacks();
    pendingParameters_.clear();
}

void ClanFrenzyLayout::reloadScene()
{
    reloadRequested_ = false;
    if (list_)
        list_->clearData(kFirstPageRow);
    runRequests();
}

void ClanFrenzyLayout::runRequests()
{
    // The page is built at once from the cache, so the flag is true only until createModules
    // returns.
    requestRunning_ = true;
    if (list_)
        list_->clearData(kFirstPageRow);
    // This also cancels a participation change still under way. Where the switch is then built
    // again, setParticipationStatus shows the model's state and clears the in-flight flag.
    killCallbacks();
    createModules();
}

void ClanFrenzyLayout::killCallbacks()
{
    cancelServerCalls(this);
    WorkQueue::getInstance()->removeWorkers(this);
}

void ClanFrenzyLayout::createModules()
{
    int boardSecondsLeft = 0;
    int rallySecondsLeft = 0;
    bool clanRally = false;
    {
        // Only plain numbers and a bool leave this block. The rows are built after the lock is
        // released, and setParticipationStatus, reached through addOptionsLayout, takes the lock
        // itself.
        const ModelsCacheReadLock lock;
        const auto* cache = ModelsCache::singleton();
        const auto* user = cache->get<UserDataObject>(userId());
        const auto* definition = user ? cache->get<FrenzyBoardDataObject>(user->currentFrenzyBoardId) : nullptr;
        const auto* clan = user ? cache->get<ClanDataObject>(user->clanId) : nullptr;
        // Without a board definition the board has no time left to show.
        if (definition)
            boardSecondsLeft = secondsUntil(definition->endDate);
        // The id alone decides this. If the clan has a rally whose data is not cached, the alert
        // below still appears, with 0 seconds left.
        clanRally = clan && clan->currentFrenzyId > 0;
        // The player's own rally takes precedence; the clan's end time is looked up only when
        // there is none.
        if (const auto* rally = userRally(*cache, user))
            rallySecondsLeft = secondsUntil(rally->endTime);
        else if (const auto* clanOwn = clanRally ? cache->get<FrenzyDataObject>(clan->currentFrenzyId) : nullptr)
            rallySecondsLeft = secondsUntil(clanOwn->endTime);
    }

    // Shown only when the clan rallies without this player. Rows appear in the order in which they
    // are added, so the alert comes before the board's title.
    if (!userRallyRunning_ && clanRally)
        addNotParticipatingAlert(rallySecondsLeft);
    addSpacer(0.5f);
    addStorySeperator(localized("frenzy_page_title"), localized("frenzy_page_desc", durationText(boardSecondsLeft)),
                      true);
    addSpacer(0.5f);
    addBoard();
    // In a running rally the page ends with its time left and has no switch; otherwise the switch
    // and the explanation of rallies follow the board.
    if (userRallyRunning_) {
        addSpacer(0.25f);
        addStorySeperator(localized("frenzy_active_title"),
                          localized("frenzy_active_desc", durationText(rallySecondsLeft)), false);
        addSpacer(0.25f);
    } else {
        addOptionsLayout();
        PlacableLayout* header = PlacableLayout::createAndParseLayout("story_header_alt");
        header->setText("txt_title", localized("frenzy_desc_header"), Fit::Shrink);
        addRow(header);
        PlacableLayout* description = PlacableLayout::createAndParseLayout("story_txt_alt");
        description->setText("txt", localized("frenzy_desc_txt"), Fit::GrowHeight);
        addRow(description);
    }
    requestRunning_ = false;
}

void ClanFrenzyLayout::addRow(PlacableLayout* row, const std::string& tag)
{
    // A page without a list still builds its rows but adds them nowhere.
    if (list_ && row)
        list_->addData(row, false, {}, false, tag);
}

void ClanFrenzyLayout::addNotParticipatingAlert(int rallySecondsLeft)
{
    auto* alert = engine::create<AlertLayout>(localized("frenzy_active_desc_not_part", durationText(rallySecondsLeft)),
                                              "alert", AlertLayout::alertTextType::MultiLine);
    // Parsed now because the two backgrounds below are children that exist only once the layout
    // has been read.
    alert->parseIfEmpty();
    alert->setChildVisible("bg_1", false);
    alert->setChildVisible("bg_2", true);
    addRow(alert);
}

void ClanFrenzyLayout::addBoard()
{
    PlacableLayout* frame = PlacableLayout::createAndParseLayout("runway_board_1");
    if (engine::Node* background = frame->findOptional("bg"))
        background->setScale(2.0f);
    addRow(frame);

    auto* board = engine::create<ClanFrenzyRunwayBoard>(true, true, ClanFrenzyRunwayBoard::ClaimedTest{});
    board_ = board;
    // The frame is already in the list by now, so a layout without a holder shows the frame with
    // no board in it.
    engine::Node* holder = frame->find("board");
    if (!holder)
        return;
    // Scaled apart in x and y onto the holder, about the board's centre.
    const engine::Size room = holder->getContentSize();
    const engine::Size own = board->getContentSize();
    board->setAnchorPoint({0.5f, 0.5f});
    // Guards the divisions against a board without size. A holder of 300 by 100 and a board of 600
    // by 400 give scales of 0.5 and 0.25, so the board's proportions may change.
    if (own.width > 0 && own.height > 0) {
        board->setScaleX(room.width / own.width);
        board->setScaleY(room.height / own.height);
    }
    board->setPosition({(room.width - own.width) * 0.5f, (room.height - own.height) * 0.5f});
    holder->addChild(board);
    board->setChildVisible("grid_bg", false);
}

void ClanFrenzyLayout::addSpacer(float fraction)
{
    PlacableLayout* spacer = PlacableLayout::createAndParseLayout("story_spacer");
    const engine::Size size = spacer->getContentSize();
    // The fraction applies to the layout's own height: 0.5 of a spacer 40 high gives 20. The width
    // stays.
    spacer->setContentSize({size.width, size.height * fraction});
    if (HudTopLayout::getUserUIVersion() < HudTopLayout::kModernVersion) {
        if (auto* background = spacer->findOptional<Quad>("bg"))
            background->setColors({kClassicSpacerColor, kClassicSpacerColor, kClassicSpacerColor, kClassicSpacerColor});
    }
    addRow(spacer);
}

void ClanFrenzyLayout::addStorySeperator(const std::string& title, const std::string& text, bool showInfo)
{
    const bool classic = HudTopLayout::getUserUIVersion() < HudTopLayout::kModernVersion;
    PlacableLayout* header = PlacableLayout::createAndParseLayout(classic ? "story_header_temp" : "story_header");
    addRow(header);
    header->setText("txt_title", title, Fit::Shrink);
    if (showInfo) {
        header->setGlyph("btn", "info");
        // The row belongs to the list, which can outlive this page; the guard makes a tap after
        // the page is gone do nothing.
        header->onTap("btn", whileAlive(life_, TapHandler(this, &ClanFrenzyLayout::activateFrenzyStory)));
    } else {
        header->setChildVisible("btn", false);
    }
    PlacableLayout* paragraph = PlacableLayout::createAndParseLayout("story_txt");
    paragraph->setText("txt", text, Fit::GrowHeight);
    addRow(paragraph);
}

void ClanFrenzyLayout::activateFrenzyStory(engine::Node*)
{
    int storyId = 0;
    if (const auto game = readModel<GameDataObject>())
        storyId = game->rallyStoryId;
    // Without a game model, or with no story set in it, the tap opens nothing.
    if (storyId < 1)
        return;
    auto data = engine::make<ArticleLevelTwoPopupSceneData>();
    data->setModuleDataId(storyId);
    sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", data, kReplacePrevious);
}

// The participation switch

void ClanFrenzyLayout::addOptionsLayout()
{
    // Each rebuild replaces the row held here, and setParticipationStatus then works on the new
    // one.
    optionsLayout_ = PlacableLayout::createAndParseLayout("base_option_sub_icn");
    addRow(optionsLayout_, "rally_participation");
    if (auto* button = optionsLayout_->findOptional<PlacableButton>("btn")) {
        button->setActivateHandler(whileAlive(life_, TapHandler(this, &ClanFrenzyLayout::activateSwitchParticipation)));
        button->setActivateTouchHandler(
            whileAlive(life_, TouchPhaseHandler(this, &ClanFrenzyLayout::cancelSwitchParticipation)));
        // The button's look has to show the participation state, so setParticipationStatus sets it
        // and a tap must not reset it to normal.
        button->returnToNormalAfterTap = false;
    }
    setParticipationStatus();
}

void ClanFrenzyLayout::setParticipationStatus()
{
    // While the player's own rally runs the page has no switch row, and the call then leaves the
    // status and the in-flight flag as they are.
    if (!optionsLayout_)
        return;
    {
        const ModelsCacheReadLock lock;
        const auto* cache = ModelsCache::singleton();
        const auto* user = cache->get<UserDataObject>(userId());
        const auto* clan = user ? cache->get<ClanDataObject>(user->clanId) : nullptr;
        // The clan's set decides, not the flag flipped by a tap, so a failed change falls back to
        // the old state by itself. With no user or clan cached, the player counts as not taking
        // part.
        participationStatus_ = clan && clan->frenzyUsers.contains(static_cast<std::int32_t>(userId()));
    }
    auto* button = optionsLayout_->findOptional<PlacableButton>("btn");
    if (button && optionsLayout_->findLabel("txt_title") && optionsLayout_->findLabel("txt_subtitle")) {
        if (participationStatus_) {
            optionsLayout_->setLocalizedText("txt_title", "frenzy_participation_on", Fit::Shrink);
            optionsLayout_->setLocalizedText("txt_subtitle", "frenzy_participation_on_status", Fit::Shrink);
            button->setLabel(
                StringUtil::addTagToText(StringUtil::kTagGold, HudTopLayout::getFontSymbol("toggle_switch_yes")));
            // The on state borrows the button's disabled look, and the off state the normal one.
            button->showDisabledState();
        } else {
            optionsLayout_->setLocalizedText("txt_title", "frenzy_participation_off", Fit::Shrink);
            optionsLayout_->setLocalizedText("txt_subtitle", "frenzy_participation_off_status", Fit::Shrink);
            button->setLabel(HudTopLayout::getFontSymbol("toggle_switch_no"));
            button->showNormalState();
        }
    }
    // Cleared even if the row lacks its button or labels, so that an incomplete layout cannot
    // block the switch for good.
    participationInFlight_ = false;
}

void ClanFrenzyLayout::activateSwitchParticipation(engine::Node*)
{
    // One change at a time: a tap while an earlier one awaits its answer is dropped, not queued.
    if (participationInFlight_)
        return;
    participationInFlight_ = true;
    // Flipped before the server agrees: from off the flag becomes true and "true" is sent. The row
    // is not redrawn here; that waits for setParticipationStatus.
    participationStatus_ = !participationStatus_;
    pendingParameters_["participate"] = participationStatus_ ? "true" : "false";
    // A server notice on another call drops the change too, and no return follows whose hook could send it again: it
    // ends there as its own notice ends it, a failed reply, and the switch takes the next tap. The return's own drop
    // is left to its hook.
    droppedSwitch_.listenForNotice(this, "FrenzyParticipate",
                                   [this] { switchParticipate(GameJSONValue(), false, false); });
    callServer(this, "FrenzyParticipate", ActionParams(pendingParameters_), &ClanFrenzyLayout::switchParticipate);
}

void ClanFrenzyLayout::switchParticipate(const GameJSONValue&, bool, bool)
{
    // Stopped first, so that a notice arriving after the reply does not end the same change a
    // second time.
    droppedSwitch_.stop();
    // The clan's model says who takes part: the new state after a success, the old one after a failure.
    pendingParameters_.clear();
    setParticipationStatus();
}

void ClanFrenzyLayout::cancelSwitchParticipation(engine::Node*, TouchEventType phase)
{
    // A touch that is broken off sends nothing and only has the row drawn again from the model;
    // other phases are ignored.
    if (phase == TouchEventType::Cancelled)
        setParticipationStatus();
}

void ClanFrenzyLayout::setParticationState(bool on)
{
    // Compares with the flag, which already holds the requested state while a call is under way.
    // Asking for true twice in a row therefore sends one change, not two.
    if (on != participationStatus_)
        activateSwitchParticipation(nullptr);
}

} // namespace velloquin
