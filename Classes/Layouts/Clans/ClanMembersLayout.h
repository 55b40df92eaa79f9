#pragma once

#include "Layouts/Profiles/ProfileLevelOneModule.h"
#include "Network/ActionParams.h"
#include "Network/DroppedCalls.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Layout/WhileAlive.h"
#include "UI/Widgets/PlacableButton.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace velloquin {

class GameJSONValue;
class PlacableButton;
class PlacableScrollView;
class ScrollCell;

/// One clan's member list, added to a list that belongs to another screen: the applications (for the clan's leader and
/// co-leaders), then the active and the inactive members, under the hand-over card while the lead is being handed
/// over. The buttons of the rows accept, reject, kick, promote and demote; after each success the list is built again
/// from the cached clan on a later frame. It loads no layout of its own and never joins the scene graph.
class ClanMembersLayout : public PlacableLayout {
public:
    enum CLAN_SECTION : int { kPendingSection = 0, kMemberSection = 1 };
    using ClanStatus = ProfileLevelOneModule::ClanStatus;

    explicit ClanMembersLayout(PlacableScrollView* list);
    ~ClanMembersLayout() override;

    std::string getObjectType() const override { return "ClanMembersLayout"; }

    void initialize(std::int64_t clanId);
    void reloadScene() override;
    void runRequests();
    /// Builds the list again on a later frame, once the reply's models are in the cache.
    void requestReloadScene();
    void killCallbacks();
    /// Fills a row of the classic list that comes into view.
    void loadCell(ScrollCell* cell);
    void popupRegainedFocus() {}
    void onApplicationWillEnterForeground();

    // Row and header handlers; the button's tag is the member's user id.
    void activateAcceptBtn(engine::Node* sender);
    void activateRejectBtn(engine::Node* sender);
    void activateKickBtn(engine::Node* sender);
    void activatePromoteBtn(engine::Node* sender);
    void activateDemoteBtn(engine::Node* sender);
    void rejectAllPending(engine::Node* sender);
    void confirmKickMember(engine::Node* sender = nullptr);
    void cancelKickMember(engine::Node* sender = nullptr);
    void confirmPromoteMember(engine::Node* sender = nullptr);
    void confirmDemoteMember(engine::Node* sender = nullptr);
    void closePopup(engine::Node* sender = nullptr);

    /// What one request of an accept, a reject or a change of rank was about.
    struct MemberRequest {
        std::string verb;
        std::int64_t target = 0;
        engine::Ref<PlacableButton> button;
    };
    void clanAcceptRejectCallback(const MemberRequest& request, const GameJSONValue& data, bool success, bool handled);
    void clanRejectAllCallback(const engine::Ref<PlacableButton>& button, const GameJSONValue& data, bool success,
                               bool handled);
    void clanKickCallback(const GameJSONValue& data, bool success, bool handled);
    void clanPromoteCallback(const GameJSONValue& data, bool success, bool handled);

    std::int64_t getClandID() const { return clanId_; }
    void setClandID(std::int64_t clanId) { clanId_ = clanId; }
    bool getRequestRunning() const { return requestRunning_; }
    void setRequestRunning(bool running) { requestRunning_ = running; }
    bool getReloadSceneRequested() const { return reloadRequested_; }
    void setReloadSceneRequested(bool requested) { reloadRequested_ = requested; }
    bool getUserHasJoinedClan() const { return userHasJoined_; }
    void setUserHasJoinedClan(bool joined) { userHasJoined_ = joined; }
    const FastDelegate1<engine::Node*>& getRequestFinishedCallback() const { return requestFinished_; }
    /// When set, it takes every reply over: the list only clears its request and calls it.
    void setRequestFinishedCallback(FastDelegate1<engine::Node*> handler) { requestFinished_ = std::move(handler); }
    int getNumHeaderRows() const { return headerRows_; }
    void setNumHeaderRows(int rows) { headerRows_ = rows; }
    int getUi_3_start_row() const { return startRow_; }
    void setUi_3_start_row(int row) { startRow_ = row; }

    /// The viewer's role in the clan: co-leader before leader, and no leader in a clan whose leader set is empty.
    static ClanStatus viewerRole(std::int32_t viewerId, const std::set<std::int32_t>& leaders,
                                 const std::set<std::int32_t>& coleaders);

private:
    struct Sets;

    void createModules();
    void addStorySeparator(const std::string& title, const std::string& buttonLabel, const TapHandler& handler);
    void addClanMembers(const std::set<std::int32_t>& group, std::set<std::int32_t>& remaining, ClanStatus role);
    void addRow(std::int32_t userId, ClanStatus role, CLAN_SECTION section);
    ProfileLevelOneModule* buildRow(std::int32_t userId, ClanStatus role, CLAN_SECTION section);
    void sendMemberVerb(const std::string& verb, std::int64_t target, PlacableButton* button);
    using Reply = std::function<void(const GameJSONValue& data, bool success, bool handled)>;
    /// Sends a `Clan` request of the list and keeps its reply until it is answered.
    void sendClanRequest(const ActionParams& params, Reply reply);
    /// Runs the reply of each request on its way as a failed one.
    void failOutstanding();
    void removeLastKickedMembmer();
    void confirm(const std::string& bodyKey, const TapHandler& yes, const TapHandler& no);
    /// The kick's question and its reply keep the list from taking touches until they are answered.
    void holdListTouch();
    void releaseListTouch();
    /// Every reply starts here; false when a request-finished handler took the reply over.
    bool replyArrived(bool reenableTouch);
    static void showFailureBanner(const GameJSONValue& data, bool handled);
    /// The answer OK to a question about a member: this list's own method while the list lives, and once it has gone,
    /// the same operation sent with what the question knows, its reply reloading the lists of the clan that remain.
    TapHandler answerFor(void (ClanMembersLayout::*method)(engine::Node*), const std::string& verb);
    static void sendForGoneList(const std::string& verb, std::int64_t clanId, std::int64_t target);
    bool isClassic() const;
    int firstKeptRow() const;

    PlacableScrollView* list_;
    std::int64_t clanId_ = 0;
    int headerRows_ = 1;
    int startRow_ = 1;
    bool reloadRequested_ = false;
    bool requestRunning_ = false;
    bool userHasJoined_ = false;
    FastDelegate1<engine::Node*> requestFinished_;
    /// The kick's button and target, kept from the question to its reply.
    engine::Ref<PlacableButton> pressedButton_;
    bool holdsListTouch_ = false;
    /// What the rows, the headers and the questions are given, made once. They may outlive the list: the clan
    /// scene's list keeps its rows until the next tab has built its own, and a question stays up while the tab is
    /// built again under it. Then they reach nothing of the list.
    struct Handlers {
        TapHandler accept, reject, rejectAll, kick, promote, demote;
        TapHandler cancelKick, closeQuestion;
    };
    Handlers handlers_;
    /// What tells a question's answer, made for each question, whether the list still lives.
    Life life_ = makeLife();
    std::int64_t targetUserId_ = 0;
    /// The classic list's rows added empty, by cell index.
    std::map<int, std::int32_t> rowUsers_;
    std::map<int, std::pair<ClanStatus, CLAN_SECTION>> rowKinds_;
    engine::Size lastRowSize_;
    /// The replies of the requests on their way, by request: a return from the background that drops the requests
    /// runs each as a failed one.
    std::map<int, Reply> outstanding_;
    int lastRequest_ = 0;
    /// Hears of the requests that a notice on another call drops.
    DroppedCalls droppedRequests_;
};

} // namespace velloquin
