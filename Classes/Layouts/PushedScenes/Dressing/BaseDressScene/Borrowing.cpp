// The borrow section of the list: choosing a closet, listing it, and taking a garment from it on loan.
#include "Avatar/Avatar.h"
#include "Avatar/GarmentManager.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Dressing/StyleListRefine.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Inbox/BorrowOverlay.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/BuyItemClass.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Network/ServerCall.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

namespace {

// Keeps a closet row in the scrolling list and hangs the lent garments' rows below it, so the row
// index in list.borrowFilterRow is where everything borrowable starts. Picking in the overlay
// leads to chooseCloset, which drops the old rows, resets the closet state and then loads either
// the clan's garments or a friend's. A friend's closet takes two server calls in sequence, first
// the garments already on loan and then the garments themselves, and the reply handlers check that
// a friend's closet is still chosen before using the data. The loan is separate state in
// outfit.loan, written to local data per event, and it outlasts a change of closet.
constexpr const char* kClosetModule = "style_borrow_selector";
/// Set once the player has been told that a second loan replaces the first.
constexpr const char* kReplacementExplainedKey = "BorrowGarmentReplacement";
/// A user id without a picture.
constexpr std::int32_t kNobody = -2;

void showClosetOwner(PlacableLayout& module, const ClosetState& closet)
{
    const bool chosen = closet.borrowableCloset != ClosetState::kOwnCloset;
    module.setText("txt_title", chosen ? closet.lastBorrowedFriendsName : localized("style_no_friend_selected"),
                   Fit::Shrink);
    module.setLocalizedText("txt_subtitle", chosen ? "style_tap_select_new_friend" : "style_tap_borrow_friend");
    module.setVisibleAndEnabled("btn_close", chosen);

    // The old picture is removed first because this runs again on the same module whenever the
    // choice changes; otherwise pictures would pile up in the frame. A closet that is not a
    // friend's gets kNobody.
    if (Node* frame = module.find("profile_img")) {
        frame->removeAllChildren();
        frame->addChild(
            createLayout<ProfilePicLayout>(closet.isFriendsCloset() ? closet.borrowableCloset : kNobody, frame));
    }
}

// Runs when the player accepts the explanation. Storing any non-empty value is enough, since
// borrowGarment only tests whether the key is empty. The loan itself does not wait for this
// handler.
void cancelBorrowReplacementGarment()
{
    saveLocalData("True", kReplacementExplainedKey, "LocalData", true);
    closeTopPopup();
}

} // namespace

// The section's rows

void BaseDressScene::addBorrowSection()
{
    // The title shows lastBorrowedFriendsName for a clan too, so the name is taken from the clan
    // again each time the section is built.
    if (closet.isClanCloset())
        closet.lastBorrowedFriendsName = clan.name;
    if (!clan.isMember() && !clan.isBorrowLocked && clan.offersBorrowing())
        addJoinClanModule();
    addClosetOrFacebookModule();

    // Must be read straight after the closet or Facebook row is added and before any garment row,
    // because removeBorrowCells treats every row after this index as borrowed content.
    list.borrowFilterRow = getScrollView()->getLastCell()->index;
    if (closet.isFriendsCloset() || closet.isClanCloset())
        addBorrowedGarments();
}

// Adds exactly one row in either case, which is what lets addBorrowSection take the last cell as
// the section's anchor.
void BaseDressScene::addClosetOrFacebookModule()
{
    closet.userHasLinkedFacebook = readField(HudTopLayout::getCachedUserID(), &UserDetailsDataObject::facebookId) != 0;
    // Facebook is only asked for when there is no other source of loans: a member of a clan that
    // offers borrowing gets the selector even without a linked account.
    if (!closet.userHasLinkedFacebook && !(clan.offersBorrowing() && clan.isMember())) {
        addJoinFacebookModule();
        return;
    }

    auto* module = createLayout<PlacableLayout>(kClosetModule);
    showClosetOwner(*module, closet);
    module->setGlyph("btn_select", "arrow_right");
    module->onSwallowedTap("btn_select", [this] { openBorrowOverlay(); });
    module->setGlyph("btn_close", "cross");
    module->onSwallowedTap("btn_close", [this] { removeFriendsCloset(); });
    module->setTag(getScrollView()->addRow(module)->index);
}

// Returns null unless the row at the remembered index really is the selector. The index alone
// proves little, as the Facebook row can stand there, or another row once the list shows something
// else.
PlacableLayout* BaseDressScene::getClosetModule()
{
    auto* row = getChildOfType<PlacableLayout>(getScrollView()->getCellAtIndex(list.borrowFilterRow));
    return row && row->layoutName == kClosetModule ? row : nullptr;
}

// Appends rows at the end of the list, so the old ones have to be gone first;
// relistBorrowedGarments sees to that order.
void BaseDressScene::addBorrowedGarments()
{
    int listed = 0;
    if (closet.isClanCloset()) {
        // The clan's garments are listed in three passes, so available ones come before those lent
        // out, and sleeping ones come last.
        for (const GarmentIds* ids : {&clan.closet.available, &clan.closet.lentOut, &clan.closet.sleeping})
            listed += listByRestrictions(*ids);
    } else {
        listed = listByRestrictions(closet.friendClosetGarments);
    }
    // Counts what was listed after restrictions, so a closet with garments that are all filtered
    // out also gets the empty notice.
    if (listed == 0)
        addStyleListEmpty(localized("no_items_found"));
}

/// For a closet that has just arrived, by when the list may show something else, or this closet already.
void BaseDressScene::relistBorrowedGarments()
{
    if (!getClosetModule())
        return;
    // Removing first makes a repeated arrival harmless: the same closet is replaced and not listed
    // twice.
    removeBorrowCells();
    addBorrowedGarments();
    getScrollView()->updateCells();
}

// Clears the rows below the selector but leaves the selector itself. Returns true only if there
// was something to remove, which callers use to decide whether to scroll.
bool BaseDressScene::removeBorrowCells()
{
    PlacableScrollView* view = getScrollView();
    // With the selector at row 4, firstRow is 5. A list of 5 cells ends at the selector, so there
    // is nothing to remove; with 8 cells, rows 5 to 7 go.
    const int firstRow = list.borrowFilterRow + 1;
    if (!getClosetModule() || view->getCellCount() <= firstRow)
        return false;

    removeBorrowablePreactiveLayouts();
    // The row-to-garment map has to be cut at the same row as the view, or it would still name
    // garments for rows that no longer exist.
    list.rowGarmentIds.erase(list.rowGarmentIds.lower_bound(firstRow), list.rowGarmentIds.end());
    view->clearData(firstRow, false);
    resetCountIndex();
    return true;
}

// Drops borrow tiles from the remembered active tiles and leaves the player's own. The same
// garment id can hold both kinds, so tiles are filtered one by one.
void BaseDressScene::removeBorrowablePreactiveLayouts()
{
    for (auto& [garmentId, tiles] : list.prevActiveLayouts)
        std::erase_if(tiles, [](const auto& tile) { return tile->isBorrowable || tile->getIsClanBought(); });
    // A separate pass, since erasing map entries inside the loop above would invalidate its
    // iteration.
    std::erase_if(list.prevActiveLayouts, [](const auto& entry) { return entry.second.empty(); });
}

void BaseDressScene::markBorrowTile(GarmentIconLayout& tile)
{
    // The sleeping flag describes a friend only; for a clan closet it is forced to false, whatever
    // borrowedFriendIsSleeping holds.
    const bool sleeping = !closet.isClanCloset() && closet.borrowedFriendIsSleeping;
    tile.setIsClanBorrowable(closet.isClanCloset());
    tile.setIsBorrowable(true);
    tile.setIsSleepingFriend(sleeping);
    // A sleeping friend's garment cannot be taken on loan, so its tile must not appear selected.
    if (sleeping)
        tile.toggleSelected(false);

    if (closet.isClanCloset())
        setClanXY(tile);
    else if (tile.hasPlacedElement("btn_info"))
        tile.setGlyph("btn_info", "info");
}

// Choosing a closet

void BaseDressScene::openBorrowOverlay()
{
    // The pointer doubles as the open flag, so a second tap while the overlay is up does nothing.
    if (closet.overlay)
        return;
    // chooseCloset reads this flag when a clan closet is picked, to decide whether the clan's
    // garments must be loaded.
    filters.loadedTypes = false;
    closet.overlay = engine::make<BorrowOverlay>();
    BorrowOverlay& overlay = *closet.overlay;
    overlay.isResubmit = isResubmit() && outfit.resubmission.didBorrowFromClan;
    overlay.eventId = getSceneEventID();
    overlay.setClanData({clan.isMember(), clan.name, closet.userHasLinkedFacebook, clan.closetValue, clan.borrowFeature,
                         clan.borrowFeatureV2});
    overlay.closeDelegate = [this] {
        // Cleared before the scene is told, so isBorrowOverlayOpen already answers false during
        // onOverlayOpeningClosing.
        closet.overlay = nullptr;
        onOverlayOpeningClosing(false);
    };
    overlay.borrowItemDelegate = [this](const BorrowOverlay::Choice& choice) {
        outfit.borrowedClanId = static_cast<std::int32_t>(choice.clanId);
        chooseCloset(choice.userId, choice.source, choice.name, choice.fromInactive);
    };

    onOverlayOpeningClosing(true);
    presentFlyout(&overlay);
    overlay.loadInitialGarments(kNoGarment);
}

void BaseDressScene::closeBorrowOverlay(Node*)
{
    if (closet.overlay)
        closet.overlay->closeBorrowOverlay();
}

bool BaseDressScene::isBorrowOverlayOpen() const
{
    return closet.overlay != nullptr;
}

// The rows are removed while the selector is still in place, then the state is reset, and only
// then are the new values stored; resetting later would wipe the new closet id and sleeping flag.
void BaseDressScene::chooseCloset(std::int32_t userId, std::int32_t kind, const std::string& name, bool isSleeping)
{
    const bool removedRows = removeBorrowCells();
    resetClosetToOff();
    closet.borrowableCloset = userId;
    closet.borrowedUserClosetType = kind;
    closet.lastBorrowedFriendsName = name;
    activateBorrowStyleAlert(false, true);
    closet.borrowedFriendIsSleeping = isSleeping;

    if (PlacableLayout* module = getClosetModule()) {
        // Passes on whether rows were removed, so that the section is activated afresh even if its
        // button is already active.
        turnToBorrowSection(removedRows);
        showClosetOwner(*module, closet);
        // Overrides what showClosetOwner just set, hiding the button that gives the closet up.
        module->setVisibleAndEnabled("btn_close", false);
    }

    // The overlay stays open on this path until gotBorrowableFriendsGarmentsData closes it; the
    // clan path closes it below.
    if (!closet.isClanCloset()) {
        callServer(this, "GetFriendsBorrow", {}, &BaseDressScene::gotBorrowableFriendsGarmentsData);
        return;
    }
    if (!filters.loadedTypes && tabs.current == StyleTab::Garments) {
        clan.needToLoadCloset = true;
        runClanAction();
    }
    closeBorrowOverlay();
}

// Full activation is used when the section is not current or its rows have just gone; otherwise
// selecting the button is enough. Does nothing without a refine bar or a borrow button in it.
void BaseDressScene::turnToBorrowSection(bool forceScroll)
{
    PlacableButton* button = list.styleRefineLayout ? list.styleRefineLayout->getButton(kBorrowSection) : nullptr;
    if (!button)
        return;
    if (forceScroll || !button->getIsInActiveState())
        activateRefineBtn(button);
    else
        refineLayoutSelectButton(kBorrowSection);
}

void BaseDressScene::gotBorrowableFriendsGarmentsData(const GameJSONValue& data, bool success, bool)
{
    closeBorrowOverlay();
    // The overlay is closed even on failure, but the data is dropped if the player has meanwhile
    // given up the friend's closet.
    if (!success || !closet.isFriendsCloset())
        return;
    // This set must be filled before the garments are requested, as eligibleToBeBorrowed consults
    // it once they are listed.
    closet.unborrowableGarments.clear();
    for (const auto& id : data["UsersBorrowedGarments"][std::to_string(closet.borrowableCloset)].elements())
        closet.unborrowableGarments.insert(id.GetInt());
    runGetFriendsGarmentsAction();
}

void BaseDressScene::runGetFriendsGarmentsAction()
{
    // Stays set until the reply comes, so resumeBorrowing can tell that a request was under way
    // and send it again.
    closet.runningGetFriendsClosetAction = true;
    callServer(this, "GetUserGarments", {{"target_user_id", closet.borrowableCloset}},
               &BaseDressScene::gotFriendsGarmentsData);
}

void BaseDressScene::gotFriendsGarmentsData(const GameJSONValue&, bool success, bool)
{
    closeBorrowOverlay();
    closet.runningGetFriendsClosetAction = false;
    if (!success || !closet.isFriendsCloset())
        return;
    // The reply's own data is not read here; the garments come from the friend's cached model.
    closet.friendClosetGarments =
        readField(closet.borrowableCloset, &UserGarmentsDataObject::garments, closet.friendClosetGarments);
    relistBorrowedGarments();
}

void BaseDressScene::resumeBorrowing()
{
    if (closet.overlay)
        closet.overlay->onApplicationWillEnterForeground();
    // Only the garment request is repeated. If the closet has been given up since, the flag alone
    // does not restart it.
    if (closet.runningGetFriendsClosetAction && closet.isFriendsCloset())
        runGetFriendsGarmentsAction();
}

// Gives the closet up and returns the selector to its unchosen look. The loan in outfit.loan is
// left alone.
void BaseDressScene::removeFriendsCloset()
{
    resetClosetToOff();
    activateBorrowStyleAlert(false, true);
    if (removeBorrowCells()) {
        getScrollView()->moveCellToVisibility(list.borrowFilterRow, true, false);
        if (list.styleRefineLayout)
            refineLayoutSelectButton(kBorrowSection);
    }
    if (PlacableLayout* module = getClosetModule())
        showClosetOwner(*module, closet);
}

// Clears both friend and clan contents but not the last name, the closet type or the current loan.
void BaseDressScene::resetClosetToOff()
{
    closet.borrowableCloset = ClosetState::kOwnCloset;
    closet.borrowedFriendIsSleeping = false;
    closet.friendClosetGarments.clear();
    closet.unborrowableGarments.clear();
    clan.closet.clear();
}

// The loan

bool BaseDressScene::eligibleToBeBorrowed(GarmentId garmentId) const
{
    // The garment already on loan to this player stays eligible although the server lists it as
    // lent. For example, with 7 and 9 unborrowable and 7 as the current loan, 7 passes and 9 is
    // refused.
    return closet.borrowedFriendIsSleeping || !closet.unborrowableGarments.contains(garmentId) ||
           garmentId == outfit.loan.garmentId;
}

// Returns true when the tap has been dealt with and no loan should follow. An own garment is never
// refused; a sleeping friend leads to the poke button if that may be offered, and anything else is
// left to the clan check.
bool BaseDressScene::refuseBorrowing(GarmentIconLayout& tile)
{
    if (!tile.isBorrowable)
        return false;
    if (closet.borrowedFriendIsSleeping && mayOfferPoke()) {
        activateBtnPoke();
        return true;
    }
    return refuseClanGarment(tile.garmentId);
}

bool BaseDressScene::isLoanFrom(const GarmentIconLayout& tile) const
{
    return tile.isBorrowable && !closet.borrowedFriendIsSleeping && !clan.closet.isSleeping(tile.garmentId);
}

// Returns false, with a popup, if the garment is out on loan. Otherwise the new loan replaces the
// old one and is saved; putting the new garment on the avatar is not done here.
bool BaseDressScene::borrowGarment(GarmentId garmentId)
{
    if (!eligibleToBeBorrowed(garmentId)) {
        explainGarmentOnLoan(garmentId);
        return false;
    }

    if (outfit.loan.isWorn()) {
        // Shown until the player has accepted it once. The popup does not hold up the replacement,
        // which goes on below.
        if (loadLocalData("LocalData", kReplacementExplainedKey, true).empty()) {
            showConfirmation({.title = localized("borrow_a_garment"),
                              .body = localized("borrow_garment_replace_item_text"),
                              .yesLabel = localized("localization_ok"),
                              .yesHandler = cancelBorrowReplacementGarment},
                             kReplacePrevious);
        }
        // Needs the old loan's id, so it must run before outfit.loan is overwritten. An earlier
        // garment that is not loaded is skipped.
        if (Garment* earlier = GarmentManager::singleton()->getGarmentForID(outfit.loan.garmentId))
            getAvatar()->RemoveGarment(earlier, true);
    }

    // In the wearing overlay the lender comes from wearingLoan, because the closet chosen in the
    // list may belong to someone else.
    if (overlays.wearing)
        outfit.loan = {garmentId, outfit.wearingLoan.fromUserId, outfit.wearingLoan.userType};
    else
        outfit.loan = {garmentId, closet.borrowableCloset, closet.borrowedUserClosetType};
    saveBorrowedGarmentData();
    return true;
}

void BaseDressScene::saveBorrowedGarmentData()
{
    // The event id is part of the key, so each event keeps its own loan: for event 12 the garment
    // goes under borrowed_garment_id_12.
    const auto save = [this](const char* key, std::int32_t value) {
        saveLocalData(std::to_string(value), StringUtil::format(key, getSceneEventID()), "LocalData", true);
    };
    save("borrowed_garment_id_%d", outfit.loan.garmentId);
    save("borrowed_user_id_%d", outfit.loan.fromUserId);
    save("borrowed_type_%d", outfit.loan.userType);
}

// An owned garment only gets a notice, since offering to sell it again would make no sense; one
// that is not owned gets the offer to buy.
void BaseDressScene::explainGarmentOnLoan(GarmentId garmentId)
{
    const bool owned = [&] {
        const auto ownCloset = readModel<UserGarmentsDataObject>(ownClosetId());
        return ownCloset && ownCloset->checkIsOwned(garmentId);
    }();
    if (owned) {
        showConfirmation({.body = localized("borrowed_garment_owned_text"),
                          .yesLabel = localized("localization_ok"),
                          .noLabel = localized("cancel"),
                          .yesHandler = closeTopPopup,
                          .noHandler = closeTopPopup},
                         kReplacePrevious);
        return;
    }
    showConfirmation({.title = localized("want_to_buy"),
                      .body = localized("borrow_garment_garment_used_text"),
                      .yesLabel = localized("buy"),
                      .noLabel = localized("cancel"),
                      .yesHandler = [this, garmentId](Node* button) { buyBorrowedGarmentCB(garmentId, button); },
                      .noHandler = closeTopPopup},
                     kReplacePrevious);
}

void BaseDressScene::buyBorrowedGarmentCB(GarmentId garmentId, Node* sender)
{
    // Disabling the button stops a second tap from starting another purchase. The cast gives null
    // for any other sender, which is then left as it is.
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    buyInsteadOfBorrowing(garmentId, [] { sceneStack().popPopup(true); }, {});
}

void BaseDressScene::buyInsteadOfBorrowing(GarmentId garmentId, std::function<void()> onBought,
                                           std::function<void()> onFailed)
{
    // Held in closet so the purchase object outlives this call; a later purchase replaces it.
    closet.borrowPurchase =
        engine::make<BuyItemClass>(garmentId, getSceneEventID(), false, std::move(onBought), std::move(onFailed));
    closet.borrowPurchase->buyYesHandler();
}

// Brings the outfit in line with a garment that is now owned: it no longer counts as a loan or as
// unowned. Buying.cpp calls this too, after a purchase or its late confirmation.
void BaseDressScene::checkToResetBorrowAndUnownedAfterBuy(GarmentId garmentId)
{
    if (garmentId == outfit.loan.garmentId)
        outfit.loan.end();
    const bool wasUnowned = garmentId == outfit.unownedGarmentId;
    if (wasUnowned)
        activateStyleAlert(false, true);
    resetResubmitGarments(false);

    // Storing kNoGarment comes last, after the alert and the resubmission have been reset; for any
    // other garment only the bar is refreshed.
    if (wasUnowned)
        storeUnownedGarment(kNoGarment);
    else
        updateUnwornAndSeasonBar();
}

} // namespace velloquin
