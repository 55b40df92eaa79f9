/*
 * Holds the rally tab logic as free functions, which take the list, the page and the caller's
 * callbacks as arguments and keep no state between calls. A board reply typically leads to
 * `readRallyState`, then `showFirstClaim`, and for a running rally `addRunningRallyRows`, whose
 * callback brings in `showEventFeed` with its headers and cards. What the player and clan are
 * doing is read from the models cache under a read lock each time. The null checks on list and
 * page let a tab call in while it has neither.
 */
#include "Controllers/Clans/RallyTabParts.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Clans/FrenzyDataObject.h"
#include "Data/Models/Clans/UserFrenzyBoardDataObject.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Clans/ClanFrenzyLayout.h"
#include "Layouts/Clans/FrenzyStoryModuleLayout.h"
#include "Layouts/Clans/RunwayProgressLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/ClaimPieceResultPopup.h"
#include "Layouts/PopupScenes/Clans/ClaimPieceResultPopupSceneData.h"
#include "Layouts/PopupScenes/Clans/ClaimPiecesCompletedPopupSceneData.h"
#include "Layouts/PopupScenes/Clans/ClaimStartBonusPopupSceneData.h"
#include "Layouts/PopupScenes/Clans/StartFrenzyPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationSceneData.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "Utilities/StringUtil.h"

#include <string_view>

namespace velloquin::rally_tab {

namespace {

using PieceType = FrenzyPiece::PieceType;

std::int64_t userId()
{
    return UIHost::current().cachedUserId();
}

} // namespace

// Returns an empty piece list when the user or board is not cached, or nothing is pending; callers
// test `pieces` before they trust `type` or `eventId`. Both are taken from the front piece and
// stand for the whole group.
PendingGroup readFirstPendingGroup()
{
    PendingGroup group;
    // Held across both lookups and the collecting of pieces, because the raw model pointers are
    // used until then.
    const ModelsCacheReadLock lock;
    const auto* cache = ModelsCache::singleton();
    const auto* user = cache->get<UserDataObject>(userId());
    if (!user)
        return group;
    group.userBoardId = user->getUserFrenzyBoardId();
    const auto* board = cache->get<UserFrenzyBoardDataObject>(group.userBoardId);
    if (!board)
        return group;
    board->getPendingPiecesGroup(group.pieces, PieceType::FirstPending);
    if (!group.pieces.empty()) {
        group.type = group.pieces.front()->getPieceType();
        group.eventId = group.pieces.front()->eventId;
    }
    return group;
}

/// Whether the house met the goal of the event, by its cached model; not known to be met without it.
bool isEventGoalMet(std::int32_t eventId)
{
    const ModelsCacheReadLock lock;
    const auto* event = ModelsCache::singleton()->get<EventDataObject>(eventId);
    return event && ClaimPieceResultPopup::isGoalMet(static_cast<float>(event->eventStars),
                                                     static_cast<float>(event->starsNeededToWin));
}

// Opens nothing for an empty group or for a type whose title is null, which is how a tab opts out
// of a kind of claim. `FrenzyTabController`, for example, leaves its fifth title null. The title
// table is indexed by the numeric value of the piece type, so reordering either one shifts the
// titles.
void pushClaimPopup(const PendingGroup& group, const ClaimTitles& titles, TapHandler onExit)
{
    // A negative type would become a huge unsigned index here, so the single size test covers both
    // ends of the table.
    const auto type = static_cast<std::size_t>(group.type);
    if (group.pieces.empty() || type >= titles.size() || !titles[type])
        return;

    engine::Ref<ClaimPieceBasePopupSceneData> data;
    std::string popup;
    switch (group.type) {
    case PieceType::Bonus:
        data = engine::make<ClaimStartBonusPopupSceneData>();
        popup = "ClaimStartBonusPopup";
        break;
    case PieceType::EventBonus:
    case PieceType::EventPlaceholder: {
        auto result = engine::make<ClaimPieceResultPopupSceneData>();
        result->setEventID(group.eventId);
        result->setUserFrenzyID(group.userBoardId);
        data = result;
        popup = "ClaimPieceResultPopup";
        break;
    }
    case PieceType::Plain:
    case PieceType::Gift: {
        auto completed = engine::make<ClaimPiecesCompletedPopupSceneData>();
        completed->setForGiftPieces(group.type == PieceType::Gift);
        data = completed;
        popup = "ClaimPiecesCompletedPopup";
        break;
    }
    default:
        return;
    }
    // Departure: an event's placeholder comes where no bonus piece was earned, whether or not the house met the
    // event's goal. Under a congratulation a missed goal's result read "CONGRATULATIONS" over "GOAL NOT MET": it is
    // titled as an event's result instead, as the clan popup titles every placeholder. A met goal keeps its title.
    const char* title = titles[type];
    // The event model is looked up for placeholders only, as the type is tested first.
    if (group.type == PieceType::EventPlaceholder && !isEventGoalMet(group.eventId))
        title = "event_results_are_in";
    data->setText(localized(title), {}, {});
    data->setPendingPieces(group.pieces);
    data->setSecondaryHandler(std::move(onExit));
    sceneStack().pushPopup(popup, "generic", data);
}

// Returns the number of pieces in the first pending group, not the number of popups: three pieces
// of a type without a title give 3 although nothing is pushed.
int showFirstClaim(const ClaimTitles& titles, const std::weak_ptr<TapHandler>& refresh)
{
    const PendingGroup group = readFirstPendingGroup();
    if (group.pieces.empty())
        return 0;
    TapHandler onExit;
    // The popup may outlast whoever owns the refresh handler, so the closure keeps a weak pointer
    // and locks it only when the popup exits. With no handler to begin with, the exit handler
    // stays empty.
    if (!refresh.expired()) {
        onExit = [refresh](engine::Node* sender) {
            if (const auto handler = refresh.lock())
                (*handler)(sender);
        };
    }
    pushClaimPopup(group, titles, std::move(onExit));
    return static_cast<int>(group.pieces.size());
}

/// A section of the rally's events: its title, and the mark of its header, as the events hub marks the same section.
struct FeedSection {
    const char* titleKey;
    const char* mark;  ///< The header's square that shows, when it has a glyph.
    const char* glyph; ///< Drawn on it, or null for none.
};

// A null glyph makes the caller ignore `mark`, so the square named for the entered section is
// never shown. Section 0 has a header of its own and does not come through here from
// `addFeedHeader`.
FeedSection feedSection(int section)
{
    switch (section) {
    case 1:
        return {"localization_event_daily", "type.type_2", "ticket"};
    case 2:
        return {"localization_event_voting", "type.type_4", "thumbs_up"};
    case 3:
        return {"localization_stories_entered", "type.type_4", nullptr};
    case 4:
        return {"localization_event_completed", "type.type_4", "tick"};
    default:
        return {"", "type.type_4", nullptr};
    }
}

// The three flags are separate facts. A player without a board whose clan has `currentFrenzyId` 7
// gives false, false, true, and the popup's tab then offers prizes alone. `rallyRunning` needs the
// board's frenzy to be in the cache as well, while `clanRally` only needs an id above zero.
RallyState readRallyState()
{
    RallyState state;
    const ModelsCacheReadLock lock;
    const auto* cache = ModelsCache::singleton();
    const auto* user = cache->get<UserDataObject>(userId());
    const auto* board = user ? cache->get<UserFrenzyBoardDataObject>(user->currentUserFrenzyBoardId) : nullptr;
    const auto* clan = user ? cache->get<ClanDataObject>(user->clanId) : nullptr;
    state.hasUserBoard = board != nullptr;
    state.rallyRunning = board && cache->get<FrenzyDataObject>(board->currentFrenzyId);
    state.clanRally = clan && clan->currentFrenzyId > 0;
    return state;
}

// The order of calls is the order of the rows. `showFeed` runs before this returns and is not
// stored, so a caller may capture its reply by reference.
void addRunningRallyRows(PlacableScrollView* list, ClanFrenzyLayout& page, const std::function<void()>& showFeed)
{
    if (!list)
        return;
    list->addData(createLayout<RunwayProgressLayout>(), false, {}, false, {});
    page.addSpacer(0.25f);
    showFeed();
    list->addData(PlacableLayout::createAndParseLayout("story_spacer"), false, {}, false, {});
    page.addOptionsLayout();
}

// Pair each freeze with `thawList` on every outcome of the request, failure included, or the list
// stays dead to touch.
void freezeList(PlacableScrollView* list)
{
    if (!list)
        return;
    list->stopScroll();
    list->scrollEnabled = false;
    list->disableTouchofChildren(false);
    engine::eventDispatcher().pauseListenersForTarget(list, true);
}

void thawList(PlacableScrollView* list)
{
    if (!list)
        return;
    list->scrollEnabled = true;
    list->enableTouchofChildren(false);
    engine::eventDispatcher().resumeListenersForTarget(list, true);
}

// Lists marked available share one header, added before the first of them that has events. With
// two such lists of 3 and 2 ids, the header comes once and 5 cards follow. The flag lives with the
// caller, so it must be false again before a rebuilt list is filled, or the header is left out.
void showEventFeed(const GameJSONValue& reply, bool& availableHeaderShown,
                   const std::function<void(int section)>& addHeader,
                   const std::function<void(const std::vector<int>& eventIds)>& addCards)
{
    for (const FeedList& feed : kFeedLists) {
        const std::vector<int> ids = reply[feed.key].GetInts();
        if (ids.empty())
            continue;
        // `std::exchange` yields the old value while setting the flag, so only the first available
        // list passes this test.
        if (!feed.isAvailable)
            addHeader(feed.section);
        else if (!std::exchange(availableHeaderShown, true))
            addHeader(0);
        addCards(ids);
    }
}

void addFeedHeader(PlacableScrollView* list, int section, ClanFrenzyLayout* page, const AvailableHeaderLayouts& layouts)
{
    if (!list)
        return;
    // The available section takes two rows, a header and an explaining text, and a spacer when
    // there is a page.
    if (section == 0) {
        PlacableLayout* header = PlacableLayout::createAndParseLayout(layouts.header);
        header->setText("txt_title", localized("enter_runway_rally_challenges"), Fit::Shrink);
        header->setChildVisible("btn", false);
        list->addData(header, false, {}, false, {});
        PlacableLayout* text = PlacableLayout::createAndParseLayout(layouts.text);
        text->setText("txt", localized("enter_these_runway_rally_challenges"), Fit::GrowHeight);
        list->addData(text, false, {}, false, {});
        if (page)
            page->addSpacer(0.25f);
        return;
    }
    // Section 2 yields `type.type_4` with `thumbs_up`, so the loop below shows that square and
    // hides the other three. It compares through `string_view` to match the characters rather than
    // the pointers.
    const FeedSection shown = feedSection(section);
    PlacableLayout* header = PlacableLayout::createAndParseLayout("feed_event_header");
    header->setText("txt_title", localized(shown.titleKey), Fit::Shrink);
    header->setChildVisible("txt_time", false);
    // The layout holds the square of every section; left as laid out they stack into a blank ink square. A section
    // without a glyph, as the entered one, shows no square at all, as in the events hub.
    for (const char* mark : {"type.type_1", "type.type_2", "type.type_3", "type.type_4"})
        header->setChildVisible(mark, shown.glyph && std::string_view(mark) == shown.mark);
    // Set even without a glyph, so that no symbol from the layout remains.
    header->setText("type.txt_icn", shown.glyph ? HudTopLayout::getFontSymbol(shown.glyph) : std::string());
    list->addData(header, false, {}, false, {});
}

// Each id adds a card and a spacer, so 3 ids make 6 rows.
void addFeedCards(PlacableScrollView* list, const std::vector<int>& eventIds)
{
    if (!list)
        return;
    for (int eventId : eventIds) {
        list->addData(engine::create<FrenzyStoryModuleLayout>(list, eventId), false, {}, false, {});
        list->addData(PlacableLayout::createAndParseLayout("story_spacer"), false, {}, false, {});
    }
}

// A player who does not lead is sent to the chat whether or not he takes part. A leader who takes
// part gets the start popup; one who does not gets the failure notice, unless a participation
// request is still pending, whose answer may yet change that.
void startRally(std::int64_t clanId, bool leads, ClanFrenzyLayout* page, const std::function<void()>& askInChat)
{
    if (page && page->getIsParticipationBtnActive())
        return;
    const bool participant = isParticipant(clanId);
    if (!leads) {
        askInChat();
        return;
    }
    if (participant) {
        sceneStack().pushPopup("StartFrenzyPopup", "generic", engine::make<StartFrenzyPopupSceneData>());
        return;
    }
    if (page && !page->getPendingParticipation().empty())
        return;
    showStartFailure();
}

// The two requests are independent: a board that never came back is asked for again, and a
// participation still pending is sent again with its stored parameters, the reply going to the
// page.
void resumeAfterForeground(bool boardReturned, const std::function<void()>& requestBoard, ClanFrenzyLayout* page)
{
    if (!boardReturned)
        requestBoard();
    if (page && !page->getPendingParticipation().empty())
        callServer(page, "FrenzyParticipate", page->getPendingParticipation(), &ClanFrenzyLayout::switchParticipate);
}

// Answers false when the clan is not cached, which `startRally` treats like a leader who has not
// joined.
bool isParticipant(std::int64_t clanId)
{
    const auto clan = readModel<ClanDataObject>(clanId);
    return clan && clan->frenzyUsers.contains(static_cast<std::int32_t>(userId()));
}

void showStartFailure()
{
    auto data = engine::make<ConfirmationSceneData>();
    data->setText(localized("frenzy_start_fail_title"), localized("frenzy_start_fail_body"),
                  StringUtil::getUpperString(localized("ok")), {});
    sceneStack().pushPopup("ConfirmationPopup", "popup", data);
}

} // namespace velloquin::rally_tab
