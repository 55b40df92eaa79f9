#pragma once

#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"
#include "Network/DroppedCalls.h"

#include <cstdint>
#include <string>

namespace velloquin {

class ClanAboutLayout;
class ClanChatLayout;
class ClanMembersLayout;
class FrenzyTabController;
class GameJSONValue;
class PlacableScrollView;
class TabbedLayout;

/// The page of one clan, opened from anywhere: another clan from a search, a profile or a chat, or in the classic
/// interface the player's own. Its tabs show the clan's card and members, and for the player's own clan the runway
/// rally and the chat; its footer offers joining, reporting and searching to outsiders, and editing, leaving and
/// searching to members. It asks a new member whether to take part in the rally.
class ClanPopup : public ModalPopupScene {
public:
    /// True while a clan popup exists: the chat client hands live messages to it then.
    static inline bool isAlive = false;

    enum Tab : int { kNoTab = -1, kFirstTab = 0, kSecondTab = 1, kChatTab = 2 };
    enum SubTab : int { kAboutSubTab = 0, kMembersSubTab = 1, kNoSubTab = 2 };

    ClanPopup();
    ~ClanPopup() override;

    void onEnter() override;
    void onExit() override;
    void reloadScene() override;
    void runRequests() {}
    PlacableScrollView* getScrollView() override;
    void onApplicationWillEnterForeground() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void popupRegainedFocus() override;
    void onBackBtnPressed(engine::Node* sender = nullptr) override;
    void onCloseBtnPressed(engine::Node* sender = nullptr) override;

    // Tabs
    void tabActionOne(engine::Node* sender = nullptr);
    void tabActionTwo(engine::Node* sender = nullptr);
    void tabActionThree(engine::Node* sender = nullptr);
    void TabSubActionOne(engine::Node* sender = nullptr);
    void TabSubActionTwo(engine::Node* sender = nullptr);
    /// Builds the rally tab again while it shows.
    void reloadFrenzy(engine::Node* sender = nullptr);

    /// A live message of the clan's room.
    void addMessage(std::int64_t senderId, const char* senderName, const char* messageJson);
    void updateHeaderText();
    void enableButtons(bool enabled);
    void showFooter(bool show);

    // The footer
    void activateJoinClan(engine::Node* sender = nullptr);
    void activateLeaveClan(engine::Node* sender = nullptr);
    void activateEditClan(engine::Node* sender = nullptr);
    void activateSearch(engine::Node* sender = nullptr);
    void activateReportClan(engine::Node* sender = nullptr);
    void confirmLeaveClan(engine::Node* sender = nullptr);
    void cancelLeaveClan(engine::Node* sender = nullptr);
    void cancelPendingAndJoinClan(engine::Node* sender = nullptr);
    void closePopup(engine::Node* sender = nullptr);
    void closeBarrierPoup(engine::Node* sender = nullptr);
    void activateBtnClose(engine::Node* sender = nullptr);
    void handleOptInYes(engine::Node* sender = nullptr);
    void handleOptInNo(engine::Node* sender = nullptr);

    // Replies
    void clanCallback(const GameJSONValue& data, bool success, bool handled);
    void clanJoinCallback(const GameJSONValue& data, bool success, bool handled);
    void clanLeaveCallback(const GameJSONValue& data, bool success, bool handled);
    void clanCancelReuest(const GameJSONValue& data, bool success, bool handled);
    void updateUserDataCallback(const GameJSONValue& data, bool success, bool handled);
    void switchParticipate(const GameJSONValue&, bool, bool) {}

    std::int64_t getClanId() const { return clanId_; }
    bool getUserIsMemberOfClan() const { return isMember_; }
    bool getUserIsMemeberOfOtherClan() const { return inSomeClan_; }
    bool getUserIsHeadOfClan() const { return isHead_; }
    bool getUserIsCoLeaderOfClan() const { return isCoLeader_; }
    bool getRequestRunning() const { return requestRunning_; }
    bool getMakingJoinClanCall() const { return makingJoinCall_; }
    bool getShowFrenzyTab() const { return showRallyTab_; }
    bool getReportingClan() const { return reportingClan_; }
    void setReportingClan(bool reporting) { reportingClan_ = reporting; }
    bool getHasNewPendingRequest() const { return hasNewPendingRequest_; }
    int getCurrentTab() const { return currentTab_; }
    FrenzyTabController* getRallyTab() const { return rallyTab_.get(); }
    int getCurrentSubTab() const { return currentSubTab_; }

private:
    using Reply = void (ClanPopup::*)(const GameJSONValue& data, bool success, bool handled);

    void onBackKey(engine::Event* event) override;
    /// Sends a verb of the server's "Clan" action about that clan; the back step waits for its reply.
    void sendClanVerb(const char* operation, std::int32_t clanId, Reply reply);
    /// Ends the request whose reply has come, and takes the back step that waited for it, if one did: then the reply
    /// has nothing left to show, and this answers true.
    bool tookBackStepAfterReply();
    /// Ends the request that a notice on another call dropped.
    void clanVerbDropped();
    /// Asks whether a join whose reply was lost went through.
    void checkJoin();
    void runClanAction();
    void activateTabsOnCallback();
    void memberTabPressedClanAction();
    void changeTabs();
    void changeClanDataTabs();
    void lockTabsForAMoment();
    /// Whether a tab's tap is to be ignored: while the tabs are locked, or when the tab is the current one.
    bool ignoresTabTap(bool isCurrent);
    void setupTabBar();
    void setupSubTabBar();
    void setupFooter(int tab);
    /// Takes the list off the popup, and the tab bars out of its headers; `scrollView_` still holds it.
    void detachScrollView();
    void resetScrollView(int firstRow);
    void useMainContainer(bool secondary);
    void destroyTabContent();
    void createAboutCard(int headerRows);
    void createMembersList(int headerRows);
    /// The viewer's rank in the clan, and whether it is full or private, from its cached data.
    void readClan();
    void askOptIn();
    void reloadAfterJoin();
    void joined();
    void backStep();
    void layoutRequestFinishedCallback(engine::Node* sender);

    bool initialized_ = false;
    bool reloadWithChat_ = false;
    std::int64_t clanId_ = -1;
    bool isMember_ = false;
    bool inSomeClan_ = false;
    bool isHead_ = false;
    bool isCoLeader_ = false;
    bool requestRunning_ = false;
    /// The verb of the popup's own request on its way.
    std::string verbOut_;
    bool makingJoinCall_ = false;
    /// Hears of the popup's own request that a notice on another call drops.
    DroppedCalls droppedVerb_;
    bool goBackAfterRequest_ = false;
    bool shouldShowChat_ = false;
    bool hasNewPendingRequest_ = false;
    bool clanIsFull_ = false;
    bool inviteOnly_ = false;
    bool showRallyTab_ = true;
    bool reportingClan_ = false;
    bool showOptInPopup_ = false;
    bool tabsDisabled_ = false;
    bool backKeyHandled_ = false;
    int currentTab_ = kNoTab;
    int currentSubTab_ = kNoSubTab;

    engine::Ref<FrenzyTabController> rallyTab_;
    engine::Ref<TabbedLayout> tabBar_;
    engine::Ref<TabbedLayout> subTabBar_;
    engine::Ref<PlacableScrollView> scrollView_;
    engine::Ref<ClanMembersLayout> membersList_;
    engine::Ref<ClanAboutLayout> aboutCard_;
    engine::Ref<ClanChatLayout> chatView_;
};

} // namespace velloquin
