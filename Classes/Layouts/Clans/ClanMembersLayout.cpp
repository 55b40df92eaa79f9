/*
 * Builds the rows of a clan's members and pending requests from the cached models, and carries out
 * the accept, reject, kick, promote and demote taps on them. A tap either sends its request at
 * once or asks a question first; the reply then queues a rebuild on success, or shows the server's
 * message on failure. Requests on their way are kept in outstanding_, so that a dropped one can
 * still be ended as a failure. In the classic interface, rows below the view start as empty cells,
 * which loadCell fills from rowUsers_ and rowKinds_. A static registry of live lists lets an
 * answer given after its list has gone refresh those that show the same clan.
 */
#include "Layouts/Clans/ClanMembersLayout.h"

#include "Chat/ChatMessage.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/Clans/ClanProfileAlert.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationSceneData.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/WhileAlive.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

#include <algorithm>
#include <vector>

namespace velloquin {

using engine::Node;

namespace {

/// The cells of the section headers carry this tag.
constexpr int kSectionHeaderTag = 222;

// The rows' buttons carry the id of their user as the tag; without a sender the result is 0.
std::int64_t tagOf(Node* sender)
{
    return sender ? sender->getTag() : 0;
}

/// The lists that live, so that the reply to a question whose list has gone reaches those built since.
std::vector<ClanMembersLayout*>& liveLists()
{
    static std::vector<ClanMembersLayout*> lists;
    return lists;
}

} // namespace

/// What the list is built from, copied out of the clan's model.
struct ClanMembersLayout::Sets {
    std::set<std::int32_t> leaders;
    std::set<std::int32_t> coleaders;
    std::set<std::int32_t> requested;
    std::set<std::int32_t> active;
    std::set<std::int32_t> inactive;
    // 0 means that no leadership is on offer.
    std::int32_t pendingLeader = 0;
};

ClanMembersLayout::ClanMembersLayout(PlacableScrollView* list) : list_(list)
{
    using Method = void (ClanMembersLayout::*)(Node*);
    // Handlers for the rows do nothing once the list has gone, while those for questions must
    // still close the dialog, which can outlive the list.
    const auto forRows = [this](Method method) { return whileAlive(*this, TapHandler(this, method)); };
    const auto forQuestions = [this](Method method) {
        return whileAlive(*this, TapHandler(this, method), &closeOrphanedDialog);
    };
    handlers_ = {
        .accept = forRows(&ClanMembersLayout::activateAcceptBtn),
        .reject = forRows(&ClanMembersLayout::activateRejectBtn),
        .rejectAll = forRows(&ClanMembersLayout::rejectAllPending),
        .kick = forRows(&ClanMembersLayout::activateKickBtn),
        .promote = forRows(&ClanMembersLayout::activatePromoteBtn),
        .demote = forRows(&ClanMembersLayout::activateDemoteBtn),
        .cancelKick = forQuestions(&ClanMembersLayout::cancelKickMember),
        .closeQuestion = forQuestions(&ClanMembersLayout::closePopup),
    };
    liveLists().push_back(this);
}

ClanMembersLayout::~ClanMembersLayout()
{
    // Leaves the registry first, so that a late reply in sendForGoneList cannot reach a list that
    // is being destroyed.
    std::erase(liveLists(), this);
    if (list_) {
        // The scroll view may outlive this layout, so no delegate may go on pointing at it.
        list_->loadMoreDelegate = {};
        if (isClassic())
            list_->loadCellDelegate = {};
        // A kick's question or its reply holds the list's touch, and neither gives it back once the layout is gone.
        if (holdsListTouch_)
            list_->enableTouchofChildren(false);
    }
    killCallbacks();
    rowUsers_.clear();
    rowKinds_.clear();
}

// Every version other than the modern one counts as classic.
bool ClanMembersLayout::isClassic() const
{
    return HudTopLayout::getUserUIVersion() != HudTopLayout::kModernVersion;
}

int ClanMembersLayout::firstKeptRow() const
{
    return isClassic() ? headerRows_ : startRow_;
}

// The host must have put its own rows into the list before this call, because the first build
// follows at once.
void ClanMembersLayout::initialize(std::int64_t clanId)
{
    clanId_ = clanId;
    if (list_) {
        if (isClassic()) {
            list_->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
            // With one node in each cell, a cell's index identifies one row, which the keys of
            // rowUsers_ and rowKinds_ rely on.
            list_->nodesPerCell = 1;
            list_->loadCellDelegate = {this, &ClanMembersLayout::loadCell};
        } else {
            // Taken before the first build, so it counts the host's rows alone: with two of them,
            // rebuilding clears from row 2.
            startRow_ = list_->getRowCount();
        }
    }
    reloadScene();
}

void ClanMembersLayout::reloadScene()
{
    // Lowered before the rebuild, so that the return from the background does not rebuild a second
    // time for the same request.
    reloadRequested_ = false;
    if (list_)
        list_->clearData(firstKeptRow(), false);
    rowUsers_.clear();
    rowKinds_.clear();
    runRequests();
}

void ClanMembersLayout::runRequests()
{
    if (isClassic() && list_)
        list_->clearData(headerRows_, false);
    // The records are keyed by cell index and mean nothing once the cells are cleared, so they go
    // together.
    rowUsers_.clear();
    rowKinds_.clear();
    requestRunning_ = true;
    // Replies still awaited are forgotten without being run, since the buttons they would give
    // back belong to the rows being replaced.
    killCallbacks();
    createModules();
    // The list is built from the cache and no reply would clear the flag, which the popup's back step waits for.
    requestRunning_ = false;
}

// Queues the rebuild instead of running it in place, because the callers are reply handlers that
// may still have steps to do on the present rows. The flag stays up until the rebuild runs, which
// lets the return from the background catch up on it.
void ClanMembersLayout::requestReloadScene()
{
    reloadRequested_ = true;
    postWork(this, "reload_scene_worker", &ClanMembersLayout::reloadScene);
}

void ClanMembersLayout::killCallbacks()
{
    PlacableLayout::killCallbacks();
    droppedRequests_.stop();
    outstanding_.clear();
}

/// The return from the background drops the requests on their way, and with them the only replies that give the
/// pressed buttons and the list's touch back and end the request that the clan popup's back step waits for: the
/// popup's back button and the back key waited for good. Each request ends as one that failed, by the steps of its own
/// reply. Not among the list's own steps, whose return only rebuilds a list that a success asked for.
void ClanMembersLayout::onApplicationWillEnterForeground()
{
    failOutstanding();
    if (reloadRequested_)
        reloadScene();
}

void ClanMembersLayout::failOutstanding()
{
    droppedRequests_.stop();
    // A reply may take the list off its screen.
    const engine::Ref<ClanMembersLayout> self(this);
    // The map is emptied before the first reply runs, so a reply that clears outstanding_ or sends
    // another request cannot disturb the loop.
    for (const auto& [request, reply] : std::exchange(outstanding_, {}))
        reply(GameJSONValue(), false, false);
}

// Building

ClanMembersLayout::ClanStatus ClanMembersLayout::viewerRole(std::int32_t viewerId,
                                                            const std::set<std::int32_t>& leaders,
                                                            const std::set<std::int32_t>& coleaders)
{
    // Tested first, so an id found in both sets counts as co-leader. For the leader, only the
    // lowest id of the set is compared: with leaders {12, 40}, viewer 12 is the leader and viewer
    // 40 a plain member.
    if (coleaders.contains(viewerId))
        return ClanStatus::CoLeader;
    if (!leaders.empty() && *leaders.begin() == viewerId)
        return ClanStatus::Leader;
    return ClanStatus::Member;
}

void ClanMembersLayout::createModules()
{
    if (!list_)
        return;
    // The sets are copied so that the read of the clan's model ends before rows are built, which
    // reads other models. Without a clan in the cache they stay empty and no section appears.
    Sets sets;
    if (const auto clan = readModel<ClanDataObject>(static_cast<std::int32_t>(clanId_))) {
        sets = {clan->leaders,     clan->coleaders,     clan->requested,
                clan->activeUsers, clan->inactiveUsers, clan->pendingLeader};
    }
    const std::int32_t viewerId = HudTopLayout::getCachedUserID();
    const ClanStatus role = viewerRole(viewerId, sets.leaders, sets.coleaders);

    // With pendingLeader 57, the alert shows for the leader and for user 57, and for nobody else.
    const bool leaderSeesOffer = role == ClanStatus::Leader && sets.pendingLeader != 0;
    if (leaderSeesOffer || (sets.pendingLeader != 0 && sets.pendingLeader == viewerId)) {
        auto* alert = engine::create<ClanProfileAlert>(clanId_);
        alert->parseLayout();
        list_->addRow(alert);
    }

    // Pending requests are listed for leaders and co-leaders alone, and the header with the button
    // to reject all appears only when there is at least one.
    if (role == ClanStatus::Leader || role == ClanStatus::CoLeader) {
        if (!sets.requested.empty())
            addStorySeparator(localized("clan_members_tab_pending"), localized("reject_all"), handlers_.rejectAll);
        for (std::int32_t userId : sets.requested)
            addRow(userId, role, kPendingSection);
    }
    // The set comes by value, because the passes below take each listed user out of it and the
    // section has to use up its own copy. Leaders come first, then co-leaders, then the rest: with
    // active {3, 5, 8, 9}, leader 8 and co-leader 3, the order is 8, 3, 5, 9.
    const auto addSection = [&](const std::string& titleKey, std::set<std::int32_t> remaining) {
        if (remaining.empty())
            return;
        addStorySeparator(localized(titleKey), "", {});
        addClanMembers(sets.leaders, remaining, role);
        addClanMembers(sets.coleaders, remaining, role);
        // Iterates over a copy, since addClanMembers erases from the remaining set while it walks
        // the group, and erasing the current element of the same set would break the loop.
        addClanMembers(std::set<std::int32_t>(remaining), remaining, role);
    };
    addSection("clan_members_tab_active", sets.active);
    addSection("clan_members_tab_inactive", sets.inactive);
}

void ClanMembersLayout::addClanMembers(const std::set<std::int32_t>& group, std::set<std::int32_t>& remaining,
                                       ClanStatus role)
{
    for (std::int32_t userId : group) {
        // The erase is both the test and the mark: a leader who is not in this section is passed
        // over, and a user already listed by an earlier pass is not listed again.
        if (remaining.erase(userId) > 0)
            addRow(userId, role, kMemberSection);
    }
}

// The header's button is shown only when it has both a label and a handler. The caller must have
// checked that list_ is set.
void ClanMembersLayout::addStorySeparator(const std::string& title, const std::string& buttonLabel,
                                          const TapHandler& handler)
{
    auto* header = PlacableLayout::createAndParseLayout("story_section_header");
    header->setText("txt_title", title, Fit::Shrink);
    if (!buttonLabel.empty() && handler) {
        header->setText("btn", buttonLabel, Fit::Shrink);
        header->onTap("btn", handler);
    } else {
        header->setVisibleAndEnabled("btn", false);
    }
    if (ScrollCell* cell = list_->addRow(header))
        cell->setTag(kSectionHeaderTag);
}

// Gives null when the user's profile is not in the cache or has id 0, and callers must then leave
// the row out.
ProfileLevelOneModule* ClanMembersLayout::buildRow(std::int32_t userId, ClanStatus role, CLAN_SECTION section)
{
    // Copied out in an inner scope, so that the read of the profile ends before the row is
    // created.
    int outfits = 0, likes = 0;
    {
        const auto profile = readModel<UserProfileDataObject>(userId);
        if (!profile || profile->id == 0)
            return nullptr;
        outfits = profile->userOutfitCount;
        likes = profile->userLikes;
    }
    auto* row = engine::create<ProfileLevelOneModule>("clan_profile_item", outfits, likes, false, userId,
                                                      static_cast<std::int32_t>(clanId_), role, true);
    // The handlers are set before the layout is parsed, and the section decides which ones: a
    // pending user can be accepted or rejected, a member kicked, promoted or demoted.
    if (section == kPendingSection) {
        row->approveHandler = handlers_.accept;
        row->rejectHandler = handlers_.reject;
    } else {
        row->kickHandler = handlers_.kick;
        row->promoteHandler = handlers_.promote;
        row->demoteHandler = handlers_.demote;
    }
    row->parseLayout();
    return row;
}

void ClanMembersLayout::addRow(std::int32_t userId, ClanStatus role, CLAN_SECTION section)
{
    // The classic list builds rows only while they fit in view; those below wait as empty cells.
    const bool pastView = isClassic() && list_->contentExtent > list_->getContentSize().height;
    // An empty cell borrows the size of the last row built, so at least one row has to be built
    // before any cell can wait.
    if (pastView && lastRowSize_.height > 0) {
        // The count before adding is the index of the new cell: with seven cells, the empty one
        // becomes cell 7 and its user is recorded under 7.
        const int index = list_->getCellCount();
        list_->addPlaceholder(lastRowSize_);
        rowUsers_[index] = userId;
        rowKinds_[index] = {role, section};
        return;
    }
    if (ProfileLevelOneModule* row = buildRow(userId, role, section)) {
        list_->addRow(row);
        // Kept for the empty cells that follow, so the scroll extent comes out right as long as
        // rows have the same height.
        lastRowSize_ = row->getContentSize();
    }
}

void ClanMembersLayout::loadCell(ScrollCell* cell)
{
    // A cell that already has its row is left alone, so repeated calls do not build it twice.
    if (!cell || !list_ || cell->getCellData())
        return;
    const int index = list_->getIndexAtCell(cell);
    const auto user = rowUsers_.find(index);
    // Headers and rows that were built directly have no record and end here. rowKinds_ is filled
    // together with rowUsers_, so the lookup below finds its entry.
    if (user == rowUsers_.end())
        return;
    const auto [role, section] = rowKinds_[index];
    if (ProfileLevelOneModule* row = buildRow(user->second, role, section))
        cell->loadCellData(row);
}

// The administration

void ClanMembersLayout::sendMemberVerb(const std::string& verb, std::int64_t target, PlacableButton* button)
{
    // Each reply knows its own verb, target and button, so overlapping taps cannot mix them up, and a failed accept
    // cannot turn a later reject into a welcome.
    const MemberRequest request{verb, target, button};
    sendClanRequest({{"operation", verb}, {"clan_id", clanId_}, {"target_user_id", target}},
                    [this, request](const GameJSONValue& data, bool success, bool handled) {
                        if (request.verb == "promote" || request.verb == "demote")
                            clanPromoteCallback(data, success, handled);
                        else
                            clanAcceptRejectCallback(request, data, success, handled);
                    });
}

// Every request of a live list passes through here. The running flag goes up and the reply is
// recorded under a fresh number before the call is made, so that a drop at any later point finds
// it.
void ClanMembersLayout::sendClanRequest(const ActionParams& params, Reply reply)
{
    requestRunning_ = true;
    const int request = ++lastRequest_;
    outstanding_[request] = reply;
    // A server notice on another call drops the requests too, and no return follows: they end there as the return
    // ends them. The return's own drop is left to its hook.
    droppedRequests_.listenForNotice(this, "Clan", [this] { failOutstanding(); });
    callServer(this, "Clan", params,
               ServerCallback([this, request, reply](const GameJSONValue& data, bool success, bool handled) {
                   // Taken out before the reply runs, so that it cannot be run again as a failure.
                   // With requests 1 and 2 on their way, the reply to 1 leaves 2 recorded and the
                   // listening for notices goes on; it ends with the last one.
                   outstanding_.erase(request);
                   if (outstanding_.empty())
                       droppedRequests_.stop();
                   reply(data, success, handled);
               }));
}

// On success the pressed button stays disabled, because the queued rebuild replaces its row; only
// a failure gives it back.
void ClanMembersLayout::clanAcceptRejectCallback(const MemberRequest& request, const GameJSONValue& data, bool success,
                                                 bool handled)
{
    if (!replyArrived(false))
        return;
    if (success) {
        if (request.verb == "accept") {
            // Used in the welcome when the new member's profile is not in the cache.
            std::string name = "unknown";
            if (const auto profile = readModel<UserProfileDataObject>(request.target))
                name = profile->userName;
            const std::string message = ChatMessage::createTextMsg(0, "", localized("new_clan_member", name),
                                                                   ChatMessage::Type::Broadcast, 0, 0);
            // The message is handed to the HUD, which outlives this list, to be sent once the chat
            // is connected.
            hud().setShouldSendChatMessageWhenConnected(true, message);
        }
        requestReloadScene();
        return;
    }
    showFailureBanner(data, handled);
    if (request.button)
        request.button->setEnabled(true);
}

void ClanMembersLayout::clanPromoteCallback(const GameJSONValue& data, bool success, bool handled)
{
    if (!replyArrived(false))
        return;
    if (success)
        requestReloadScene();
    else
        showFailureBanner(data, handled);
}

void ClanMembersLayout::activateAcceptBtn(Node* sender)
{
    auto* button = dynamic_cast<PlacableButton*>(sender);
    if (!button)
        return;
    // Disabled before the request goes out, so that a second tap cannot send the same verb again
    // while the reply is awaited.
    button->setEnabled(false, false, true);
    button->setDisabledSpinningWheel();
    sendMemberVerb("accept", tagOf(sender), button);
}

void ClanMembersLayout::activateRejectBtn(Node* sender)
{
    auto* button = dynamic_cast<PlacableButton*>(sender);
    if (!button)
        return;
    button->setEnabled(false, false, true);
    button->setDisabledSpinningWheel();
    sendMemberVerb("reject", tagOf(sender), button);
}

void ClanMembersLayout::rejectAllPending(Node* sender)
{
    auto* button = dynamic_cast<PlacableButton*>(sender);
    if (!button)
        return;
    button->setEnabled(false, false, true);
    button->setDisabledSpinningWheel();
    // The reference keeps the button alive until the reply, which may have to enable it again.
    const engine::Ref<PlacableButton> pressed = button;
    sendClanRequest({{"operation", "reject"}, {"clan_id", clanId_}, {"target_user_id", "all"}},
                    [this, pressed](const GameJSONValue& data, bool success, bool handled) {
                        clanRejectAllCallback(pressed, data, success, handled);
                    });
}

void ClanMembersLayout::clanRejectAllCallback(const engine::Ref<PlacableButton>& button, const GameJSONValue& data,
                                              bool success, bool handled)
{
    if (!replyArrived(false))
        return;
    if (success) {
        requestReloadScene();
        return;
    }
    showFailureBanner(data, handled);
    if (button)
        button->setEnabled(true);
}

// The popup does not close itself through this method: each handler passed in pops it as part of
// its answer.
void ClanMembersLayout::confirm(const std::string& bodyKey, const TapHandler& yes, const TapHandler& no)
{
    auto data = engine::make<ConfirmationSceneData>();
    data->setText(localized("are_you_sure"), localized(bodyKey), localized("localization_ok"), localized("cancel"));
    data->yesHandler = yes;
    data->noHandler = no;
    sceneStack().pushPopup("ConfirmationPopup", "popup", data);
}

void ClanMembersLayout::activateKickBtn(Node* sender)
{
    // The list takes no touches from here until the question is cancelled or the reply to the kick
    // has come, so pressedButton_ and targetUserId_ keep belonging to this one kick.
    holdListTouch();
    pressedButton_ = dynamic_cast<PlacableButton*>(sender);
    targetUserId_ = tagOf(sender);
    confirm("clan_kick_txt", answerFor(&ClanMembersLayout::confirmKickMember, "kick"), handlers_.cancelKick);
}

void ClanMembersLayout::confirmKickMember(Node*)
{
    if (pressedButton_)
        pressedButton_->setEnabled(false);
    // Only the popup goes; the list's touch stays held, and clanKickCallback gives it back.
    sceneStack().popPopup();
    sendClanRequest(
        {{"operation", "kick"}, {"clan_id", clanId_}, {"target_user_id", targetUserId_}},
        [this](const GameJSONValue& data, bool success, bool handled) { clanKickCallback(data, success, handled); });
}

void ClanMembersLayout::clanKickCallback(const GameJSONValue& data, bool success, bool handled)
{
    if (!replyArrived(true))
        return;
    if (success) {
        // The rebuild is queued, and the row of the kicked member is taken out at once so that it
        // does not linger until then.
        requestReloadScene();
        removeLastKickedMembmer();
    } else {
        showFailureBanner(data, handled);
        if (pressedButton_)
            pressedButton_->setEnabled(true);
    }
    // Reached after success and failure alike. When a host is waiting, replyArrived has released
    // the touch itself and this is not run.
    releaseListTouch();
    pressedButton_ = nullptr;
}

void ClanMembersLayout::cancelKickMember(Node*)
{
    if (pressedButton_)
        pressedButton_->setEnabled(true);
    pressedButton_ = nullptr;
    releaseListTouch();
    sceneStack().popPopup();
}

void ClanMembersLayout::holdListTouch()
{
    if (list_)
        list_->disableTouchofChildren(false);
    // Recorded so that the destructor knows whether it still has to give the touch back.
    holdsListTouch_ = true;
}

void ClanMembersLayout::releaseListTouch()
{
    if (list_)
        list_->enableTouchofChildren(false);
    holdsListTouch_ = false;
}

void ClanMembersLayout::activatePromoteBtn(Node* sender)
{
    // Has to come before answerFor, which copies the target at the moment it is called.
    targetUserId_ = tagOf(sender);
    confirm("clan_promote_txt", answerFor(&ClanMembersLayout::confirmPromoteMember, "promote"),
            handlers_.closeQuestion);
}

void ClanMembersLayout::activateDemoteBtn(Node* sender)
{
    targetUserId_ = tagOf(sender);
    confirm("clan_demote_txt", answerFor(&ClanMembersLayout::confirmDemoteMember, "demote"), handlers_.closeQuestion);
}

// No button is passed on, since the promote reply has none to enable again.
void ClanMembersLayout::confirmPromoteMember(Node*)
{
    sceneStack().popPopup();
    sendMemberVerb("promote", targetUserId_, nullptr);
}

void ClanMembersLayout::confirmDemoteMember(Node*)
{
    sceneStack().popPopup();
    sendMemberVerb("demote", targetUserId_, nullptr);
}

TapHandler ClanMembersLayout::answerFor(void (ClanMembersLayout::*method)(Node*), const std::string& verb)
{
    // The scene builds its tab, and this list with it, again on a reply that may come while the question is up: the
    // player's answer is still carried out.
    const std::int64_t clanId = clanId_;
    const std::int64_t target = targetUserId_;
    return whileAlive(life_, TapHandler(this, method), [verb, clanId, target](Node* sender) {
        closeOrphanedDialog(sender);
        sendForGoneList(verb, clanId, target);
    });
}

// Works without a list: the call has no owner and the reply captures nothing but the clan's id. On
// success, each live list of that clan queues a rebuild.
void ClanMembersLayout::sendForGoneList(const std::string& verb, std::int64_t clanId, std::int64_t target)
{
    callServer(nullptr, "Clan", {{"operation", verb}, {"clan_id", clanId}, {"target_user_id", target}},
               ServerCallback([clanId](const GameJSONValue& data, bool success, bool handled) {
                   if (!success) {
                       showFailureBanner(data, handled);
                       return;
                   }
                   for (ClanMembersLayout* list : liveLists()) {
                       if (list->clanId_ == clanId)
                           list->requestReloadScene();
                   }
               }));
}

void ClanMembersLayout::closePopup(Node*)
{
    sceneStack().popPopup();
}

// Opens every reply handler. When a host has set requestFinished_ it is waiting to move on, so it
// is called and the false result makes the handler stop without touching the rows. A kick passes
// true because it also holds the list's touch, which has to be released first.
bool ClanMembersLayout::replyArrived(bool reenableTouch)
{
    requestRunning_ = false;
    if (!requestFinished_)
        return true;
    if (reenableTouch)
        releaseListTouch();
    requestFinished_(nullptr);
    return false;
}

void ClanMembersLayout::showFailureBanner(const GameJSONValue& data, bool handled)
{
    // A refusal that a server notice answered has been told by the notice.
    if (handled)
        return;
    const GameJSONValue metadata = data["ResponseMetadata"];
    // Without a message from the server the failure passes without a banner.
    if (!metadata.HasMember("message"))
        return;
    NotificationManager::Batch batch;
    batch.push({.message = "", .title = metadata["message"].GetString()});
    NotificationManager::getInstance()->showNotification(std::move(batch));
}

void ClanMembersLayout::removeLastKickedMembmer()
{
    if (!list_)
        return;
    for (int index = 0; index < list_->getCellCount(); ++index) {
        // Cells that hold a header or no row yet give null here and are skipped.
        const auto* row = dynamic_cast<ProfileLevelOneModule*>(list_->getCellAtIndex(index)->getCellData());
        if (!row || row->getObjectDataId() != targetUserId_)
            continue;
        list_->removeCell(index);
        // The records of the later rows move up with their cells.
        std::map<int, std::int32_t> users;
        std::map<int, std::pair<ClanStatus, CLAN_SECTION>> kinds;
        // The maps are rebuilt, not edited, because their keys change: when cell 4 is removed, its
        // record is dropped, the record under 6 moves to 5, and the one under 3 stays.
        for (const auto& [cell, user] : rowUsers_) {
            if (cell != index)
                users[cell > index ? cell - 1 : cell] = user;
        }
        for (const auto& [cell, kind] : rowKinds_) {
            if (cell != index)
                kinds[cell > index ? cell - 1 : cell] = kind;
        }
        rowUsers_ = std::move(users);
        rowKinds_ = std::move(kinds);
        return;
    }
}

} // namespace velloquin
