#pragma once

#include "Controllers/Framework/BaseController.h"
#include "Data/Json/GameJSONValue.h"
#include "Engine/Base/Ref.h"
#include "Engine/Math/Geometry.h"
#include "Network/DroppedCalls.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Node;
class Touch;
} // namespace engine

namespace velloquin {

class InboxLevelOne;
class InboxModuleLayout;
class PlacableLayout;
class ScrollCell;

/// Fills a scene's list with the player's inbox or friend activity: asks the server for them a page at a time,
/// builds one row per message over later frames, keeps only the rows in view built, counts the unread ones for the
/// badges, and turns a leftward swipe on a read row into that row's delete mode.
class InboxController : public BaseController {
public:
    enum TabMode : int { kInbox = 0, kFriendActivity = 1 };

    /// Unread messages among the rows built since the last batch was queued; a claim lowers it.
    static inline int unreadMsgCount = 0;

    /// The data is not read; callers pass null.
    InboxController(PushedSceneBase* scene, SceneDataBase* data);
    ~InboxController() override;

    void initialize() override;
    void reloadScene() override { runRequests(); }
    /// Loads both lists again from their first page.
    void runRequests() override;
    void onApplicationWillEnterForeground() override;
    /// The further page that the list waits for will not come: its calls were dropped with a switch of lists. The list
    /// ends its loading, which no reply ends now.
    void forgetAwaitedPage();

    InboxLevelOne* getInboxLevelOne() const { return inboxLevelOne; }
    void setInboxLevelOne(InboxLevelOne* scene) { inboxLevelOne = scene; }
    int getTabMode() const { return tabMode; }
    void setTabMode(int mode) { tabMode = mode; }
    bool getTouchMovedSuccess() const { return touchMovedSuccess; }
    void setTouchMovedSuccess(bool success) { touchMovedSuccess = success; }
    bool getTouchEndedSuccess() const { return touchEndedSuccess; }
    void setTouchEndedSuccess(bool success) { touchEndedSuccess = success; }

    // Touches forwarded by the host. Distances are positive to the left.
    void touchBegin(engine::Touch* touch);
    void touchMovedCB(float distanceLeft, float stepLeft);
    void touchEndedCB(float distance);

    /// Returns every row in delete mode to its read look; true when there was one.
    bool resetReadLayouts();
    /// Renumbers the rows after `removedRow`, which its caller then removes from the list.
    void resetMessageRowIndexes(int removedRow);
    /// A row's message has been deleted.
    void messageDeletedCallback(std::int64_t messageId);
    /// One of the lender's mails has been read.
    void readFriendActivityMessage();

    // The empty friend activity's invitation.
    void onFacebookInvite(engine::Node* sender);
    void okConfirmed(engine::Node* sender);
    void cancelConfirmed(engine::Node* sender);
    void showFBInvite();
    void facebookLoggedIn();
    /// May come from the platform's thread.
    void facebookRequestSent();
    void facebookRequestSentSuccess();

    /// A row's action is running; meanwhile every row ignores its action button.
    bool isActionInProgress = false;
    int unreadFriendActivityCount = 0;
    bool friendActivityReceived = false;
    /// Ids waiting for their rows to be built, first in first out.
    std::deque<std::int64_t> pendingMessageIds;
    bool isLoadingMore = false;

private:
    void makeTabRequestInbox();
    void makeTabRequestFriendActivity();
    void inboxCallback(const GameJSONValue& data, bool success, bool handled);
    void friendActivityCallback(const GameJSONValue& data, bool success, bool handled);
    void moreDataCallbkInbox(const GameJSONValue& data, bool success, bool handled);
    void moreDataCallbkFriendActivity(const GameJSONValue& data, bool success, bool handled);
    void showLaunchPopup(const GameJSONValue& data);
    void takeRateMePrompt(const GameJSONValue& data);
    void showNewsArticle(const GameJSONValue& data);
    std::vector<std::int64_t> fillOutMessageResponseIdsInbox();
    std::vector<std::int64_t> fillOutMessageResponseIdsFriendActivity();
    void addInboxFooter();

    void createModules();
    void createInboxModules(const std::vector<std::int64_t>* ids);
    void addEmptyRow();
    void buildModules();
    ScrollCell* createMessageModule(std::int64_t id, ScrollCell* cell);
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);
    void loadMoreData();
    void clearedScrollViewData();

    /// Ends the list's loading sign and gives the classic tab buttons back.
    void endLoading();
    void enableTabButtons();
    void setSceneTouch(bool enabled);
    void setMenuDragLocked(bool locked);
    bool isReloading();
    /// The rows of every cell, in order.
    std::vector<InboxModuleLayout*> rows();
    void reloadRowAsRead(InboxModuleLayout& row, bool deleteMode);

    /// The action of the further page that the list waits for, or null when it waits for none.
    const char* pageAwaited = nullptr;
    /// The first pages of both lists, each until its reply or its drop, while the classic scene takes no touch.
    bool inboxFirstPageAwaited = false;
    bool friendActivityFirstPageAwaited = false;
    /// Hears of the first pages and the further page given up on without a reply.
    DroppedCalls droppedCalls_;
    void listenForDroppedCalls();
    void callDropped(const std::string& action);
    /// Scroll-view row index to the id of the message in that row.
    std::map<int, std::int64_t> rowMessageIds;
    /// The messages already counted in the unread count since the list was last rebuilt: a row that scrolls back
    /// into view is built again, and must not be counted twice.
    std::set<std::int64_t> unreadCountedIds;
    GameJSONValue inboxResponse;
    GameJSONValue friendActivityResponse;
    std::int64_t inboxLastId = -1;
    int inboxIndex = -1;
    std::int64_t friendActivityLastId = -1;
    int friendActivityIndex = -1;
    std::vector<std::int64_t> inboxMessageIds;
    std::vector<std::int64_t> friendActivityMessageIds;
    /// The inbox reply's "UserEventResults", by event id.
    std::map<long, GameJSONValue> eventResultsById;
    /// Look id to the player's garment borrowed for it.
    std::map<std::int64_t, int> borrowedGarmentByOutfit;
    std::map<std::int64_t, std::string> senderNames;
    bool modulesCreated = false;
    /// The read row under the finger when the touch began.
    engine::Ref<InboxModuleLayout> swipeCandidateRow;
    int repliesReceived = 0;
    engine::Size rowSize;
    PlacableLayout* inboxFooter = nullptr;
    InboxLevelOne* inboxLevelOne = nullptr;
    int tabMode = kInbox;
    bool touchMovedSuccess = false;
    bool touchEndedSuccess = false;
};

} // namespace velloquin
