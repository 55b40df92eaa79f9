// The borrow overlay as the dressing room sees it: opening, what closes it, the renewal of a Facebook login that the
// server asks for, and the rows kept from one opening to the next. The list itself is in BorrowOverlayList.cpp.
#include "Layouts/PopupScenes/Inbox/BorrowOverlay.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Input/Touch.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Inbox/FacebookAddFriendClass.h"
#include "Layouts/PopupScenes/Account/AccountInfoPopupSceneData.h"
#include "Layouts/Shell/ReplyException.h"
#include "Network/ActionParams.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/Facebook.h"
#include "Platform/Services/NativeAlerts.h"
#include "Platform/Services/Notifications.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

BorrowOverlay::BorrowOverlay()
    : FlyoutOverlay("BorrowOverlay", false), addFriendHelper(engine::make<FacebookAddFriendClass>())
{
    setTouchEnabled(true);
}

BorrowOverlay::~BorrowOverlay()
{
    // The login slots are the platform's, and outlive the overlay.
    clearFacebookDelegatesOf(this);
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID()))
        user->removeObserver(this);
    if (cooldownHeader) {
        cooldownHeader->setisExiting(true);
        cooldownHeader->removeFromParent();
    }
}

void BorrowOverlay::clearPreservedData()
{
    preservedBorrowableList.clear();
    preservedCellIndexToData.clear();
    preservedCooldownStartTimeMap.clear();
    preservedPage.clear();
    preservedLastPage.clear();
    preservedScrollPosition = 0;
}

void BorrowOverlay::setClanData(ClanInfo info)
{
    clan_ = std::move(info);
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID())) {
        clanIdAtOpen = user->clanId;
        user->addObserver(this, {UserDataObject::PROPERTY_CLAN});
    }
}

void BorrowOverlay::parseLayout()
{
    FlyoutOverlay::parseLayout();
    if (PlacableScrollView* list = getScrollView()) {
        list->loadCellDelegate = {this, &BorrowOverlay::loadCell};
        list->unloadCellDelegate = {this, &BorrowOverlay::unloadCell};
        list->loadMoreDelegate = {this, &BorrowOverlay::loadMoreFriends};
        // Until the first rows are in.
        list->scrollEnabled = false;
    }
    setLocalizedText("header.txt_title", "borrow_item", Fit::Shrink);
}

void BorrowOverlay::onEnter()
{
    FlyoutOverlay::onEnter();
    if (PlacableScrollView* list = getScrollView())
        list->setScrollStartPosition(0, list->getContentSize().height);
}

void BorrowOverlay::onExit()
{
    if (cooldownHeader)
        cooldownHeader->setisExiting(true);
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID()))
        user->removeObserver(this);
    FlyoutOverlay::onExit();
}

// Opening

void BorrowOverlay::loadInitialGarments(std::int32_t garmentId)
{
    garmetId = garmentId;
    if (!preservedBorrowableList.empty()) {
        restorePreservedData();
    } else if (readField(HudTopLayout::getCachedUserID(), &UserDataObject::requireFacebookReauth)) {
        reauthFacebook();
    } else {
        requestFirstPage();
    }
}

void BorrowOverlay::requestFirstPage()
{
    callServer(this, "GetFriendsBorrow", {{"event_id", eventId}}, &BorrowOverlay::userFriendsCallback);
}

/// The kept rows come back after the upsell rows, where the new list's cell count puts them.
///
/// Departure: the people of every page come back, not those of the last page alone. The list asks for no page before
/// the kept cursor again, so the people of the earlier pages were gone for the rest of the styling, and the kept
/// scroll position showed other rows than those it was taken on.
void BorrowOverlay::restorePreservedData()
{
    borrowableList = preservedBorrowableList;
    listedPeople = preservedBorrowableList;
    cellIndexToData = preservedCellIndexToData;
    cooldownStartTimeMap = preservedCooldownStartTimeMap;
    page = preservedPage;
    lastPage = preservedLastPage;
    createBorrowList();

    PlacableScrollView* list = getScrollView();
    if (list && list->contentExtent > list->getContentSize().height)
        list->moveScrollViewToPos({0, preservedScrollPosition}, true);
}

void BorrowOverlay::preserveData()
{
    preservedBorrowableList = listedPeople;
    preservedCellIndexToData = cellIndexToData;
    preservedCooldownStartTimeMap = cooldownStartTimeMap;
    preservedPage = page;
    preservedLastPage = lastPage;
    if (PlacableScrollView* list = getScrollView())
        preservedScrollPosition = list->getContentLayer()->getPositionY();
}

// Closing

void BorrowOverlay::activateCloseBtn(Node*)
{
    preserveData();
    closeBorrowOverlay();
}

void BorrowOverlay::closeBorrowOverlay()
{
    if (isClosing())
        return;
    decrementOverlayCount();
    slideOut();
}

void BorrowOverlay::onBackKey(engine::Event* event)
{
    // Off the popup stack, the overlay can never be the top popup: the dressing room's gate decides.
    if (!isClosing() && handleBackKey(BackKeyKind::DressingScene, event, this))
        closeBorrowOverlay();
}

bool BorrowOverlay::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    touchStartLocation = touch->getLocation();
    const bool outside = !isClosing() && touchStartLocation.x < getChildSize("header").width;
    return outside || FlyoutOverlay::onTouchBegan(touch, event);
}

void BorrowOverlay::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    FlyoutOverlay::onTouchEnded(touch, event);
    if (touchStartLocation.x < getChildSize("header").width)
        closeBorrowOverlay();
}

/// On the reply's worker thread: a clan mate of a former clan must not be chosen, so the overlay closes.
void BorrowOverlay::notify(const char*, std::int32_t, const std::vector<UpdatedProperty>& changes)
{
    for (const UpdatedProperty& change : changes) {
        if (change.name != UserDataObject::PROPERTY_CLAN)
            continue;
        std::int32_t clanId = 0;
        change.getNewValue(clanId);
        if (clanId != clanIdAtOpen)
            postWork(this, "borrow_overlay_clan_changed", &BorrowOverlay::closeBorrowOverlay);
    }
}

void BorrowOverlay::onApplicationWillEnterForeground()
{
    if (reauthInProgress)
        return;
    if (!receivedInitialData) {
        loadInitialGarments(garmetId);
    } else if (dataLoading) {
        dataLoading = false;
        loadMoreFriends();
    }
}

// The Facebook login that the server wants renewed before it lists anybody

void BorrowOverlay::reauthFacebook(Node*)
{
    reauthInProgress = true;
    sceneStack().popPopup(false);
    if (isLoggedIntoFacebook())
        logoutFromFacebook();
    setFBLoginCallback({this, &BorrowOverlay::facebookLoggedIn});
    setFBLoginFailCallback({this, &BorrowOverlay::facebookLoginFail});
    loginToFacebook();
}

void BorrowOverlay::facebookLoginFail()
{
    closeBorrowOverlay();
}

void BorrowOverlay::facebookLoggedIn()
{
    ActionParams params;
    {
        const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
        if (!user)
            return;
        params = {{"email", getFBUserEmail()},
                  {"user_name", user->userName},
                  {"access_token", getFBUserAccessToken()},
                  {"facebook_id", getFBId()},
                  {android_is_amazon_build() ? "velloquin_id" : "gid", Pixlog::getInstance()->getDeviceId()}};
    }
    if (const std::string token = getDeviceToken(); !token.empty())
        params.set({"device_token", token});
    callServer(this, "SetUserDetails", params, &BorrowOverlay::reauthDataCallbk);
}

void BorrowOverlay::reauthDataCallbk(const GameJSONValue& data, bool success, bool handled)
{
    try {
        if (success) {
            if (readModel<UserDataObject>(HudTopLayout::getCachedUserID()))
                loadInitialGarments(garmetId);
            reauthInProgress = false;
        } else if (!handled) {
            const GameJSONValue message = data["ResponseMetadata"]["message"];
            const std::string text = message.IsString() ? message.GetString() : localized("localization_login_error");
            closeBorrowOverlay();
            showMessagePopup(text);
        }
    } catch (...) {
        closeBorrowOverlay();
        rethrowWithReply("BorrowOverlay::reauthDataCallbk()", data);
    }
}

void BorrowOverlay::showMessagePopup(const std::string& text)
{
    showInfoAlert("", text, localized("localization_ok"));
}

// What the upsell rows open

void BorrowOverlay::activateLoginToFacebook(Node*)
{
    sceneStack().pushPopup("AccountInfoPopup", "generic", engine::make<AccountInfoPopupSceneData>(), kReplacePrevious);
}

void BorrowOverlay::activateGoToJoinClan(Node*)
{
    goToClanPopup(-1, 0, false);
}

void BorrowOverlay::activateAddFriend(Node*)
{
    addFriendHelper->startAddFriend();
}

} // namespace velloquin
