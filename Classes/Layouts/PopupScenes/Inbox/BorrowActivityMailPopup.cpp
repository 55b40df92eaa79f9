/*
 * Shows a mail about looks as a scrolling page: for each look a header with the borrower, piece
 * and tickets, the look itself and, if it qualifies, a congratulate block. The content is built
 * once, when the entrance ends: ticket amounts first, then the cells, then a footer chosen from
 * the mail's kind and the ticket total. cellIndexToData describes each look's cells, and loadCell
 * uses it to rebuild what unloadCell emptied. Server replies and a return from another popup
 * update the live blocks and the footer in place.
 */
#include "Layouts/PopupScenes/Inbox/BorrowActivityMailPopup.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/TicketCapBanner.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/Results/EventResultsData.h"
#include "Layouts/PopupScenes/Inbox/BorrowActivityMailPopupPopupData.h"
#include "Layouts/PopupScenes/Inbox/CongratulateMessagePopup.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Profiles/ProfileLinks.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Layouts/Shop/Details/LookLikes.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

REGISTER_SCENE(BorrowActivityMailPopup);

namespace {

constexpr float kCongratulableRating = 5.0f;
/// The rows are as wide as a dialog's, in the middle of the page.
constexpr float kRowWidth = 1408;

// A look rated 5.0 qualifies until it is congratulated; one rated 4.9 does not. The congratulate
// cells and the footer's offer both rest on this test.
bool isCongratulable(const UserOutfitDataObject& look)
{
    return look.lookRating >= kCongratulableRating && !look.congratulated;
}

// The mail's lists are matched by position but need not be equally long. Reading index 2 of a list
// with two entries gives the fallback, which is 0 for ticket amounts.
template <class T>
T entryOr(const std::vector<T>& list, std::size_t index, T fallback = {})
{
    return index < list.size() ? list[index] : fallback;
}

} // namespace

BorrowActivityMailPopup::BorrowActivityMailPopup()
{
    setKeypadEnabled(true);
    setModalWithFooter(true);
}

BorrowActivityMailPopup::~BorrowActivityMailPopup()
{
    setKeypadEnabled(false);
}

// Can be null. onEnter, actionSequenceFinished and popupRegainedFocus test it; createModules,
// congratulatedAny and canCongratulateAll dereference it without a test, so call them only behind
// such a check.
BorrowActivityMailPopupPopupData* BorrowActivityMailPopup::data() const
{
    return sceneDataAs<BorrowActivityMailPopupPopupData>();
}

// Null until the entrance has ended, and afterwards too if the page has no main container, hence
// the tests of list_ before its use.
PlacableScrollView* BorrowActivityMailPopup::getScrollView()
{
    return list_.get();
}

void BorrowActivityMailPopup::onEnter()
{
    ModalPopupScene::onEnter();
    if (data()) {
        const char* key = data()->isTopLooksMail ? "consolidatd_high_scores_mail" : "consolidatd_borrows_scores_mail";
        setText("header.txt_title", localized(key, data()->dateText), Fit::Shrink);
    }
}

void BorrowActivityMailPopup::onExit()
{
    if (ticketBanner)
        ticketBanner->setisExiting(true);
    // With the map empty, a loadCell or a like reply that comes later finds no description and
    // leaves the cells alone.
    clearCellIndexToData();
    ModalPopupScene::onExit();
}

void BorrowActivityMailPopup::clearCellIndexToData()
{
    cellIndexToData.clear();
}

/// The blocks are built once the page has come in, so that its entrance does not stutter.
void BorrowActivityMailPopup::actionSequenceFinished(Node* node, Transition transition)
{
    // The order of the tests matters: an outgoing transition does not touch unInitialized, while
    // the first incoming one uses it up. Coming back from another page therefore does not build
    // the cells a second time.
    if (transition == Transition::In && std::exchange(unInitialized, false) && data()) {
        showSecondaryContainer();
        if (Node* container = getMainContainer()) {
            const engine::Size size = container->getContentSize();
            // At a scale of 1, a container 2000 wide gets a list 1408 wide, moved in by 296 to sit
            // in the middle. A container narrower than the row width is filled from its left edge.
            const float width = std::min(size.width, kRowWidth * Placer::scaleFacX);
            list_ = PlacableScrollView::create("contentScrollView", {width, size.height});
            list_->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
            list_->setPositionX((size.width - width) / 2);
            list_->loadCellDelegate = {this, &BorrowActivityMailPopup::loadCell};
            list_->unloadCellDelegate = {this, &BorrowActivityMailPopup::unloadCell};
            container->addChild(list_);
        }
        messageId = data()->messageId;
        // Must come before createModules, which reads both rowTickets and totalTicketsToEarn.
        intializeTicketValues(data()->tickets, data()->grantedTickets);
        createModules();
        if (list_)
            list_->dataLoaded();
    }
    ModalPopupScene::actionSequenceFinished(node, transition);
}

/// What each look's header shows: what is still to collect, or else what it paid.
void BorrowActivityMailPopup::intializeTicketValues(const std::vector<int>& tickets,
                                                    const std::vector<int>& grantedTickets)
{
    // One entry goes into rowTickets for each entry of tickets, so positions still match the
    // looks. Tickets of 3, 0 and -1 with grants of 0, 5 and 0 give rows of 3, 5 and 0, and a total
    // of 3, because tickets already granted are shown but not counted.
    totalTicketsToEarn = 0;
    for (std::size_t index = 0; index < tickets.size(); ++index) {
        if (tickets[index] > 0) {
            rowTickets.push_back(tickets[index]);
            totalTicketsToEarn += tickets[index];
        } else if (tickets[index] == 0) {
            rowTickets.push_back(entryOr(grantedTickets, index));
        } else {
            // A negative amount is none, in its own place, so that the later amounts still meet their looks.
            rowTickets.push_back(0);
        }
    }
}

void BorrowActivityMailPopup::createModules()
{
    const BorrowActivityMailPopupPopupData& mail = *data();
    if (!mail.isTopLooksMail)
        addTicketsAlert(mail.firstOpening);

    // The index ties a look to its ticket amounts, while the borrowed garment is looked up by the
    // look's id. A look without a garment entry gets garment id 0.
    for (std::size_t index = 0; index < mail.outfitIds.size(); ++index) {
        const std::int64_t outfitId = mail.outfitIds[index];
        const auto garment = mail.outfitGarmentIds.find(outfitId);
        appendCell({.cellKind = BorrowMailCellData::kSpacer, .outfitId = outfitId});
        // Two amounts are passed because the header shows one and words it by the other. With 0 to
        // collect and 5 granted, it shows +5 as claimed; with 3 to collect, it shows +3 as plain
        // tickets.
        appendCell({.cellKind = BorrowMailCellData::kHeader,
                    .outfitId = outfitId,
                    .garmentId = garment == mail.outfitGarmentIds.end() ? 0 : garment->second,
                    .ticketAmount = entryOr(rowTickets, index),
                    .ticketsToCollect = entryOr(mail.tickets, index)});
        appendCell({.cellKind = BorrowMailCellData::kLook, .outfitId = outfitId});
        // Decided from the cached look at this moment. A look that is not cached gets no
        // congratulate cell, though its other cells are still added.
        const auto look = readModel<UserOutfitDataObject>(outfitId);
        if (look && isCongratulable(*look))
            appendCell({.cellKind = BorrowMailCellData::kCongratulate, .outfitId = outfitId});
        appendCell({.cellKind = BorrowMailCellData::kSpacer, .outfitId = outfitId});
        appendCell({.cellKind = BorrowMailCellData::kDivider, .outfitId = outfitId});
    }

    // These sets are switched off as well as hidden, since hiding a button does not by itself stop
    // its taps. The footer's actions all use btn_set_1.
    for (const char* set : {"btn_set_2", "btn_set_3"}) {
        setChildVisible(set, false);
        setButtonsEnabled(find(set), false);
    }
    if (mail.isTopLooksMail) {
        if (!canCongratulateAll()) {
            setFooterToAllreadyCongratulated();
        } else {
            // Remembered for updateCongratulateModules, which may replace this button by the
            // caption once no look is left to congratulate.
            addedCongratulateAll = true;
            setChildVisible("btn_set_1", true);
            setLocalizedText("btn_set_1.btn", "congratulate_all_button_txt", Fit::Shrink, TextFlags::UpperCase);
            onTap("btn_set_1.btn", &BorrowActivityMailPopup::activateCongratulateAll);
        }
    } else if (totalTicketsToEarn < 1) {
        setFooterLabelNoTickets();
    } else {
        showCollectButton();
    }
}

/// The tickets still to collect, pinned above the looks.
void BorrowActivityMailPopup::addTicketsAlert(bool firstOpening)
{
    if (totalTicketsToEarn <= 0 || !list_)
        return;
    ticketBanner = createLayout<PlacableLayout>("banner_alert");
    ticketBanner->setChildVisible("bg_1", false);
    // The first opening leaves bg_3 showing, any other leaves bg_2.
    ticketBanner->setChildVisible(firstOpening ? "bg_2" : "bg_3", false);
    ticketBanner->setText("txt", localized("clan_borrow_message_earned_tickets", totalTicketsToEarn), Fit::Shrink);
    // This cell gets no entry in cellIndexToData, so loadCell and the walks that refresh likes and
    // congratulations pass over it.
    list_->addData(ticketBanner, true)->setSectionHeader(true);
}

// The cells

void BorrowActivityMailPopup::appendCell(BorrowMailCellData cellData)
{
    if (!list_)
        return;
    // The content is built at once, before its description is stored. The key is the index the
    // list gave the cell and not a count kept here, because the ticket banner may already have
    // taken a place in the list.
    ScrollCell* cell = list_->addData(build(cellData), true);
    cell->setTag(static_cast<int>(cellData.cellKind));
    cellIndexToData[cell->index] = std::make_unique<BorrowMailCellData>(cellData);
}

// Serves both the first build and each rebuild. The default branch is the congratulate block, the
// one kind that can come back null.
PlacableLayout* BorrowActivityMailPopup::build(const BorrowMailCellData& cellData)
{
    switch (cellData.cellKind) {
    case BorrowMailCellData::kSpacer:
        return addSpacer();
    case BorrowMailCellData::kDivider:
        return addDivider();
    case BorrowMailCellData::kHeader:
        return addHeader(cellData);
    case BorrowMailCellData::kLook:
        return safeAddEventData(cellData);
    default:
        return safeAddCongratulateLayout(cellData);
    }
}

// A cell that still has its content is left as it is. A rebuilt one reads the models again, so it
// shows likes and congratulations that changed while it was empty; a null result leaves it empty.
void BorrowActivityMailPopup::loadCell(ScrollCell* cell)
{
    const auto found = cellIndexToData.find(cell->index);
    if (cell->getChildrenCount() > 0 || found == cellIndexToData.end())
        return;
    if (PlacableLayout* built = build(*found->second))
        cell->loadCellData(built);
}

void BorrowActivityMailPopup::unloadCell(ScrollCell* cell)
{
    const int tag = cell->getTag();
    // The range relies on the order of the kinds in their enum, so adding or moving a kind can
    // change which cells are emptied. The description stays in cellIndexToData for loadCell.
    if (cell->getChildrenCount() > 0 && tag >= BorrowMailCellData::kHeader && tag <= BorrowMailCellData::kDivider) {
        cell->removeAllChildren(true);
        // Has to follow the removal, since the cell's pictures are in use for as long as its
        // children exist.
        engine::textureCache().removeUnusedTextures();
    }
}

PlacableLayout* BorrowActivityMailPopup::addSpacer()
{
    return createLayout<PlacableLayout>("story_spacer");
}

PlacableLayout* BorrowActivityMailPopup::addDivider()
{
    return createLayout<PlacableLayout>("story_divider");
}

/// Who borrowed which piece, and the tickets it brought.
PlacableLayout* BorrowActivityMailPopup::addHeader(const BorrowMailCellData& cellData)
{
    // Fills in as much as the cached models allow. Without the look only the ticket line is set,
    // and without the borrower's profile the two title lines are left as the layout has them.
    auto* header = createLayout<PlacableLayout>("activity_header");
    if (cellData.ticketAmount > 0) {
        header->setText("txt_sub",
                        HudTopLayout::getFontSymbol("ticket") + " +" + std::to_string(cellData.ticketAmount) + " " +
                            localized(cellData.ticketsToCollect != 0 ? "tickets" : "activity_tickets_claimed"),
                        Fit::Shrink);
    } else {
        header->setChildVisible("txt_sub", false);
    }

    const auto look = readModel<UserOutfitDataObject>(cellData.outfitId);
    if (!look)
        return header;
    const auto borrowerId = StringUtil::convert<std::int32_t>(look->userId);
    if (ProfilePicLayout* picture = addProfilePicture(header->find("profile_img"), borrowerId,
                                                      {this, &BorrowActivityMailPopup::activateShowUserProfile})) {
        // activateShowUserProfile reads the user from this tag. Borrower ids are 32-bit here, so
        // an int tag can hold one, which it could not do for a look id.
        if (DynamicButton* button = picture->getBtn())
            button->setTag(borrowerId);
    }
    if (const auto borrower = readModel<UserProfileDataObject>(borrowerId)) {
        header->setText("txt_title_1", borrower->userName + " " + localized("inbox_user_borrowed"), Fit::Shrink);
        const auto garments = readGarments();
        std::string brand;
        std::string piece;
        // Both catalogue lookups are made only for an id the catalogue knows, as the garment id
        // comes from the mail or is the 0 put in for a missing entry.
        if (garments->isValidIndex(cellData.garmentId)) {
            piece = std::string(garments->getName(cellData.garmentId));
            brand = readField(garments->getBrandId(cellData.garmentId), &BrandDataObject::name);
        }
        header->setText("txt_title_2", brand + " - " + piece, Fit::Shrink);
    }
    return header;
}

/// The look: its picture, stars, likes and event.
PlacableLayout* BorrowActivityMailPopup::safeAddEventData(const BorrowMailCellData& cellData)
{
    // A look that is not cached still yields the bare layout and not null, so the cell keeps some
    // content.
    auto* layout = createLayout<PlacableLayout>("activity_look");
    const std::optional<UserOutfitDataObject> look = copyModel<UserOutfitDataObject>(cellData.outfitId);
    if (!look)
        return layout;
    showLikes(*layout, *look);
    if (const auto event = readModel<EventDataObject>(look->eventId))
        layout->setText("txt_title", event->moduleHeaderTitle, Fit::Shrink);
    setUpStars(look->lookRating, *layout);

    if (auto* picture = layout->find<DynamicButton>("avatar_placeholder")) {
        picture->clear();
        picture->setDefaultImageDownloadFolder("outfit", "default");
        picture->setURLAndVersion(look->shareAvatarUrl, DynamicButton::kNoVersion);
        // Set before startDownload, so that a picture that is ready at once is reported as well.
        picture->onImageReady = {this, &BorrowActivityMailPopup::avatarImageLoaded};
        // The picture gives up its touches because the tap belongs to btn_avatar, which carries
        // the look's id and opens the result.
        picture->setIsTouchEnabled(false);
        picture->startDownload();
    }
    if (auto* button = layout->findButton("btn_avatar")) {
        button->itemId = cellData.outfitId;
        layout->onSwallowedTap("btn_avatar", TapHandler(this, &BorrowActivityMailPopup::pushItemLookResultPopup));
    }
    return layout;
}

// Used for a new block and again after each like reply, so it sets every part that depends on the
// liked state. A liked look with 12 likes gets the filled heart, the count 12 and a button whose
// next tap sends the unlike call.
void BorrowActivityMailPopup::showLikes(PlacableLayout& lookLayout, const UserOutfitDataObject& look)
{
    const bool liked = isLookLiked(look.id);
    const std::string count = std::to_string(look.likes) + " " + localized("likes");
    lookLayout.setText(
        "txt_likes",
        StringUtil::format("%s %s", HudTopLayout::getFontSymbol(liked ? "heart" : "heart_outline"), count));
    auto* button = lookLayout.findButton("btn_like");
    if (!button)
        return;
    // The layout may still hold the handler of the opposite state; left in place, one tap could
    // send both a like and an unlike.
    lookLayout.removeTapHandlers("btn_like");
    button->itemId = look.id;
    liked ? button->showActiveState() : button->showNormalState();
    lookLayout.setLocalizedText("btn_like", liked ? "liked" : "like", Fit::Shrink, TextFlags::UpperCase);
    lookLayout.onSwallowedTap("btn_like", liked ? TapHandler(this, &BorrowActivityMailPopup::activateUnlikeButton)
                                                : TapHandler(this, &BorrowActivityMailPopup::activateLikeButton));
}

// A rating of 0 or less means that voting is still open. One of the two labels is hidden and
// neither is shown again, so this needs a freshly made layout and cannot switch an existing one
// over.
void BorrowActivityMailPopup::setUpStars(float rating, PlacableLayout& layout)
{
    if (rating <= 0) {
        layout.setChildVisible("txt_stars_top", false);
        layout.setLocalizedText("txt_stars", "activity_look_in_voting", Fit::Shrink);
    } else {
        layout.setChildVisible("txt_stars", false);
        layout.setText("txt_stars_top", StringUtil::getStarStringForRating(rating), Fit::Shrink);
    }
}

/// Only for a five-star look that nobody has congratulated yet; a cell built again for one that no longer qualifies
/// stays empty.
PlacableLayout* BorrowActivityMailPopup::safeAddCongratulateLayout(const BorrowMailCellData& cellData)
{
    // Null tells loadCell to leave the cell empty: the look has left the cache or its rating is
    // under 5.0.
    const auto look = readModel<UserOutfitDataObject>(cellData.outfitId);
    if (!look || look->lookRating < kCongratulableRating)
        return nullptr;
    auto* alert = createLayout<PlacableLayout>("activity_alert");
    alert->setLocalizedText("txt_title", "clan_borrow_message_congrad_title", Fit::Shrink);
    if (auto* button = alert->findButton("btn"))
        button->itemId = cellData.outfitId;
    // A look that has been congratulated keeps its block, with the finished label and no handler,
    // so a rebuilt cell looks the same as one updated in place by updateCongratulateModules.
    if (look->congratulated) {
        alert->setLocalizedText("btn", "clan_borrow_message_congrad_sub_you_have", Fit::Shrink, TextFlags::UpperCase);
    } else {
        alert->setLocalizedText("btn", "clan_borrow_message_congrad_sub_title", Fit::Shrink, TextFlags::UpperCase);
        alert->onSwallowedTap("btn", TapHandler(this, &BorrowActivityMailPopup::activateBtnCongratulate));
    }
    return alert;
}

void BorrowActivityMailPopup::avatarImageLoaded(Node* picture)
{
    if (auto* button = dynamic_cast<DynamicButton*>(picture))
        button->contentShown = true;
}

// Likes

/// Look ids are 64-bit and the node's tag is an int, which would cut those above 2^31: the look buttons carry theirs
/// in the button's own item id.
std::int64_t BorrowActivityMailPopup::lookOf(Node* sender)
{
    // A null sender or one of another type gives 0, which the handlers take to mean no look and
    // then do nothing.
    const auto* button = dynamic_cast<PlacableButton*>(sender);
    return button ? button->itemId : 0;
}

// Nothing on the page changes yet. The heart, count and button follow in likecallbk, so a failed
// call leaves them as they were.
void BorrowActivityMailPopup::activateLikeButton(Node* sender)
{
    if (const std::int64_t outfitId = lookOf(sender))
        callServer(this, "LikeOutfit", {{"outfit_id", std::to_string(outfitId)}}, &BorrowActivityMailPopup::likecallbk);
}

void BorrowActivityMailPopup::activateUnlikeButton(Node* sender)
{
    if (const std::int64_t outfitId = lookOf(sender))
        callServer(this, "UnLikeOutfit", {{"outfit_id", std::to_string(outfitId)}},
                   &BorrowActivityMailPopup::likecallbk);
}

/// Every look block shows the likes anew; the walk stops at the first look that is no longer cached.
void BorrowActivityMailPopup::likecallbk(const GameJSONValue& reply, bool success, bool)
{
    if (!success || !list_)
        return;
    // Has to come before the walk, because showLikes takes the count and the liked state from the
    // stored data and not from the reply.
    takeLookLikes(reply, 0);
    for (const auto& cell : list_->getCells()) {
        auto* layout = dynamic_cast<PlacableLayout*>(cell->getCellData());
        const auto found = cellIndexToData.find(cell->index);
        // Emptied cells and other kinds of block are passed over; an emptied look cell picks up
        // the new likes when loadCell rebuilds it.
        if (!layout || layout->layoutName != "activity_look" || found == cellIndexToData.end())
            continue;
        const std::optional<UserOutfitDataObject> look = copyModel<UserOutfitDataObject>(found->second->outfitId);
        if (!look)
            break;
        showLikes(*layout, *look);
    }
}

// Profiles and results

void BorrowActivityMailPopup::activateShowUserProfile(Node* sender)
{
    if (!sender)
        return;
    const std::int32_t userId = sender->getTag();
    // Without a cached profile the tap does nothing, and the exit transition is left untouched.
    if (!readModel<UserProfileDataObject>(userId))
        return;
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
    auto profile = engine::make<ModalProfileSceneData>();
    profile->userId = userId;
    openProfilePopup(profile);
}

void BorrowActivityMailPopup::pushItemLookResultPopup(Node* sender)
{
    const std::int64_t outfitId = lookOf(sender);
    if (!outfitId)
        return;
    // A look that is not cached falls back to -1 and, like any negative event id, opens nothing.
    // Event id 0 is let through.
    const std::int32_t eventId = readField(outfitId, &UserOutfitDataObject::eventId, -1);
    if (eventId < 0)
        return;
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
    auto results = engine::make<EventResultsData>();
    results->eventId = eventId;
    results->friendResult = true;
    results->friendOutfitId = outfitId;
    results->setPostEnabled(true);
    results->setStyleScoreEnabled(true);
    results->setShareEnabled(true);
    results->setEnableRateAppPopup(true);
    results->setCloseButtonEnabled(true);
    sceneStack().pushPopup("EventResults", "modal", results, kReplacePrevious);
}

// Congratulating

void BorrowActivityMailPopup::activateBtnCongratulate(Node* sender)
{
    const std::int64_t outfitId = lookOf(sender);
    if (!outfitId)
        return;
    auto composer = engine::make<CongratulateMessagePopupSceneData>();
    composer->outfitId = outfitId;
    composer->sendToAll = false;
    composer->title = localized("activity_inbox_congratulate_borrower_title");
    // The composer's send button calls back into this popup, where activateSendCongratulateMessage
    // passes the order on to the composer.
    composer->setupButtonByIndex(1, localized("activity_inbox_congratulate_send_message"),
                                 {this, &BorrowActivityMailPopup::activateSendCongratulateMessage});
    sceneStack().pushPopup("CongratulateMessagePopup", "generic", composer);
}

void BorrowActivityMailPopup::activateCongratulateAll(Node*)
{
    auto composer = engine::make<CongratulateMessagePopupSceneData>();
    composer->outfitId = -1;
    composer->sendToAll = true;
    int congratulable = 0;
    std::int64_t onlyOne = -1;
    // The composer's list takes every look that is cached, while only those that still qualify are
    // counted. With two looks rated 5, one of them already congratulated, and a third rated 4, the
    // list holds three ids and the count is 1.
    for (const std::int64_t outfitId : data()->outfitIds) {
        const auto look = readModel<UserOutfitDataObject>(outfitId);
        if (!look)
            continue;
        composer->outfitIds.push_back(outfitId);
        if (isCongratulable(*look)) {
            ++congratulable;
            onlyOne = outfitId;
        }
    }
    // With a single look left, the composer is set up as it is for that look's own button. With
    // two or more it keeps sendToAll and the outfit id of -1.
    if (congratulable == 1) {
        composer->outfitId = onlyOne;
        composer->sendToAll = false;
    }
    composer->title = localized("activity_inbox_congratulate_borrower_title");
    composer->setupButtonByIndex(1, localized("activity_inbox_congratulate_send_message"),
                                 {this, &BorrowActivityMailPopup::activateSendCongratulateMessage});
    sceneStack().pushPopup("CongratulateMessagePopup", "generic", composer);
}

void BorrowActivityMailPopup::activateSendCongratulateMessage(Node*)
{
    // No pointer to the composer is kept, so it is looked up as the current popup. If another
    // popup is on top by then, the lookup gives null and the tap has no effect.
    if (auto* composer = sceneStack().currentPopupAs<CongratulateMessagePopup>())
        composer->sendCongratulateMessage();
}

void BorrowActivityMailPopup::popupRegainedFocus()
{
    ModalPopupScene::popupRegainedFocus();
    // A link may name the mail without one.
    if (data())
        updateCongratulateModules();
}

void BorrowActivityMailPopup::updateCongratulateModules()
{
    // Catches up with what was sent while another popup was on top. Only cells holding a live
    // block are changed; an emptied one gets the finished label when it is built again.
    if (list_) {
        for (const auto& cell : list_->getCells()) {
            auto* layout = dynamic_cast<PlacableLayout*>(cell->getCellData());
            const auto found = cellIndexToData.find(cell->index);
            if (!layout || layout->layoutName != "activity_alert" || found == cellIndexToData.end())
                continue;
            const auto look = readModel<UserOutfitDataObject>(found->second->outfitId);
            if (!look)
                break;
            if (look->congratulated) {
                layout->setLocalizedText("btn", "clan_borrow_message_congrad_sub_you_have", Fit::Shrink,
                                         TextFlags::UpperCase);
                // Without its handler the button can no longer open the composer for a look that
                // is done.
                layout->removeTapHandlers("btn");
            }
        }
    }
    // Departure: a borrow mail keeps its collect button while its tickets wait, and says that every stylist was
    // congratulated only once one was. Taken as it stood, coming back from a borrower's profile took the tickets'
    // button away and made that claim of a mail that had no five-star look at all.
    const bool offersAll = data()->isTopLooksMail ? addedCongratulateAll : !collectOffered && congratulatedAny();
    // In a borrow mail whose tickets are collected, one congratulated five-star look and none
    // still waiting bring the caption; if a second still waits, the footer stays as it is.
    if (offersAll && !canCongratulateAll())
        setFooterToAllreadyCongratulated();
}

// Looks for a congratulation already given, whereas canCongratulateAll looks for one still to
// give. Both are false for a mail without five-star looks, and both ignore looks that are not
// cached.
bool BorrowActivityMailPopup::congratulatedAny() const
{
    return std::ranges::any_of(data()->outfitIds, [](std::int64_t outfitId) {
        const auto look = readModel<UserOutfitDataObject>(outfitId);
        return look && look->lookRating >= kCongratulableRating && look->congratulated;
    });
}

// True as soon as one look still qualifies, not only when all of them do.
bool BorrowActivityMailPopup::canCongratulateAll() const
{
    return std::ranges::any_of(data()->outfitIds, [](std::int64_t outfitId) {
        const auto look = readModel<UserOutfitDataObject>(outfitId);
        return look && isCongratulable(*look);
    });
}

void BorrowActivityMailPopup::setFooterToAllreadyCongratulated()
{
    // The handler may be the one for congratulating everyone, and it goes along with the button so
    // that a tap on the hidden set cannot open the composer.
    removeTapHandlers("btn_set_1.btn");
    setChildVisible("btn_set_1", false);
    setButtonsEnabled(find("btn_set_1"), false);
    // In the caption's own size: this toolkit's shrinking fit would also grow it to the footer's height.
    setLocalizedText("info", "congratulate_allready_button_txt");
}

// Tickets

void BorrowActivityMailPopup::activateClaimTickets(Node*)
{
    // The footer says at once that the tickets are in. Departure: it takes that back should the claim fail, which
    // it otherwise went on saying for tickets never collected.
    callServer(this, "ClaimUserMessage", {{"user_message_id", std::to_string(messageId)}},
               &BorrowActivityMailPopup::claimTicketsCallback);
    // Runs without waiting for the reply, and in doing so removes the collect button, so a second
    // tap cannot send the claim again meanwhile.
    setFooterLabelNoTickets();
    const auto user = copyModel<UserDataObject>(HudTopLayout::getCachedUserID());
    // The banner needs both the HUD's word and the cached user's own count: with a cap of 50, it
    // appears at 50 tickets but not at 49.
    if (hud().ticketsMaxed() && user && user->tickets >= user->ticketCap)
        showZeroTicketAnimation(user->tickets, user->ticketCap);
}

void BorrowActivityMailPopup::claimTicketsCallback(const GameJSONValue&, bool success, bool)
{
    // Success needs no further step, since the footer was already changed when the claim was sent.
    if (success)
        return;
    // The caption is emptied first, or it would go on saying that the tickets were collected
    // beside the button offering them.
    setText("info", "");
    showCollectButton();
}

// Called for the first build and again after a failed claim, so it restores all that
// setFooterLabelNoTickets took away: visibility, enabled state, label and handler. While
// collectOffered is true, updateCongratulateModules leaves a borrow mail's footer alone.
void BorrowActivityMailPopup::showCollectButton()
{
    collectOffered = true;
    setChildVisible("btn_set_1", true);
    setButtonsEnabled(find("btn_set_1"), true);
    setLocalizedText("btn_set_1.btn", "borrow_message_collect_tickets", Fit::Shrink, TextFlags::UpperCase);
    onTap("btn_set_1.btn", &BorrowActivityMailPopup::activateClaimTickets);
}

// Serves a mail that opens with nothing to collect as well as a claim just sent. Clearing
// collectOffered lets updateCongratulateModules put the congratulated caption here later.
void BorrowActivityMailPopup::setFooterLabelNoTickets()
{
    collectOffered = false;
    // The sets are touched only if the page has placed all three; the handler and caption below
    // are dealt with in either case.
    if (hasPlacedElement("btn_set_1") && hasPlacedElement("btn_set_2") && hasPlacedElement("btn_set_3")) {
        for (const char* set : {"btn_set_1", "btn_set_2", "btn_set_3"}) {
            setChildVisible(set, false);
            setButtonsEnabled(find(set), false);
        }
    }
    removeTapHandlers("btn_set_1.btn");
    // Capitals depend on the language, as with the Turkish dotted i, so the player's locale is
    // passed along.
    setText("info", StringUtil::getUpperString(localized("borrow_message_tickets_collected"), StringUtil::getLocale()));
}

void BorrowActivityMailPopup::showZeroTicketAnimation(int tickets, int cap)
{
    showTicketCapBanner(tickets, cap);
}

// Leaving

void BorrowActivityMailPopup::activateBtnClose(Node*)
{
    // Touches go off first, so that nothing on the page can be tapped while it slides away.
    setTouchEnabled(false);
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideHeaderContainerToBottom);
    // Closes the whole stack of popups and not this one alone, so a popup lying beneath does not
    // come back into view.
    sceneStack().popAllPopup(true, false);
}

void BorrowActivityMailPopup::onBackKey(engine::Event* event)
{
    // Closes only if handleBackKey agrees. The null sender is fine because activateBtnClose does
    // not use its argument.
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

} // namespace velloquin
