#include "Layouts/PopupScenes/Clans/ClanSearchPopup.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Base/Clock.h"
#include "Layouts/Clans/ClanSearchHeaderLayout.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/ClanCreateEditSceneData.h"
#include "Layouts/PopupScenes/Clans/ClanSearchSceneData.h"
#include "Layouts/PopupScenes/Clans/GenericClanSettingsSceneData.h"
#include "Layouts/PopupScenes/Clans/JoinClanPopup.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "Platform/UpdateHelper.h"
#include "UI/Layout/WhileAlive.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/TextEditBox.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

REGISTER_SCENE(ClanSearchPopup);

namespace {

constexpr const char* kRunCancelName = "ClanSearchPopup::runClanCancelAction";
constexpr const char* kButtonSets[] = {"footer.btn_set_1", "footer.btn_set_2", "footer.btn_set_3"};
constexpr int kModernInterface = 3;

std::int32_t userId()
{
    return HudTopLayout::getCachedUserID();
}

bool isCreationLocked()
{
    const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(userId());
    return tracker && tracker->lockedFeatures.clanCreate;
}

/// Match-me takes the place of the invitation.
bool isMatchMeOn()
{
    return isFeatureOn(Feature::EnableMatchMeUser) && HudTopLayout::getUserUIVersion() == kModernInterface;
}

} // namespace

ClanSearchPopup::ClanSearchPopup()
{
    if (const auto user = readModel<UserDataObject>(userId()))
        setModalWithFooter(user->clanId <= 0);
    setKeypadEnabled(true);
    // A page of results is placed on the whole window on every device.
    isFullScreenPopup = true;
    placeOnStageInPopup = true;
}

ClanSearchPopup::~ClanSearchPopup()
{
    setKeypadEnabled(false);
}

PlacableScrollView* ClanSearchPopup::getScrollView()
{
    return scrollView_.get();
}

// Entering

void ClanSearchPopup::onEnter()
{
    parseIfEmpty();
    const auto* data = sceneDataAs<ClanSearchSceneData>();
    if (data)
        title = localized("search_clan_title");
    ModalPopupScene::onEnter();
    if (!data)
        return;
    {
        const auto user = readModel<UserDataObject>(userId());
        if (!user)
            return;
        isUserInClan = user->clanId > 0;
        pendingClan = user->pendingClanId > 0;
    }
    setUpFooter();
    createScrollView();
    if (pendingClan)
        addPendingAlert();
    if (!data->getFromUpsellPopup())
        shouldShowJoinClanPopup = true;
    createModules(true);
    // The text entry comes after the entrance, so the first search goes out with empty keywords.
    searchPressed(nullptr);
}

void ClanSearchPopup::setUpFooter()
{
    if (Node* text = findOptional("footer.txt")) {
        setText("footer.txt", "");
        text->setVisible(false);
    }
    for (const char* set : kButtonSets) {
        setChildVisible(set, false);
        setButtonsEnabled(findOptional(set), false);
    }
    const bool locked = isCreationLocked();
    PlacableButton* create = findButton("footer.btn_set_1.btn");
    if (locked) {
        setChildSwallowsTouches("footer.btn_set_1.btn", false);
    } else if (create && !isUserInClan) {
        removeTapHandlers("footer.btn_set_1.btn");
        setText("footer.btn_set_1.btn",
                StringUtil::getUpperString(localized("create"), HudTopLayout::getSelectedLanguageCode()));
        onSwallowedTap("footer.btn_set_1.btn", &ClanSearchPopup::activateCreateClan);
        setChildVisible("footer.btn_set_1", true);
        setButtonsEnabled(findOptional("footer.btn_set_1"), true);
        footerOffered_ = true;
        showFooter(true);
    } else if (isUserInClan) {
        showFooter(false);
        setChildSwallowsTouches("footer.btn_set_1.btn", false);
    }
}

void ClanSearchPopup::createScrollView()
{
    Node* footer = findOptional("footer");
    const float footerHeight = footer && footer->isVisible() ? footer->getContentSize().height : 0;
    Node* container = getMainContainer();
    if (!container)
        return;
    scrollView_ = PlacableScrollView::create("clan_search_scrollview", container->getContentSize());
    if (footerHeight == 0) {
        if (Node* page = findOptional("container2"))
            container->setContentSize(page->getContentSize());
    }
    if (!isUserInClan)
        showSecondaryContainer();
    container->setVisible(true);
    container->addChild(scrollView_.get());
    scrollView_->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    scrollView_->loadCellDelegate = {this, &ClanSearchPopup::loadCell};
    scrollView_->unloadCellDelegate = {this, &ClanSearchPopup::unloadCell};
    scrollView_->loadMoreDelegate = {this, &ClanSearchPopup::loadData};
}

void ClanSearchPopup::addPendingAlert()
{
    pendingAlert = PlacableLayout::createAndParseLayout("clan_profile_alert");
    pendingAlert->setisExiting(false);
    pendingAlert->setText("txt", localized("pending_request_description"), Fit::Shrink);
    pendingAlert->onTap("btn_1", TapHandler(this, &ClanSearchPopup::activateCancelClanRequest));
    pendingAlert->setText("btn_1", HudTopLayout::getFontSymbol("cross"));
    pendingAlert->setVisibleAndEnabled("btn_2", false);
    scrollView_->addSectionHeader(pendingAlert.get());
}

void ClanSearchPopup::createModules(bool /*initial*/)
{
    searchComponent = createSearchComponent();
    scrollView_->addSectionHeader(searchComponent.get());
    enableSearchButton(false);
}

PlacableLayout* ClanSearchPopup::createSearchComponent()
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("clan_search");
    row->setisExiting(false);
    row->onTap("btn", TapHandler(this, &ClanSearchPopup::searchPressed));
    row->setGlyph("btn", "magnifier");
    return row;
}

void ClanSearchPopup::actionSequenceFinished(Node* node, Transition transition)
{
    if (transition == Transition::In)
        showInvitationOrTextBox();
    ModalPopupScene::actionSequenceFinished(node, transition);
}

void ClanSearchPopup::showInvitationOrTextBox()
{
    const auto* data = sceneDataAs<ClanSearchSceneData>();
    if (!isUserInClan && data && !data->getSuppressJoinPopup() && shouldShowJoinClanPopup && !isMatchMeOn()) {
        JoinClanPopup::createAndShow();
        // The entry would float over the invitation; it comes when the search is uncovered.
        shouldShowJoinClanPopup = true;
        return;
    }
    setTextBoxEnabledAndVisible(true);
}

// The text entry

void ClanSearchPopup::setTextBoxEnabledAndVisible(bool show)
{
    if (show)
        createTextBox();
    else
        destroyTextBox();
    enableSearchButton(show);
}

void ClanSearchPopup::enableSearchButton(bool enabled)
{
    if (searchComponent)
        searchComponent->setChildEnabled("btn", enabled);
}

void ClanSearchPopup::enableSearchHeaderLayoutButtons()
{
    for (ScrollCell* cell : scrollView_->getVisibleCells()) {
        if (auto* card = dynamic_cast<ClanSearchHeaderLayout*>(cell->getCellData()))
            card->setChildEnabled("btn", true);
    }
}

// Searching

void ClanSearchPopup::searchPressed(Node*)
{
    beginNewSearch();
    startSearch(false);
}

void ClanSearchPopup::loadData()
{
    if (beginNextPage())
        startSearch(false);
}

void ClanSearchPopup::startSearch(bool initialSearch)
{
    clanSearchActionState = 1;
    engine::Ref<ClanSearchPopup> self(this);
    UpdateHelper::addPostUpdateFunc(kStartSearchName, [self, initialSearch] { self->sendSearch(initialSearch); });
}

void ClanSearchPopup::sendSearch(bool initialSearch)
{
    if (!isRunning() || !scrollView_)
        return;
    const ActionParams parameters = searchParameters(initialSearch);
    scrollView_->scrollEnabled = false;
    requestRunning = true;
    searchSent_ = true;
    hearDroppedRequest();
    callServer(this, "Clan", parameters, &ClanSearchPopup::searchClanCB);
}

void ClanSearchPopup::searchClanCB(const GameJSONValue& data, bool success, bool)
{
    droppedRequest_.stop();
    requestRunning = false;
    searchSent_ = false;
    if (shouldGoBackAfterRequest) {
        onBackBtnPressed(nullptr);
        return;
    }
    clanSearchActionState = 0;
    if (clanCancelActionState != 0)
        runClanCancelAction();
    readSearchReply(*scrollView_, data, success, fixedRowCount());
}

// Creating a clan

void ClanSearchPopup::activateCreateClan(Node* sender)
{
    std::int32_t clanId = 0;
    {
        const auto user = readModel<UserDataObject>(userId());
        const auto game = readModel<GameDataObject>();
        if (!user || !game)
            return;
        clanId = user->clanId;
        if (user->closetLevel < game->fashionHouseMinimumCreateLevel) {
            showConfirmation({.title = localized("clan_create_level_barrier_title"),
                              .body = localized("clan_create_level_barrier_message"),
                              .yesLabel = localized("ok"),
                              .noLabel = "",
                              .yesHandler = TapHandler(this, &ClanSearchPopup::closeBarrierPoup)});
            return;
        }
    }
    if (pendingClan) {
        showConfirmation({.title = localized("pending_create_request_title_popup"),
                          .body = localized("pending_create_request_description_popup"),
                          .yesLabel = localized("yes"),
                          .noLabel = localized("no"),
                          .yesHandler = TapHandler(this, &ClanSearchPopup::cancelPendingAndCreateClan),
                          .noHandler = TapHandler(this, &ClanSearchPopup::stayInPendingClan)});
        return;
    }
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    if (sceneStack().isCurrentPopup("ConfirmationPopup"))
        sceneStack().popPopup(true);
    setTextBoxEnabledAndVisible(false);

    if (isFeatureOn(Feature::AdvancedClanSearch)) {
        sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
        sceneStack().pushPopup("GenericClanSettingsPopup", "generic", GenericClanSettingsSceneData::forUserClan(clanId),
                               kReplacePrevious);
        return;
    }
    sceneStack().pushPopup("ClanCreateEditPopup", "modal", engine::make<ClanCreateEditSceneData>(), kReplacePrevious);
}

void ClanSearchPopup::closeBarrierPoup(Node*)
{
    sceneStack().popPopup(false);
}

void ClanSearchPopup::stayInPendingClan(Node*)
{
    sceneStack().popPopup(true);
}

void ClanSearchPopup::cancelPendingAndCreateClan(Node*)
{
    createClanAfterCancelPending = true;
    activateCancelClanRequest(nullptr);
}

// Taking back an application

void ClanSearchPopup::activateCancelClanRequest(Node* sender)
{
    clanCancelActionState = 1;
    if (auto* button = dynamic_cast<PlacableButton*>(sender)) {
        button->setEnabled(false);
        button->setDisabledSpinningWheel();
    }
    if (scrollView_)
        scrollView_->disableTouchofChildren(false);
    showFooter(false);
    if (clanSearchActionState == 0)
        runClanCancelAction();
}

void ClanSearchPopup::runClanCancelAction()
{
    if (!readModel<UserDataObject>(userId()))
        return;
    engine::Ref<ClanSearchPopup> self(this);
    UpdateHelper::addPreUpdateFunc(kRunCancelName, [self] { self->sendCancel(); });
}

void ClanSearchPopup::sendCancel()
{
    if (!isRunning())
        return;
    requestRunning = true;
    hearDroppedRequest();
    const std::int32_t pendingClanId = readField(userId(), &UserDataObject::pendingClanId);
    callServer(this, "Clan", {{"operation", "cancel"}, {"clan_id", std::to_string(pendingClanId)}},
               &ClanSearchPopup::clanCancelRequest);
}

void ClanSearchPopup::clanCancelRequest(const GameJSONValue& data, bool success, bool)
{
    droppedRequest_.stop();
    requestRunning = false;
    if (shouldGoBackAfterRequest) {
        onBackBtnPressed(nullptr);
        return;
    }
    const bool reloadsUser = !success && data["status"].GetString() == "EXCEPTION";
    // The player may close the search before the reply comes, and the popup on top is then another's.
    if (reloadsUser)
        hud().loadUserData(whileAlive(life_, FastDelegate0(this, &ClanSearchPopup::reloadPopup)));
    clanCancelActionState = 0;
    if (createClanAfterCancelPending) {
        pendingClan = false;
        createClanAfterCancelPending = false;
        // Departure: a search that the player closed while the cancel was out (by its cross, or by the back key once
        // the question was answered), or that a link closed with every popup, may still slide out when the reply
        // comes. The application is taken back all the same, but no house is started: the creating page came up over
        // the clan page that the player had gone back to.
        if (sceneStack().isOnStack(this))
            activateCreateClan(nullptr);
    } else if (success) {
        reloadPopup();
    } else if (!reloadsUser) {
        // Nothing changed: the list, the footer and the row's cross take touches again.
        restoreAfterFailedCancel();
    }
}

void ClanSearchPopup::restoreAfterFailedCancel()
{
    if (scrollView_)
        scrollView_->enableTouchofChildren(false);
    if (footerOffered_)
        showFooter(true);
    if (PlacableButton* cross = pendingAlert ? pendingAlert->findButton("btn_1") : nullptr) {
        cross->removeDisabledSpinningWheel();
        cross->setEnabled(true);
    }
}

// Departure: the reload rebuilds the popup on top, and a search that the player closed while its cancel or the
// player's data was out, or that a link closed with every popup, may still slide out when the reply comes. It then
// rebuilds nothing: the popup on top, which came up since (a link's own), was built again in its place.
void ClanSearchPopup::reloadPopup()
{
    if (sceneStack().isOnStack(this))
        sceneStack().reloadPopup({}, true);
}

// The footer

void ClanSearchPopup::showFooter(bool show)
{
    setChildVisible("footer", show);
    enableButtons(show);
}

void ClanSearchPopup::enableButtons(bool enabled)
{
    for (const char* set : kButtonSets)
        setButtonsEnabled(findOptional(set), enabled);
}

// Back, close and focus

/// The return from the background drops the search or the cancel on its way, and with it the only reply that gives
/// the list, the search button, scrolling and the footer back and lets the back button act: the popup would keep only
/// its close button and the back key. The call ends as one that failed, by the steps of its own reply. Not among the
/// popup's own steps, whose return does nothing.
void ClanSearchPopup::onApplicationWillEnterForeground()
{
    endDroppedRequest();
}

/// A server notice on another call drops the search or the cancel too, and no return follows: the call ends there as
/// the return ends it. The return's own drop is left to its hook.
void ClanSearchPopup::hearDroppedRequest()
{
    droppedRequest_.listenForNotice(this, "Clan", [this] { endDroppedRequest(); });
}

void ClanSearchPopup::endDroppedRequest()
{
    if (!requestRunning)
        return;
    if (searchSent_)
        searchClanCB(GameJSONValue(), false, false);
    else
        clanCancelRequest(GameJSONValue(), false, false);
}

void ClanSearchPopup::onBackBtnPressed(Node*)
{
    shouldGoBackAfterRequest = false;
    if (requestRunning) {
        shouldGoBackAfterRequest = true;
        return;
    }
    postWork(this, "backbtn_workorder", &ClanSearchPopup::backBtnhandler);
}

void ClanSearchPopup::backBtnhandler()
{
    ModalPopupScene::onBackBtnPressed(nullptr);
}

void ClanSearchPopup::onCloseBtnPressed(Node* sender)
{
    const auto* data = sceneDataAs<ClanSearchSceneData>();
    const TapHandler closeHandler = data ? data->closeHandler : TapHandler();
    ModalPopupScene::onCloseBtnPressed(sender);
    if (closeHandler)
        closeHandler(sender);
}

void ClanSearchPopup::activateBtnClose(Node*)
{
    sceneStack().popPopup(false);
}

void ClanSearchPopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

void ClanSearchPopup::popupLostFocus()
{
    if (searchTextBox)
        prevSearch = searchTextBox->getText();
    setTextBoxEnabledAndVisible(false);
    enableSearchButton(false);
    ModalPopupScene::popupLostFocus();
}

void ClanSearchPopup::popupRegainedFocus()
{
    shouldShowJoinClanPopup = false;
    setTextBoxEnabledAndVisible(true);
    if (scrollView_) {
        scrollView_->enableTouchofChildren(false);
        enableSearchHeaderLayoutButtons();
    }
    ModalPopupScene::popupRegainedFocus();
}

void ClanSearchPopup::onExit()
{
    // The entry hangs from the search row, so it goes first.
    setTextBoxEnabledAndVisible(false);
    searchLabel = nullptr;
    for (engine::Ref<PlacableLayout>* row : {&pendingAlert, &searchComponent}) {
        if (*row) {
            (*row)->setisExiting(true);
            row->reset();
        }
    }
    ModalPopupScene::onExit();
}

void ClanSearchPopup::setSearchText(const std::string& text)
{
    if (auto* data = sceneDataAs<ClanSearchSceneData>())
        data->searchText = text;
}

void ClanSearchPopup::setSearchResponseJSON(const GameJSONValue& json)
{
    if (auto* data = sceneDataAs<ClanSearchSceneData>())
        data->searchResponse = json;
}

} // namespace velloquin
