/*
 * Shows a clan's chat as a modal page with its own header and footer. On entering it takes the
 * clan from the scene data, builds the chat view inside the second container and keeps that view's
 * list for scrolling; live messages, focus changes and the return from the background are passed
 * on to the view. Leaving takes the view down, so the next entrance builds a new one. Going back
 * can wait for a running request, while closing pops the page at once.
 */
#include "Layouts/PopupScenes/Chat/ChatPopup.h"

#include "Chat/ChatClient.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Chat/ClanChatLayout.h"
#include "Layouts/Filters/FilteredDressingScene.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/ChatPopupPopupData.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableContainer.h"
#include "Utilities/StringUtil.h"

#include <utility>

namespace velloquin {

using engine::Node;

REGISTER_SCENE(ChatPopup);

namespace {

constexpr const char* kButtonSets[] = {"footer.btn_set_1", "footer.btn_set_2", "footer.btn_set_3"};

} // namespace

ChatPopup::ChatPopup()
{
    layoutName = "modal";
    setModalWithFooter(true);
    setKeypadEnabled(true);
}

ChatPopup::~ChatPopup() = default;

void ChatPopup::onEnter()
{
    if (const auto* data = sceneDataAs<ChatPopupPopupData>())
        clanId = data->clanId;
    parseIfEmpty();
    updateHeaderText();
    ModalPopupScene::onEnter();
    updateHeaderText();

    setChildVisible("container2", false);
    for (const char* path : {"footer.txt", "footer.info"}) {
        if (hasPlacedElement(path))
            setText(path, "");
    }
    for (const char* set : kButtonSets)
        setChildVisible(set, false);

    Node* container = getMainContainer();
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
    if (FilteredDressingScene* room = FilteredDressingScene::current())
        room->safeActivateShareTextArea(false);

    if (!chatView && container) {
        chatView = engine::make<ClanChatLayout>(container, nullptr);
        chatView->initialize();
        scrollView = chatView->getList();
        chatView->checkToAddPricingAlert();
        chatView->loadChat();
    }
    setupFooter();
}

Node* ChatPopup::getMainContainer()
{
    // More than a lookup: each call hides the first container and shows the second, which undoes
    // the hiding of "container2" in onEnter.
    setChildVisible("container", false);
    setChildVisible("container2", true);
    return findOptional("container2");
}

void ChatPopup::setupFooter()
{
    enableButtons(false);
    if (scrollView)
        PlacableContainer::enableTouchofChildren(scrollView->getContentLayer(), false);
}

void ChatPopup::enableButtons(bool enabled)
{
    for (const char* set : kButtonSets) {
        Node* buttons = findOptional(set);
        if (!buttons)
            continue;
        // Either way the set ends up hidden; the argument decides only whether its buttons take
        // touches.
        buttons->setVisible(false);
        if (enabled)
            PlacableContainer::enableTouchofChildren(buttons, true);
        else
            PlacableContainer::disableTouchofChildren(buttons, true);
    }
}

void ChatPopup::updateHeaderText()
{
    const auto clan = readModel<ClanDataObject>(static_cast<std::int32_t>(clanId));
    if (!clan)
        return;
    const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
    // Presence is counted just for the player's own clan. With three members marked present out of
    // five known, a clan called Rose gets "Rose - 3 online", the last word being localized;
    // another clan gets its bare name.
    if (user && user->clanId == clanId) {
        int online = 0;
        for (const auto& [member, present] : ChatClient::getInstance()->getUserStatus())
            online += present ? 1 : 0;
        title = StringUtil::format("%s - %d %s", clan->name, online, localized("online"));
    } else {
        title = clan->name;
    }
    if (getPlacer())
        setText("txt_title", title, Fit::Shrink);
}

void ChatPopup::addMessage(std::int64_t senderId, const char* senderName, const char* json)
{
    if (chatView)
        chatView->addLiveMessage(senderId, senderName, json);
}

PlacableScrollView* ChatPopup::getScrollView()
{
    return scrollView.get();
}

void ChatPopup::reloadScene()
{
    // A page opened without data stays as it is; otherwise the reload gets a clone, not the object
    // that this page holds.
    if (SceneDataBase* data = getSceneData())
        sceneStack().reloadPopup(data->clone(), false);
}

void ChatPopup::actionSequenceFinished(Node* node, Transition transition)
{
    ModalPopupScene::actionSequenceFinished(node, transition);
}

void ChatPopup::popupRegainedFocus()
{
    if (chatView) {
        enableButtons(false);
        chatView->popupRegainedFocus();
    }
    ModalPopupScene::popupRegainedFocus();
}

void ChatPopup::onApplicationWillEnterForeground()
{
    if (chatView)
        chatView->onApplicationWillEnterForeground();
    else
        reloadScene();
}

void ChatPopup::onBackBtnPressed(Node*)
{
    shouldGoBackAfterRequest = false;
    if (chatView && chatView->getRequestRunning())
        chatView->setRequestFinishedCallback({this, &ChatPopup::layoutRequestFinishedCallback});
    // With the popup's own request running, the wish to go back is only noted and the page stays.
    // Otherwise the base class's back step is posted as work instead of being called here.
    if (requestRunning) {
        shouldGoBackAfterRequest = true;
        return;
    }
    postWork(this, "backbtn_workorder", &ChatPopup::backBtnhandler);
}

void ChatPopup::backBtnhandler()
{
    ModalPopupScene::onBackBtnPressed();
}

void ChatPopup::layoutRequestFinishedCallback(Node*)
{
    onBackBtnPressed();
}

void ChatPopup::onCloseBtnPressed(Node*)
{
    // Touches go off first, so a second tap during the exit cannot pop the popup underneath as
    // well. The pop-out replaces the slide that onEnter set.
    setTouchEnabled(false);
    sceneStack().setCurrentPopupExitTransitionFunc(&PopupScene::transitionPopOut);
    sceneStack().popPopup(false);
}

void ChatPopup::onBackKey(engine::Event* event)
{
    closePopupOnBackKey(handlingBackKey_, event, this, [this] { onBackBtnPressed(); });
}

void ChatPopup::destroyChatView()
{
    if (!chatView)
        return;
    chatView->removeFromParent();
    chatView = nullptr;
    // The list came from the view, so both references go together; the null view is what lets
    // onEnter build again.
    scrollView = nullptr;
}

void ChatPopup::onExit()
{
    destroyChatView();
    ModalPopupScene::onExit();
}

} // namespace velloquin
