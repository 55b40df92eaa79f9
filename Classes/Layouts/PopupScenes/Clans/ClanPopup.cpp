/*
 * Runs the page of one clan: header, tabs, list and a footer of actions that depends on the
 * viewer's place in the clan. Entry reads cached models, and once the slide-in ends a "getinfo"
 * request leads to the first tab. A tab change detaches the list, keeps the tab bars, and builds
 * the new tab's content in a fresh list. The popup's own clan requests go through sendClanVerb,
 * whose state makes a back step wait for the reply. Joining, leaving and returning from the
 * background end by rebuilding the popup or moving to another screen.
 */
#include "Layouts/PopupScenes/Clans/ClanPopup.h"

#include "Chat/ChatClient.h"
#include "Chat/ChatMessage.h"
#include "Controllers/Clans/FrenzyTabController.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Base/Scheduler.h"
#include "Layouts/Chat/ClanChatLayout.h"
#include "Layouts/Clans/ClanAboutLayout.h"
#include "Layouts/Clans/ClanCodes.h"
#include "Layouts/Clans/ClanEditing.h"
#include "Layouts/Clans/ClanLeaving.h"
#include "Layouts/Clans/ClanMembersLayout.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/ClanCreateEditSceneData.h"
#include "Layouts/PopupScenes/Clans/ClanPopupPopupData.h"
#include "Layouts/PopupScenes/Clans/GenericClanSettingsSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Framework/ConfirmationSceneData.h"
#include "Layouts/PopupScenes/Inbox/ReportSceneData.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Network/ActionDataManager.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "Platform/Services/BackKey.h"
#include "Platform/UpdateHelper.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/TabbedLayout.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

REGISTER_SCENE(ClanPopup);

namespace {

/// The bar's alert of clan news.
constexpr int kClanNewsAlert = 14;
/// A tab change keeps the tabs from taking taps for so long.
constexpr float kTabLockSeconds = 0.5f;
// These names are the keys by which onExit and the destructor remove the update functions, so both
// places must use the same constants as the registration.
constexpr const char* kChangeTabsFunction = "ClanPopup::changeTabs";
constexpr const char* kChatTabFunction = "ClanPopup::tabActionThree";

std::string upper(const std::string& key)
{
    return StringUtil::getUpperString(localized(key), StringUtil::getLocale());
}

bool isModern()
{
    return HudTopLayout::getUserUIVersion() == HudTopLayout::kModernVersion;
}

/// The message that tells the clan's room of a new member.
std::string joinBroadcast()
{
    // The broadcast is still made when the user is not cached, with this name in it.
    std::string name = "Unknown";
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID()))
        name = user->userName;
    return ChatMessage::createTextMsg(0, "", localized("new_clan_member", name), ChatMessage::Type::Broadcast, 0, 0);
}

void switchToOwnClanNextFrame()
{
    // The switch is left to the update loop instead of running inside the server reply that led to
    // it. The function captures nothing, so it does not depend on the popup still existing.
    UpdateHelper::addPreUpdateFunc("clanJoinCallback1::SwitchSceneManager::CLAN",
                                   [] { SwitchSceneManager::switchScene(SceneType::Clan); });
}

/// The list stands in "container2", which reaches the bottom, on the tabs without a footer; else in "container".
bool usesLowerArea(int tab, int subTab, bool showRallyTab)
{
    // The chat tab uses the lower area in either arrangement. With the rally tab, the first tab
    // does so only under its members sub tab, and the second tab, the rally, stays in "container".
    // Without it, the second tab is the members list and uses "container2".
    if (tab == ClanPopup::kChatTab)
        return true;
    if (showRallyTab)
        return tab == ClanPopup::kFirstTab && subTab == ClanPopup::kMembersSubTab;
    return tab == ClanPopup::kSecondTab;
}

} // namespace

ClanPopup::ClanPopup()
{
    setKeypadEnabled(true);
    setModalWithFooter(true);
    isAlive = true;
}

ClanPopup::~ClanPopup()
{
    // The update functions capture this popup, so one left registered would run on a destroyed
    // object. onExit removes them too; here they are removed even if it did not run.
    isAlive = false;
    setKeypadEnabled(false);
    UpdateHelper::removeUpdateFuncByName(kChangeTabsFunction);
    UpdateHelper::removeUpdateFuncByName(kChatTabFunction);
}

PlacableScrollView* ClanPopup::getScrollView()
{
    return scrollView_.get();
}

// Entering

void ClanPopup::onEnter()
{
    hud().setAlert(kClanNewsAlert, false);
    auto* data = sceneDataAs<ClanPopupPopupData>();
    // Missing data gives -1, which takes the same path as an id of 0: the base entry runs,
    // navigation is asked again, and nothing of the page is built. Past that branch data is not
    // null, which the code below relies on.
    clanId_ = data ? data->clanId : -1;
    if (clanId_ < 1) {
        ModalPopupScene::onEnter();
        goToClanPopup(static_cast<int>(clanId_), kClanAboutTab, false);
        return;
    }
    parseIfEmpty();
    shouldShowChat_ = reloadWithChat_ = data->needsChat();

    const std::int32_t viewerId = HudTopLayout::getCachedUserID();
    if (const auto user = readModel<UserDataObject>(viewerId)) {
        // Being in the clan is not enough: the opener must also have asked for the chat. Someone
        // from clan 9 who opens clan 9 without it is treated as a visitor who already has a clan,
        // so the page has two tabs and no join button.
        isMember_ = static_cast<std::int32_t>(user->clanId) == static_cast<std::int32_t>(clanId_) && shouldShowChat_;
        inSomeClan_ = user->clanId > 0;
    }
    readClan();
    // Needs isMember_, so it comes after the user is read. The flag then decides tab labels, sub
    // tabs and which container holds the list.
    showRallyTab_ = isFeatureOn(Feature::FrenzyGame) && isMember_;

    updateHeaderText();
    ModalPopupScene::onEnter();
    setChildVisible("container2", false);
    setText("footer.txt", "");
    setText("footer.info", "");
    for (const char* set : {"footer.btn_set_1", "footer.btn_set_2", "footer.btn_set_3"}) {
        setChildVisible(set, false);
        PlacableContainer::disableTouchofChildren(findOptional(set), false);
    }
    setChildVisible("container", true);
    sceneStack().setPopupExitTransitionFunc(this, &PushedSceneBase::transitionSlideContainerLeft);

    if (data->getShowOptInPopup()) {
        // The flag is cleared once the question is up, so entering again with the same data does
        // not ask twice.
        askOptIn();
        data->setShowOptInPopup(false);
    }
    if (auto* dressing = sceneStack().currentSceneAs<BaseDressScene>())
        dressing->safeActivateShareTextArea(false);
}

void ClanPopup::readClan()
{
    // Without a cached clan the flags keep the values they had. The method runs on entry and again
    // after "getinfo", when the model may have arrived.
    const auto clan = readModel<ClanDataObject>(static_cast<std::int32_t>(clanId_));
    if (!clan)
        return;
    const std::int32_t viewerId = HudTopLayout::getCachedUserID();
    isHead_ = clan->leaders.contains(viewerId);
    isCoLeader_ = clan->coleaders.contains(viewerId);
    clanIsFull_ = clans::isFull(*clan);
    inviteOnly_ = clan->inviteOnly;
}

void ClanPopup::askOptIn()
{
    auto question = engine::make<ConfirmationSceneData>();
    question->setText(localized("opt_in_frenzy_title"), localized("opt_in_frenzy_message"), localized("yes"),
                      localized("no"));
    question->yesHandler = {this, &ClanPopup::handleOptInYes};
    question->noHandler = {this, &ClanPopup::handleOptInNo};
    sceneStack().pushPopup("ConfirmationPopup", "popup", question, {.hidePrevious = true});
}

void ClanPopup::actionSequenceFinished(Node* node, Transition transition)
{
    ModalPopupScene::actionSequenceFinished(node, transition);
    // Runs its setup once, after the first finished transition; later transitions and a popup
    // without a valid clan id stop here. Building waits for this point so that the list and
    // request start after the slide-in.
    if (initialized_ || clanId_ < 1)
        return;
    resetScrollView(0);
    if (scrollView_)
        scrollView_->hideSpinningWheel();
    runClanAction();
    ChatClient* chat = ChatClient::getInstance();
    // The chat room is joined when none is set or when it is this clan's. With room clan 7,
    // opening clan 7 joins, while opening clan 9 leaves the room.
    if (chat->getRoomClanId() == 0 || chat->getRoomClanId() == clanId_)
        chat->joinRoom();
    else
        chat->leaveRoom(true);
    showSecondaryContainer();
    initialized_ = true;
}

void ClanPopup::onExit()
{
    // The update functions go first because they use tabBar_. The bars then leave their parents
    // and the tab content is torn down before the references are dropped, all ahead of the base
    // exit.
    UpdateHelper::removeUpdateFuncByName(kChangeTabsFunction);
    UpdateHelper::removeUpdateFuncByName(kChatTabFunction);
    if (tabBar_)
        tabBar_->removeFromParent();
    if (subTabBar_)
        subTabBar_->removeFromParent();
    destroyTabContent();
    tabBar_ = nullptr;
    subTabBar_ = nullptr;
    ModalPopupScene::onExit();
}

// The clan's data

void ClanPopup::sendClanVerb(const char* operation, std::int32_t clanId, Reply reply)
{
    // The state is set before the call, so that a back press, a drop or a return from the
    // background sees a request under way and knows which. There is one slot for it: a second verb
    // overwrites the first. A reply handler passed here has to begin with tookBackStepAfterReply,
    // which clears it.
    requestRunning_ = true;
    verbOut_ = operation;
    droppedVerb_.listenForNotice(this, "Clan", [this] { clanVerbDropped(); });
    callServer(this, "Clan", {{"operation", operation}, {"clan_id", clanId}}, reply);
}

/// A server notice on another call drops the popup's request too, and no return follows: a join is checked and a
/// cancel ends as the return does them, and the rest end as failed replies, where the popup kept only its close button
/// for good. The return's own drop is left to its hook.
void ClanPopup::clanVerbDropped()
{
    if (!requestRunning_)
        return;
    // A join is told by its own flag and not by the verb, because its outcome is unknown and must
    // be looked up. For a dropped "getinfo" the last branch applies: clanCallback takes it as a
    // failure and posts the request again.
    if (makingJoinCall_)
        checkJoin();
    else if (verbOut_ == "cancel")
        clanCancelReuest(GameJSONValue(), false, false);
    else if (verbOut_ == "leave")
        clanLeaveCallback(GameJSONValue(), false, false);
    else
        clanCallback(GameJSONValue(), false, false);
}

void ClanPopup::checkJoin()
{
    // Fetches the inbox for its effect on the cached user, whose clan id the callback reads to
    // learn whether the join went through.
    callServer(this, "GetUserInbox", {{"last_message_index", "-1"}, {"last_message_id", "-1"}},
               &ClanPopup::updateUserDataCallback);
}

bool ClanPopup::tookBackStepAfterReply()
{
    droppedVerb_.stop();
    // Must be cleared before onBackBtnPressed, which would otherwise see a request still running
    // and put the back step off once more. True tells the caller that the popup is leaving, so it
    // must not build or send anything further.
    requestRunning_ = false;
    if (!goBackAfterRequest_)
        return false;
    onBackBtnPressed();
    return true;
}

void ClanPopup::runClanAction()
{
    sendClanVerb("getinfo", clanId_, &ClanPopup::clanCallback);
}

void ClanPopup::clanCallback(const GameJSONValue& data, bool success, bool)
{
    if (tookBackStepAfterReply())
        return;
    if (success) {
        // Visitors have no pending requests to be told of. A reply without the key leaves the
        // earlier value as it is.
        if (isMember_ && data.HasMember("new_pending_request"))
            hasNewPendingRequest_ = data["new_pending_request"].GetBool();
        // Departure: a clan that was not cached when the page opened gets its name in the header now, and its ranks,
        // fullness and privacy, which the footer and the join's reply go by: an application to a private clan was taken
        // for a join, a full clan offered its join, and the head's first page lacked the edit.
        readClan();
        updateHeaderText();
        postWork(this, "activate_tabs_on_cb", &ClanPopup::activateTabsOnCallback);
        return;
    }
    // Asked again until it works or the player leaves.
    postWork(this, "runClanAction", &ClanPopup::runClanAction);
}

void ClanPopup::activateTabsOnCallback()
{
    // The tab is the one stored in the data, by the opener or by the last tab change, which is how
    // a rebuilt popup returns to it. Missing data or an unknown number opens the first tab.
    const auto* data = sceneDataAs<ClanPopupPopupData>();
    switch (data ? data->tab : kFirstTab) {
    case kSecondTab:
        tabActionTwo();
        break;
    case kChatTab:
        tabActionThree();
        break;
    default:
        tabActionOne();
        break;
    }
    tookBackStepAfterReply();
}

void ClanPopup::memberTabPressedClanAction()
{
    const std::int32_t clanId = readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId);
    // Asks about the player's own clan, by the cached user and not by clanId_. No reply handler is
    // given, so requestRunning_ stays untouched and a back step does not wait for it.
    callServer(this, "Clan", {{"operation", "getinfo"}, {"clan_id", clanId}, {"pending_request", "true"}});
}

// The header and the footer

void ClanPopup::updateHeaderText()
{
    const auto clan = readModel<ClanDataObject>(static_cast<std::int32_t>(clanId_));
    if (!clan)
        return;
    if (isMember_) {
        // Counts the entries whose status is true. For a clan named Silk with statuses true, false
        // and true, a member's title is "Silk - 2 " and the localized word; a visitor sees "Silk".
        int online = 0;
        for (const auto& [userId, isOnline] : ChatClient::getInstance()->getUserStatus())
            online += isOnline ? 1 : 0;
        title = StringUtil::format("%s - %d %s", clan->name, online, localized("online"));
    } else {
        title = clan->name;
    }
    setText("txt_title", title, Fit::Shrink);
}

void ClanPopup::enableButtons(bool enabled)
{
    for (const char* set : {"footer.btn_set_1", "footer.btn_set_2", "footer.btn_set_3"}) {
        // Sets that the layout lacks are skipped. The change reaches hidden sets as well, since
        // visibility is handled separately by setupFooter.
        if (Node* buttons = findOptional(set)) {
            if (enabled)
                PlacableContainer::enableTouchofChildren(buttons, true);
            else
                PlacableContainer::disableTouchofChildren(buttons, true);
        }
    }
}

void ClanPopup::showFooter(bool show)
{
    setChildVisible("footer", show);
    enableButtons(show);
}

// Hides the three sets, picks the buttons by the viewer's role and shows the set made for that
// many. It can be called again after a role or tab change, because it begins from the hidden
// state.
void ClanPopup::setupFooter(int tab)
{
    for (const char* set : {"footer.btn_set_1", "footer.btn_set_2", "footer.btn_set_3"}) {
        setChildVisible(set, false);
        PlacableContainer::disableTouchofChildren(findOptional(set), false);
    }
    struct Button {
        const char* key;
        void (ClanPopup::*handler)(Node*);
    };
    const Button edit{"edit", &ClanPopup::activateEditClan};
    const Button leave{"leave", &ClanPopup::activateLeaveClan};
    const Button search{"search", &ClanPopup::activateSearch};
    const Button report{"report", &ClanPopup::activateReportClan};
    const Button join{"join", &ClanPopup::activateJoinClan};

    std::vector<Button> buttons;
    const bool firstTab = tab == kFirstTab;
    // The head adds the edit to a member's buttons; a co-leader gets the same ones as other
    // members. The join is offered only to someone without a clan. The search is added on the
    // first tab alone.
    if (isMember_ && isHead_)
        buttons = firstTab ? std::vector{edit, leave, search} : std::vector{edit, leave};
    else if (isMember_)
        buttons = firstTab ? std::vector{leave, search} : std::vector{leave};
    else if (!inSomeClan_)
        buttons = firstTab ? std::vector{report, join, search} : std::vector{report, join};
    else
        buttons = firstTab ? std::vector{report, search} : std::vector{report};

    // The number of buttons names the set. A head on the first tab has three, giving
    // "footer.btn_set_3" with .btn_1 to .btn_3; a single button is called ".btn" without a number.
    const std::string set = "footer.btn_set_" + std::to_string(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const std::string path = set + (buttons.size() == 1 ? ".btn" : ".btn_" + std::to_string(i + 1));
        const bool isJoin = buttons[i].handler == join.handler;
        // In a full clan the join keeps its place but tells why it cannot be used. Its handler is
        // removed as well, since a set may carry one from an earlier call.
        if (isJoin && clanIsFull_) {
            setText(path, localized("clan_already_full"), Fit::Shrink);
            removeTapHandlers(path);
            setChildEnabled(path, false);
            continue;
        }
        setText(path, upper(buttons[i].key), Fit::Shrink);
        onTap(path, TapHandler(this, buttons[i].handler));
        setChildEnabled(path, true);
    }
    setChildVisible(set, true);
    PlacableContainer::enableTouchofChildren(findOptional(set), false);
    // Join follows report in both visitor lists, so it is the second button here. If that order
    // changes, this path must change with it.
    if (clanIsFull_ && !isMember_ && !inSomeClan_) {
        // The full clan's button stays disabled among the live ones.
        const std::string path = set + ".btn_2";
        setChildEnabled(path, false);
    }
}

// The list and the tabs

void ClanPopup::destroyTabContent()
{
    // Callbacks are cut before the references go, so that a late reply to the old content does not
    // reach a page that has moved on. The rally controller gives the footer back before it is
    // released. Members that are already null are passed over, so repeated calls do no harm.
    if (aboutCard_) {
        aboutCard_->killCallbacks();
        aboutCard_->removeFromParent();
        aboutCard_ = nullptr;
    }
    if (membersList_) {
        membersList_->killCallbacks();
        membersList_ = nullptr;
    }
    if (rallyTab_)
        rallyTab_->releaseFooter();
    rallyTab_ = nullptr;
    if (chatView_) {
        chatView_->removeFromParent();
        chatView_ = nullptr;
    }
}

void ClanPopup::useMainContainer(bool lowerArea)
{
    // True means "container2". Exactly one of the two areas is visible after the call.
    setChildVisible("container", !lowerArea);
    setChildVisible("container2", lowerArea);
}

void ClanPopup::detachScrollView()
{
    if (!scrollView_)
        return;
    // The tab bars stand in the list as its section headers, and are kept for the next list.
    for (TabbedLayout* bar : {tabBar_.get(), subTabBar_.get()}) {
        if (bar) {
            scrollView_->removeSectionHeader(bar);
            bar->removeFromParent(false);
        }
    }
    scrollView_->clearData(0);
    scrollView_->removeFromParent();
}

// The area is chosen by the current tab and sub tab, so both have to be set before this is called.
// The new list gets the main tab bar only; the sub tab bar is put back by changeClanDataTabs.
void ClanPopup::resetScrollView(int firstRow)
{
    detachScrollView();
    const bool lower = usesLowerArea(currentTab_, currentSubTab_, showRallyTab_);
    Node* area = find(lower ? "container2" : "container");
    if (!area)
        return;
    engine::Ref<PlacableScrollView> list = PlacableScrollView::create("content", area->getContentSize());
    list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    area->addChild(list);
    if (tabBar_)
        list->addSectionHeader(tabBar_);
    list->loadCellDelegate = {};
    list->unloadCellDelegate = {};
    list->loadMoreDelegate = {};
    // The old content is destroyed while scrollView_ still holds the old list, which that content
    // was built on. Only then does the new list take its place.
    destroyTabContent();
    scrollView_ = list;
    scrollView_->clearData(firstRow);
}

void ClanPopup::setupTabBar()
{
    // Visitors get two tabs, without the chat. The labels and handlers share one index, so a tab
    // moved in one array must move in the other.
    const int count = isMember_ ? 3 : 2;
    tabBar_ = engine::make<TabbedLayout>(isMember_ ? "tabs_3_v2" : "tabs_2_v2", count, "btn_", "txt_alert_", "active_");
    tabBar_->parseIfEmpty();
    const char* labels[3] = {showRallyTab_ ? "localization_clan_tab_info" : "localization_clan_tab_about",
                             showRallyTab_ ? "localization_clan_tab_frenzy" : "localization_clan_tab_members",
                             "localization_clan_tab_chat"};
    void (ClanPopup::*handlers[3])(Node*) = {&ClanPopup::tabActionOne, &ClanPopup::tabActionTwo,
                                             &ClanPopup::tabActionThree};
    for (int tab = 0; tab < count; ++tab) {
        tabBar_->setButtonLabel(tab, localized(labels[tab]), Fit::Shrink);
        tabBar_->setButtonCallback(tab, {this, handlers[tab]});
        tabBar_->setDoesSwallowTouchAt(tab);
    }
    tabBar_->setAlertText(HudTopLayout::getFontSymbol("alert"));
    tabBar_->setAlertTextPositions();
}

void ClanPopup::setupSubTabBar()
{
    subTabBar_ = engine::make<TabbedLayout>("tabs_sub_2", 2, "btn_sub_", "txt_alert_", "active_");
    subTabBar_->parseIfEmpty();
    subTabBar_->setButtonLabel(kAboutSubTab, localized("localization_clan_tab_about"), Fit::Shrink);
    subTabBar_->setButtonCallback(kAboutSubTab, {this, &ClanPopup::TabSubActionOne});
    subTabBar_->setDoesSwallowTouchAt(kAboutSubTab);
    subTabBar_->setButtonLabel(kMembersSubTab, localized("localization_clan_tab_members"), Fit::Shrink);
    subTabBar_->setButtonCallback(kMembersSubTab, {this, &ClanPopup::TabSubActionTwo});
    subTabBar_->setDoesSwallowTouchAt(kMembersSubTab);
    subTabBar_->setAlertText(HudTopLayout::getFontSymbol("alert"));
    subTabBar_->setAlertTextPositions();
}

void ClanPopup::lockTabsForAMoment()
{
    tabsDisabled_ = true;
    // Taps that come while the flag is set are turned away by ignoresTabTap, which keeps a quick
    // second tap from rebuilding a page that is being built.
    engine::scheduler().scheduleOnce(
        this, "ClanPopup::unlockTabs", [this](float) { tabsDisabled_ = false; }, kTabLockSeconds);
}

bool ClanPopup::ignoresTabTap(bool isCurrent)
{
    if (!tabsDisabled_ && !isCurrent)
        return false;
    // The tapped button took its pressed look, which stays on a tab button after the tap: the bars show the tabs that
    // are current again, or the page would show one tab under another's button.
    if (tabBar_ && currentTab_ >= 0)
        tabBar_->setButtonToggled(currentTab_, true);
    if (subTabBar_) {
        for (int subTab : {kAboutSubTab, kMembersSubTab}) {
            if (PlacableButton* button = subTabBar_->getButtonAt(subTab); button && subTab != currentSubTab_)
                button->showNormalState();
        }
    }
    return true;
}

void ClanPopup::changeTabs()
{
    if (scrollView_)
        scrollView_->showSpinningWheel();
    // The bar is made on the first tab change and reused afterwards. On that first pass the list
    // already stands without it, so the header is added here; later lists get it from
    // resetScrollView.
    if (!tabBar_) {
        setupTabBar();
        setupFooter(currentTab_);
        if (scrollView_) {
            scrollView_->addSectionHeader(tabBar_);
            scrollView_->showSpinningWheel();
        }
    }
    if (isMember_)
        tabBar_->setAlertToggled(showRallyTab_ ? kFirstTab : kSecondTab, hasNewPendingRequest_);
    // Kept in the scene data so that reloadScene opens the rebuilt popup on the same tab.
    if (auto* data = sceneDataAs<ClanPopupPopupData>())
        data->tab = currentTab_;
    useMainContainer(usesLowerArea(currentTab_, currentSubTab_, showRallyTab_));
    tabBar_->setButtonToggled(currentTab_, true);
    // On the first tab with the rally arrangement, TabSubActionOne is called right after this and
    // asks ignoresTabTap itself. A lock set here would make it refuse, leaving the tab empty;
    // changeClanDataTabs sets the lock instead.
    if (!(currentTab_ == kFirstTab && showRallyTab_))
        lockTabsForAMoment();
    // A reply or work order of the tab before must not reach this one.
    cancelServerCalls(this);
    WorkQueue::getInstance()->removeWorkers(this);
    UpdateHelper::addPreUpdateFunc(kChangeTabsFunction, [this] {
        if (tabBar_)
            tabBar_->setAlertToggled(kChatTab, ChatClient::getInstance()->getUnreadMessagesCount() > 0);
    });
}

void ClanPopup::changeClanDataTabs()
{
    if (scrollView_)
        scrollView_->showSpinningWheel();
    if (!subTabBar_)
        setupSubTabBar();
    // detachScrollView took the bar off its parent, so after each new list it has none and is
    // added again. The check keeps it from being added twice to the same list.
    if (scrollView_ && !subTabBar_->getParent())
        scrollView_->addSectionHeader(subTabBar_);
    subTabBar_->setAlertToggled(kMembersSubTab, hasNewPendingRequest_);
    if (auto* data = sceneDataAs<ClanPopupPopupData>())
        data->tab = currentTab_;
    useMainContainer(usesLowerArea(currentTab_, currentSubTab_, showRallyTab_));
    // The button of the open sub tab is disabled and the other enabled, so exactly one of the two
    // can be tapped.
    subTabBar_->setButtonEnabled(currentSubTab_, false);
    subTabBar_->setButtonEnabled(currentSubTab_ == kAboutSubTab ? kMembersSubTab : kAboutSubTab, true);
    lockTabsForAMoment();
    cancelServerCalls(this);
    WorkQueue::getInstance()->removeWorkers(this);
}

void ClanPopup::createAboutCard(int headerRows)
{
    aboutCard_ = engine::make<ClanAboutLayout>(scrollView_.get(), clanId_, !isMember_, this);
    // The count covers the tab bars above the card: 1 with the main bar alone, 2 when the sub tab
    // bar stands under it.
    aboutCard_->setNumHeaderRows(headerRows);
    aboutCard_->initialize();
}

void ClanPopup::createMembersList(int headerRows)
{
    membersList_ = engine::make<ClanMembersLayout>(scrollView_.get());
    membersList_->setNumHeaderRows(headerRows);
    membersList_->initialize(clanId_);
    // Opening the list counts as seeing the requests, so later tab changes no longer raise the
    // alert until a reply reports a new one.
    hasNewPendingRequest_ = false;
}

void ClanPopup::tabActionOne(Node*)
{
    if (ignoresTabTap(currentTab_ == kFirstTab))
        return;
    currentTab_ = kFirstTab;
    // Reset so that TabSubActionOne does not find its sub tab current already and ignore the call
    // when the player comes back to this tab.
    currentSubTab_ = kNoSubTab;
    changeTabs();
    if (showRallyTab_) {
        TabSubActionOne();
        return;
    }
    showFooter(true);
    resetScrollView(1);
    createAboutCard(1);
    setupFooter(kFirstTab);
    tabBar_->setAlertToggled(kFirstTab, false);
}

void ClanPopup::TabSubActionOne(Node*)
{
    if (ignoresTabTap(currentSubTab_ == kAboutSubTab))
        return;
    currentSubTab_ = kAboutSubTab;
    showFooter(true);
    // The list is renewed before changeClanDataTabs, which adds the sub tab bar to it. The other
    // way round, the bar would be taken off again together with the old list.
    resetScrollView(1);
    changeClanDataTabs();
    createAboutCard(2);
    setupFooter(kFirstTab);
}

void ClanPopup::TabSubActionTwo(Node*)
{
    if (ignoresTabTap(currentSubTab_ == kMembersSubTab))
        return;
    // Set before the list is renewed, because this sub tab moves the list to "container2".
    currentSubTab_ = kMembersSubTab;
    showFooter(false);
    resetScrollView(1);
    changeClanDataTabs();
    createMembersList(2);
    subTabBar_->setAlertToggled(kMembersSubTab, false);
    tabBar_->setAlertToggled(kFirstTab, false);
    // Sent at the end, since changeClanDataTabs cancels the popup's server calls and would drop
    // this one too.
    if (isMember_)
        memberTabPressedClanAction();
}

void ClanPopup::tabActionTwo(Node*)
{
    if (ignoresTabTap(currentTab_ == kSecondTab))
        return;
    currentTab_ = kSecondTab;
    currentSubTab_ = kNoSubTab;
    // Has to precede the building of the tab: it cancels calls and work orders made in the popup's
    // name, and after the build those would be the new tab's.
    changeTabs();
    if (showRallyTab_) {
        resetScrollView(1);
        showFooter(false);
        rallyTab_ = engine::make<FrenzyTabController>(scrollView_.get());
        // The controller is given the popup before it starts loading.
        rallyTab_->setClanPopup(this);
        rallyTab_->loadFrenzyTabData();
        return;
    }
    showFooter(false);
    resetScrollView(1);
    createMembersList(1);
    tabBar_->setAlertToggled(kSecondTab, false);
}

void ClanPopup::tabActionThree(Node*)
{
    if (ignoresTabTap(currentTab_ == kChatTab))
        return;
    currentTab_ = kChatTab;
    currentSubTab_ = kNoSubTab;
    changeTabs();
    isAlive = true;
    showFooter(false);
    UpdateHelper::addPreUpdateFunc(kChatTabFunction, [this] {
        if (tabBar_)
            tabBar_->setAlertToggled(kChatTab, false);
    });
    detachScrollView();
    // The tab's controller lets go of the list as it goes, so the list goes after it.
    destroyTabContent();
    scrollView_ = nullptr;
    // The chat shows on the page without a footer, as the tab's list would.
    chatView_ = engine::make<ClanChatLayout>(find("container2"), tabBar_.get());
    chatView_->initialize();
    // From here scrollView_ is the chat's own list, so the spinner and header steps of the next
    // tab change work on it as on the others. Without a list, scrollView_ stays null and those
    // steps are skipped.
    if (PlacableScrollView* list = chatView_->getList()) {
        scrollView_ = list;
        list->addSectionHeader(tabBar_);
    }
    chatView_->checkToAddPricingAlert();
    chatView_->loadChat();
}

void ClanPopup::reloadFrenzy(Node*)
{
    if (currentTab_ != kSecondTab || !showRallyTab_ || !isAlive)
        return;
    // tabActionTwo ignores a tap on the tab that is already open, so the current tab is forgotten
    // first and the rally is built anew.
    currentTab_ = kNoTab;
    tabActionTwo();
}

void ClanPopup::addMessage(std::int64_t senderId, const char* senderName, const char* messageJson)
{
    // An open chat takes the message at once. Otherwise the chat tab's alert is raised, provided
    // the bar has that tab: a visitor's bar of two does not.
    if (chatView_)
        chatView_->addLiveMessage(senderId, senderName, messageJson);
    else if (tabBar_ && tabBar_->getTabCount() > kChatTab)
        tabBar_->setAlertToggled(kChatTab, true);
}

// Joining

void ClanPopup::activateJoinClan(Node*)
{
    // Tests level, running join and pending application in that order before anything is sent.
    // Without a cached user or game model nothing happens, and the footer stays usable.
    const auto user = copyModel<UserDataObject>(HudTopLayout::getCachedUserID());
    const auto game = copyModel<GameDataObject>();
    if (!user || !game)
        return;
    if (!clans::mayJoinByLevel(user->closetLevel, game->fashionHouseMinimumJoinLevel)) {
        showConfirmation({.title = localized("clan_join_level_barrier_title"),
                          .body = localized("clan_join_level_barrier_message"),
                          .yesLabel = localized("ok"),
                          .yesHandler = {this, &ClanPopup::closeBarrierPoup}});
        return;
    }
    // Disabled only after the level check, so the barrier's OK has no footer to give back. The
    // question about a pending application does: its "no" goes through closePopup, which enables
    // the buttons.
    enableButtons(false);
    if (makingJoinCall_)
        return;
    if (user->pendingClanId != 0) {
        showConfirmation({.title = localized("pending_request_title_popup"),
                          .body = localized("pending_request_description_popup"),
                          .yesLabel = localized("yes"),
                          .noLabel = localized("no"),
                          .yesHandler = {this, &ClanPopup::cancelPendingAndJoinClan},
                          .noHandler = {this, &ClanPopup::closePopup}});
        return;
    }
    tabsDisabled_ = true;
    if (scrollView_)
        scrollView_->disableTouchofChildren(false);
    // Set before the request, because a dropped call and a return from the background both go by
    // this flag to find out how the join ended.
    makingJoinCall_ = true;
    sendClanVerb("apply", clanId_, &ClanPopup::clanJoinCallback);
}

void ClanPopup::cancelPendingAndJoinClan(Node* sender)
{
    sceneStack().popPopup(true);
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    if (scrollView_)
        scrollView_->disableTouchofChildren(false);
    showFooter(false);
    // The cancel goes to the clan of the pending application, not to the one on this page. The
    // footer is hidden meanwhile and comes back when the cancel ends.
    sendClanVerb("cancel", readField(HudTopLayout::getCachedUserID(), &UserDataObject::pendingClanId),
                 &ClanPopup::clanCancelReuest);
}

void ClanPopup::clanCancelReuest(const GameJSONValue&, bool, bool)
{
    if (tookBackStepAfterReply())
        return;
    // The result is not looked at: either way the footer returns and the join is tried again. If
    // the application is still on the user's record, activateJoinClan asks its question once more.
    postWork(this, "activate_tabs_on_cb", [this] {
        showFooter(true);
        activateJoinClan();
    });
}

void ClanPopup::clanJoinCallback(const GameJSONValue& data, bool success, bool handled)
{
    if (tookBackStepAfterReply())
        return;
    makingJoinCall_ = false;
    tabsDisabled_ = false;
    if (success) {
        if (data.HasMember("instruction_set_ids"))
            GuidedFlowManager::singleton()->proccessIncommingInstructionIds(data["instruction_set_ids"]);
        // For a clan that is by invitation only, success means that the application was accepted
        // for sending, not that the player is in. So joined() is skipped and the player is taken
        // back to the search, without a switch to the clan.
        if (inviteOnly_) {
            enableButtons(false);
            if (isFeatureOn(Feature::EnableMatchMeUser) && isModern()) {
                UpdateHelper::addPreUpdateFunc("clanJoinCallback2::popAllPopup()", [] {
                    sceneStack().popAllPopup(false, false);
                    if (sceneStack().currentScene &&
                        sceneStack().currentScene->getObjectType() == "AdvancedHouseSearchScene")
                        hud().backBtnActivated();
                });
            } else {
                sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
                auto search = engine::make<ClanSearchSceneData>();
                search->setSuppressJoinPopup(true);
                goToClanSearch(search);
            }
            return;
        }
        joined();
        return;
    }
    // A server notice that answered the join has shown its message already. The rows take touches again after either
    // failure: kept off after a notice, they would leave the page dead.
    const GameJSONValue metadata = data["ResponseMetadata"];
    if (!handled && metadata.HasMember("message"))
        showBanner({.message = "", .title = metadata["message"].GetString()});
    if (scrollView_)
        scrollView_->enableTouchofChildren(false);
}

void ClanPopup::joined()
{
    ChatClient::getInstance()->joinRoom();
    // Both flags are set before reloadScene, which copies them into the rebuilt popup's data. The
    // modern interface goes to the clan scene instead, and has the join told in the chat once that
    // connects.
    reloadWithChat_ = true;
    showOptInPopup_ = true;
    if (isModern()) {
        hud().setShouldSendChatMessageWhenConnected(true, joinBroadcast());
        switchToOwnClanNextFrame();
    } else {
        reloadScene();
    }
}

void ClanPopup::updateUserDataCallback(const GameJSONValue&, bool, bool)
{
    // The join's own reply may have settled matters before this check returns; the flag is then
    // down and the result is ignored. Otherwise the cached clan id decides, whatever the success
    // value says.
    if (!makingJoinCall_)
        return;
    if (readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId) > 0) {
        makingJoinCall_ = false;
        joined();
        return;
    }
    // The join never went through: no member is announced, and the popup can be used again.
    makingJoinCall_ = false;
    tabsDisabled_ = false;
    reloadScene();
}

void ClanPopup::reloadScene()
{
    const auto* data = sceneDataAs<ClanPopupPopupData>();
    if (!data)
        return;
    // A fresh data object is handed over with only the clan, the tab and the two flags copied, so
    // other settings of the opener do not reach the rebuilt popup.
    auto clone = engine::make<ClanPopupPopupData>();
    clone->clanId = data->clanId;
    clone->tab = data->tab;
    if (reloadWithChat_)
        clone->setNeedsChat(true);
    if (showOptInPopup_)
        clone->setShowOptInPopup(true);
    sceneStack().reloadPopup(clone, true);
}

// Leaving, editing, searching, reporting

void ClanPopup::activateLeaveClan(Node*)
{
    enableButtons(false);
    clan_leaving::askToLeave({this, &ClanPopup::confirmLeaveClan}, {this, &ClanPopup::cancelLeaveClan});
}

void ClanPopup::cancelLeaveClan(Node*)
{
    // Confirming or refusing ends the state in which activateLeaveClan disabled the footer. Here
    // the buttons are rebuilt for the current tab before the question closes.
    setupFooter(currentTab_);
    sceneStack().popPopup();
}

void ClanPopup::confirmLeaveClan(Node*)
{
    sceneStack().popPopup();
    sendClanVerb("leave", clanId_, &ClanPopup::clanLeaveCallback);
}

void ClanPopup::clanLeaveCallback(const GameJSONValue& data, bool success, bool handled)
{
    if (tookBackStepAfterReply())
        return;
    if (success) {
        // Success alone does not prove the departure: the membership flags change and the chat is
        // forgotten only once the cached user has no clan.
        if (readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId) <= 0) {
            isMember_ = false;
            inSomeClan_ = false;
            clan_leaving::forgetClanChat();
            // Departure: the cross does not wait for the leave, and the page may still be sliding out when the reply
            // comes. The player has left all the same, but no search for another house opens: it came up over the
            // screen the player had gone back to, whose popups the pop before it took down.
            if (sceneStack().isOnStack(this)) {
                auto* dressing = sceneStack().currentSceneAs<BaseDressScene>();
                // The hold covers just the pop of the popups and is lifted straight after. The
                // scene pointer is null when another kind of scene is below, and both steps are
                // then skipped.
                if (dressing)
                    dressing->holdClanStatusRefresh = true;
                sceneStack().popAllPopup(false, true);
                if (dressing)
                    dressing->holdClanStatusRefresh = false;
                sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
                goToClanSearch(engine::make<ClanSearchSceneData>());
            }
        }
        // Dropped after a successful leave, so that the board of the old clan is not served from
        // the cache.
        ActionDataManager::singleton()->removeCachedAction("GetFrenzyBoard");
    } else if (!handled) {
        // A server notice has told the refusal already; its message again, over an OK that closed every popup, would
        // only repeat it and take the page away.
        clan_leaving::showRefusal(data);
    }
    enableButtons(true);
}

void ClanPopup::activateEditClan(Node*)
{
    // The popup edits from outside any clan scene.
    clan_editing::openSettings(clanId_, nullptr);
}

void ClanPopup::activateSearch(Node*)
{
    enableButtons(false);
    auto data = engine::make<ClanSearchSceneData>();
    data->setSuppressJoinPopup(true);
    // In the classic interface a search that lies directly beneath is uncovered by a pop instead
    // of being opened a second time. The modern one goes on to a new search.
    if (!isModern() && sceneStack().getPreviousPopupName() == "ClanSearchPopup") {
        sceneStack().popPopup(true);
        return;
    }
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
    goToClanSearch(data);
}

void ClanPopup::activateReportClan(Node*)
{
    enableButtons(false);
    reportingClan_ = true;
    auto data = engine::make<ReportSceneData>();
    data->isClanReport = true;
    data->clanId = static_cast<std::int32_t>(clanId_);
    sceneStack().pushPopup("ReportPopup", "report", data);
}

void ClanPopup::closePopup(Node*)
{
    sceneStack().popPopup();
    enableButtons(true);
}

void ClanPopup::closeBarrierPoup(Node*)
{
    sceneStack().popPopup();
}

void ClanPopup::handleOptInYes(Node*)
{
    sceneStack().popPopup();
    callServer(this, "FrenzyParticipate", {{"participate", "true"}}, &ClanPopup::switchParticipate);
}

void ClanPopup::handleOptInNo(Node*)
{
    sceneStack().popPopup();
    callServer(this, "FrenzyParticipate", {{"participate", "false"}}, &ClanPopup::switchParticipate);
}

// Going back, closing, focus, the background

void ClanPopup::layoutRequestFinishedCallback(Node*)
{
    backStep();
}

void ClanPopup::backStep()
{
    // Calls the base class's step, not this class's own, which would check for running requests
    // again. As a work order it runs after the reply that allowed it has been handled.
    postWork(this, "backbtn_workorder", [this] { ModalPopupScene::onBackBtnPressed(); });
}

void ClanPopup::onBackBtnPressed(Node*)
{
    // An earlier wish to go back is cleared first. Then the members list, the chat and the popup's
    // own request are asked in turn, and the first one still busy takes over: the step is repeated
    // or carried out when its reply comes.
    goBackAfterRequest_ = false;
    if (membersList_ && membersList_->getRequestRunning()) {
        membersList_->setRequestFinishedCallback({this, &ClanPopup::layoutRequestFinishedCallback});
        return;
    }
    if (chatView_ && chatView_->getRequestRunning()) {
        chatView_->setRequestFinishedCallback({this, &ClanPopup::layoutRequestFinishedCallback});
        return;
    }
    if (requestRunning_) {
        goBackAfterRequest_ = true;
        return;
    }
    backStep();
}

void ClanPopup::onBackKey(engine::Event* event)
{
    // The flag stops a second back key that arrives while the first is being handled, and falls
    // again once that step returns.
    if (backKeyHandled_ || !handleBackKey(BackKeyKind::Popup, event, this))
        return;
    backKeyHandled_ = true;
    onBackBtnPressed();
    backKeyHandled_ = false;
}

void ClanPopup::onCloseBtnPressed(Node*)
{
    // Touches go off first so that a second tap cannot pop another popup. A page opened with the
    // chat closes alone; any other takes the whole stack of popups with it.
    setTouchEnabled(false);
    if (shouldShowChat_) {
        sceneStack().setCurrentPopupExitTransitionFunc(&PopupScene::transitionPopOut);
        sceneStack().popPopup();
        return;
    }
    activateBtnClose();
}

void ClanPopup::activateBtnClose(Node*)
{
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideHeaderContainerToBottom);
    sceneStack().popAllPopup(true, false);
}

void ClanPopup::popupRegainedFocus()
{
    if (aboutCard_)
        aboutCard_->popupRegainedFocus();
    if (membersList_)
        membersList_->popupRegainedFocus();
    if (rallyTab_)
        rallyTab_->popupRegainedFocus();
    if (chatView_) {
        // The chat tab has no footer, so the buttons are kept without touches when a popup above
        // it closes.
        enableButtons(false);
        chatView_->popupRegainedFocus();
    }
    ModalPopupScene::popupRegainedFocus();
}

void ClanPopup::onApplicationWillEnterForeground()
{
    if (membersList_)
        membersList_->onApplicationWillEnterForeground();
    if (rallyTab_)
        rallyTab_->onApplicationWillEnterForeground();
    if (chatView_)
        chatView_->onApplicationWillEnterForeground();
    // A running join is settled before the rest: its reply may have been lost in the background,
    // so the server is asked whether the player is in, and the method ends there.
    if (makingJoinCall_) {
        checkJoin();
        return;
    }
    // The return drops the cancel of an application elsewhere on its way, and with it the only reply that gives the
    // footer, the rows and the back step back: the popup kept only its close button. The cancel ends by the steps of
    // its own reply, which asks for the join again. Not among the popup's own steps, whose return handles only a join
    // and a popup without tabs. A leave needs nothing of the kind: the popup of one's own clan is built again, or
    // closed, as the chat comes back from the background.
    if (requestRunning_ && verbOut_ == "cancel") {
        clanCancelReuest(GameJSONValue(), false, false);
        return;
    }
    // The members list, rally and chat have each been told of the return above. The about page, or
    // a popup whose tabs were not built yet, has no such step and is rebuilt whole.
    if (!membersList_ && !rallyTab_ && !chatView_)
        reloadScene();
}

} // namespace velloquin
