/*
 * Fills the results screen's list, content layout and button bar for one look, starting from
 * initialize, which copies the look out of the model cache. The figure comes by one of two ways, a
 * downloaded picture or an avatar dressed once its garments have arrived, and both end in
 * avatarVisible, run as posted work. The scenery loads apart from the figure and does not hold it
 * up. A reply to a like or unlike copies the look afresh and sets the likes label and the buttons
 * again, so setupButtons has to bear being run repeatedly.
 */
#include "Layouts/Events/Results/FriendsResultLayout.h"

#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacable.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentIcon.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Inbox/CongratulateMessagePopup.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Profiles/ProfileLinks.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Layouts/Shop/Details/LookLikes.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/Pricing.h"
#include "Network/ActionDataManager.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/JsonPlacer.h"
#include "UI/Layout/LayoutHelper.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <set>

namespace velloquin {

using engine::Node;

namespace {

constexpr int kGarmentPriority = 5;
constexpr int kAvatarVisiblePriority = 5;
constexpr int kDressPriority = 10;
constexpr float kTopRating = 5;
constexpr float kTouchMargin = 0.1f;
// Added to the height of the figure's placeholder only, so it ends up this much taller than the
// list beside it.
constexpr float kPictureSlack = 5;

// Chooses between the picture and the dressed avatar. It is read again at each use, so building
// the figure and revealing it must get the same answer.
bool usesRenderedLooks()
{
    return readField(&GameDataObject::isrenderedAvatarAvailable, false);
}

} // namespace

// Stores its arguments and no more; initialize does the work. The three pointers are borrowed. The
// list and the screen placer may be null, but the content layout is used without a check and has
// to outlive this object's use of it.
FriendsResultLayout::FriendsResultLayout(PlacableScrollView* resultsList, PlacableLayout* contentLayout,
                                         JsonPlacer* screenPlacer, std::int64_t outfitId, bool /*friendPageFlag*/,
                                         bool oldTopLook)
    : outfitId_(outfitId), oldTopLook_(oldTopLook), resultsList_(resultsList), contentLayout_(contentLayout),
      screenPlacer_(screenPlacer)
{}

FriendsResultLayout::~FriendsResultLayout()
{
    killCallbacks();
    // Each garment request was made with this object as its owner and a handler on it, so the
    // requests are withdrawn before the object goes.
    GarmentDownloadManager::getInstance()->cancelDownloads(this);
}

void FriendsResultLayout::initialize()
{
    // With no such look in the cache nothing is placed at all. look_ is a copy, so a later change
    // to the model shows here only after it is copied again, as likecallbk does.
    if (const auto look = copyModel<UserOutfitDataObject>(outfitId_))
        look_ = *look;
    else
        return;
    // An old top look offers congratulations at a rating of 5 if none were sent yet, and stops
    // offering once they were. At 4.5 and not congratulated neither branch applies, so a value
    // given earlier through setShowCongratulate stands.
    if (oldTopLook_) {
        if (!showCongratulate_ && look_.lookRating >= kTopRating && !look_.congratulated)
            showCongratulate_ = true;
        else if (look_.congratulated)
            showCongratulate_ = false;
    } else {
        showCongratulate_ = false;
        // Has to come before addAvatar, which keeps the placeholder's vertical position as it
        // finds it and then works out the final heights.
        resize();
    }
    addAvatar();
    createModules();
    setupButtons();
}

/// Without the tab bar, the figure and the list take its room.
void FriendsResultLayout::resize()
{
    Node* tabs = contentLayout_->findOptional("tab_container");
    if (!tabs)
        return;
    // The height is read before the tab bar is taken out, as everything below grows by it.
    const float height = tabs->getContentSize().height;
    tabs->removeFromParent();
    Node* placeholder = contentLayout_->findOptional("container.avatar_placeholder");
    if (!placeholder)
        return;
    // Moved up and stretched by the same amount: with tabs 80 high, a placeholder at 700 and 600
    // tall goes to 780 and 680 tall, so if its position is its top edge, the lower edge stays at
    // 100.
    placeholder->setPositionY(placeholder->getPositionY() + height);
    placeholder->setContentSize({placeholder->getContentSize().width, placeholder->getContentSize().height + height});
    // The list beside the figure takes the same band. Placed by the placeholder's lower edge as though that were its
    // top, it stood wholly below the footer: the page showed an empty column where its sections belong.
    if (resultsList_) {
        const engine::Rect band = placeholder->getBoundingBox();
        placeBox(resultsList_, resultsList_->getBoundingBox().minX(), band.maxY(), resultsList_->getContentSize().width,
                 band.size.height);
    }
    if (Node* seam = contentLayout_->findOptional("container.seam")) {
        const engine::Rect line = seam->getBoundingBox();
        // The seam keeps its left edge and width, hangs from the placeholder's new top and
        // lengthens by the height of the tabs.
        placeBox(seam, line.minX(), placeholder->getBoundingBox().maxY(), line.size.width, line.size.height + height);
    }
}

// The figure

void FriendsResultLayout::addAvatar()
{
    // The footer is enlarged with the screen scale but never reduced: 100 counts as 150 at a scale
    // of 1.5, and still as 100 at 0.8.
    const float footer = contentLayout_->getChildSize("footer").height * std::max(Placer::getMinScale(), 1.0f);
    // Only an old top look still has its tab bar here; for the others resize has already removed
    // it and given its room away.
    const float tabs = oldTopLook_ ? contentLayout_->getChildSize("tab_container").height : 0;
    Node* header = screenPlacer_ ? screenPlacer_->getPlacedInstance("header") : nullptr;
    const float headerHeight = header ? header->getContentSize().height : 0;
    // What the bars leave over: a window 1000 high with a footer of 100, tabs of 80 and a header
    // of 120 gives a list of 700 and a placeholder of 705. A missing header counts as 0.
    const float listHeight = Placer::winHeight - footer - tabs - headerHeight;
    Node* placeholder = contentLayout_->findOptional("container.avatar_placeholder");
    if (placeholder) {
        const float top = placeholder->getPositionY();
        placeholder->setContentSize({placeholder->getContentSize().width, listHeight + kPictureSlack});
        placeholder->setPositionY(top);
    }
    if (resultsList_) {
        resultsList_->setContentSize({resultsList_->getContentSize().width, listHeight});
        resultsList_->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    }
    // Without a placeholder avatarHost_ stays null, which the later steps for figure and scenery
    // check for. The list and the buttons are still built.
    if (!placeholder)
        return;
    avatarHost_ = engine::make<AvatarPlacableLayout>("avatar");
    placeholder->addChild(avatarHost_);
    avatarHost_->parseLayout();
    // The live figure stays hidden until avatarVisible, so that it is not seen before it is
    // dressed.
    if (Node* figure = avatarHost_->getHolder())
        figure->setVisible(false);
    if (usesRenderedLooks())
        downloadAvatarPicture();
    else
        dressAvatar();
    showBackground();
}

// Runs again from onApplicationWillEnterForeground while the picture has not arrived, hence the
// clear before the new request.
void FriendsResultLayout::downloadAvatarPicture()
{
    avatarHost_->getBackground()->removeSpinningWheel();
    avatarHost_->getForeground()->removeSpinningWheel();
    DynamicButton* picture = avatarHost_->getAvatarButton();
    picture->displayFlags = PictureOptions::kHiddenWhileEmpty;
    picture->clear();
    picture->isAvatarImage = true;
    picture->setDefaultImageDownloadFolder("outfit", "default");
    picture->onImageReady = {this, &FriendsResultLayout::avatarPictureLoaded};
    picture->showPicture(look_.avatarUrl);
}

void FriendsResultLayout::avatarPictureLoaded(DynamicButton*)
{
    // Keeps a return to the foreground from asking for the picture again. The reveal itself is
    // posted as work, not done within the image callback.
    didDownloadAvatar_ = true;
    postWork(this, "avatarVisibleWorker", &FriendsResultLayout::avatarVisible, kAvatarVisiblePriority);
}

// Called while the figure is built, and again on a return to the foreground until the background
// has loaded. Only the background sets isBgLoaded_, so a repeat also asks for the foreground
// again, whether or not that had arrived.
void FriendsResultLayout::showBackground()
{
    const auto event = copyModel<EventDataObject>(look_.eventId);
    if (!event || !avatarHost_)
        return;
    if (contentLayout_->getPlacer()) {
        DynamicButton* background = avatarHost_->getBackground();
        background->onImageReady = [this](DynamicButton*) { isBgLoaded_ = true; };
        background->showPicture(event->eventBackgroundImgUrl, event->version);
    }
    // The foreground is optional. Its address and mask are both set before the download is
    // started.
    if (StringUtil::isPresent(event->eventForegroundImgUrl)) {
        DynamicButton* foreground = avatarHost_->getForeground();
        foreground->displayFlags = PictureOptions::kHiddenWhileEmpty;
        foreground->setURLAndVersion(event->eventForegroundImgUrl, event->version);
        foreground->setMaskURL(event->eventForegroundImgMaskUrl);
        foreground->startDownload();
    }
}

void FriendsResultLayout::dressAvatar()
{
    garmentIds_ = look_.garments;
    arrived_ = 0;
    // The download manager tells an owner once for each garment, so a garment that the look names twice is waited
    // for once: counted twice, the figure of such a look waited for good and was never dressed.
    const std::set<std::int32_t> known = knownGarments(garmentIds_);
    // The full count stands before the first request goes out, so that even an answer given during
    // the loop is measured against all of them. Garments 7, 7 and 9, if both ids are known, give
    // 2.
    requested_ = static_cast<int>(known.size());
    // With nothing to wait for, garmentArrived would never be called, so the dressing is posted
    // from here.
    if (known.empty()) {
        postWork(this, "dress_avatar_event_results", &FriendsResultLayout::putOnGarments, kDressPriority);
        return;
    }
    for (const std::int32_t id : known)
        GarmentDownloadManager::getInstance()->createDownloadRequest(id, kGarmentPriority, this,
                                                                     {this, &FriendsResultLayout::garmentArrived});
}

void FriendsResultLayout::garmentArrived(int)
{
    // Counts answers without looking at which garment came. With three requested, the third call
    // posts the dressing, and a further one would not post it again.
    if (++arrived_ == requested_)
        postWork(this, "dress_avatar_event_results", &FriendsResultLayout::putOnGarments, kDressPriority);
}

void FriendsResultLayout::putOnGarments()
{
    AvatarPlacable* holder = avatarHost_ ? avatarHost_->getHolder() : nullptr;
    if (!holder)
        return;
    // The avatar is created first, as getAvatar is asked for it on the next line and the result is
    // used unchecked.
    holder->createAvatar(0, true);
    Avatar* avatar = avatarHost_->getAvatar();
    avatar->wearKnownGarments(garmentIds_);
    avatar->setTuck(look_.isTucked, true);
    postWork(this, "avatarVisibleWorker", &FriendsResultLayout::avatarVisible, kAvatarVisiblePriority);
}

// Where both ways of making the figure meet. With a rendered picture the live avatar is removed,
// since the picture stands in for it; otherwise the holder that addAvatar hid is shown.
void FriendsResultLayout::avatarVisible()
{
    if (!avatarHost_)
        return;
    if (usesRenderedLooks())
        avatarHost_->removeAndCleanupAvatar();
    else if (Node* figure = avatarHost_->getHolder())
        figure->setVisible(true);
    avatarHost_->getForeground()->revealOnNextFrame();
    avatarHost_->getAvatarButton()->revealOnNextFrame();
}

// The list

void FriendsResultLayout::createModules()
{
    if (!resultsList_)
        return;
    resultsList_->nodesPerCell = 1;
    auto* styledBy = PlacableLayout::createAndParseLayout("modal_subheader");
    styledBy->setLocalizedText("txt_title", "borrow_result_styled_by", Fit::Shrink);
    resultsList_->addRow(styledBy);
    addLookInfo();

    auto* borrowed = PlacableLayout::createAndParseLayout("modal_subheader");
    borrowed->setLocalizedText("txt_title", "borrow_result_borrow_item", Fit::Shrink);
    resultsList_->addRow(borrowed);
    addBorrowedItem();

    auto* items = PlacableLayout::createAndParseLayout("modal_subheader");
    items->setLocalizedText("txt_title", "borrow_result_items_in_look", Fit::Shrink);
    resultsList_->addRow(items);
    // The headings and information rows above take a cell each; from here on two garment tiles
    // share one. The setting must change before the first tile is added.
    resultsList_->nodesPerCell = 2;
    tileX_ = tileY_ = 0;
    for (const std::int32_t id : look_.garments)
        addGarmentTile(id);
}

void FriendsResultLayout::addLookInfo()
{
    auto* info = PlacableLayout::createAndParseLayout("modal_look_info_v2");
    resultsList_->addRow(info);
    const std::int64_t ownerId = StringUtil::convert<std::int64_t>(look_.userId);
    if (ProfilePicLayout* picture =
            addProfilePicture(info->findOptional("profile_img"), static_cast<std::int32_t>(ownerId),
                              {this, &FriendsResultLayout::activateShowUserProfile})) {
        // The tag carries the owner's id to activateShowUserProfile, which has only the tapped
        // node to go by.
        if (Node* button = picture->findOptional("btn"))
            button->setTag(static_cast<int>(ownerId));
    }
    const auto owner = copyModel<UserProfileDataObject>(ownerId);
    // If the owner's profile is not cached, the row stays with its picture only. likesLabel_ is
    // then still null, and setLikeLbl does nothing.
    if (!owner)
        return;
    info->setText("txt_name", owner->userName, Fit::Shrink);
    // An id below 1 means no clan, and the empty text then replaces whatever the layout holds.
    const std::string clan =
        look_.borrowedClanId >= 1 ? readField(look_.borrowedClanId, &ClanDataObject::name) : std::string();
    info->setText("txt_clan", clan, Fit::Shrink);
    setUpStars(look_.lookRating, *info);
    likesLabel_ = info->findLabel("txt_likes");
    setLikeLbl();
}

void FriendsResultLayout::addBorrowedItem()
{
    auto* item = PlacableLayout::createAndParseLayout("modal_item_borrow");
    resultsList_->addRow(item);
    const std::int32_t garmentId = look_.borrowedGarmentId;
    // The row is already in the list, so a garment that cannot be read leaves it with the layout's
    // own content.
    const auto garments = readGarments(garmentId);
    if (!garments)
        return;
    item->setText("txt_title", readField(garments->getBrandId(garmentId), &BrandDataObject::name), Fit::Shrink);
    item->setText("txt_subtitle", std::string(garments->getName(garmentId)), Fit::Shrink);
    item->setText("txt_info", Price{garments->getPrice(garmentId), listPrice(garmentId).currency}.tagText(),
                  Fit::Shrink);
    if (Node* frame = item->findOptional("img")) {
        const auto icon = engine::make<GarmentIcon>(garmentId);
        icon->setBox(frame->getContentSize());
        icon->setPosition(frame->getContentSize().center());
        frame->addChild(icon);
    }
}

void FriendsResultLayout::addGarmentTile(std::int32_t garmentId)
{
    // Hair, hair accessories and makeup get no tile, nor does a garment whose type comes back
    // empty. They take up no place in the grid either.
    const std::string kind = garmentValue(garmentId, &GarmentDataManager::getSuperType);
    if (kind.empty() || kind == "hair" || kind == "hair_accessory" || kind == "makeup")
        return;
    auto* tile = createLayout<GarmentIconLayout>(garmentId);
    tile->setChildSwallowsTouches("btn", true);
    for (const char* name : {"btn_buy", "btn_link"}) {
        if (auto* button = tile->findOptional<PlacableButton>(name)) {
            button->isExtraTouchBoundsEnabled(true, kTouchMargin);
            button->setDoesSwallowTouch(true);
        }
    }
    const engine::Size size = tile->getContentSize();
    // Tiles run left to right and wrap when the next would pass the edge. In a list 300 wide,
    // tiles of 140 stand at 0 and 140, and the third starts a new row, lower by its own height.
    // Two of 150 fit exactly, as only more than the width wraps.
    if (tileX_ + size.width > resultsList_->getContentSize().width) {
        tileX_ = 0;
        tileY_ -= size.height;
    }
    tile->setPosition({tileX_, tileY_});
    resultsList_->addData(tile);
    tileX_ += size.width;
}

void FriendsResultLayout::setUpStars(float rating, PlacableLayout& layout)
{
    // No rating yet is shown as a look still being voted on, in place of stars. Rated looks use
    // txt_stars_top, so txt_stars is hidden either way.
    if (rating <= 0) {
        layout.setChildVisible("txt_stars", false);
        layout.setChildVisible("txt_stars_top", false);
        layout.setLocalizedText("txt_stars_none", "activity_look_in_voting", Fit::Shrink);
        return;
    }
    layout.setChildVisible("txt_stars_none", false);
    layout.setChildVisible("txt_stars", false);
    layout.setText("txt_stars_top", StringUtil::getStarStringForRating(rating), Fit::Shrink);
}

void FriendsResultLayout::setLikeLbl()
{
    if (!likesLabel_)
        return;
    const std::string text = std::to_string(look_.likes) + " " + localized("likes");
    // The label is touched only when its text differs, so a repeat with the same count costs no
    // new layout of the string.
    if (likesLabel_->getText() != text)
        likesLabel_->setLabelString(text);
}

// Buttons

void FriendsResultLayout::setupButtons()
{
    // One set stays in use and the other two are hidden and disabled; btn_set_3 is never the one
    // in use here.
    const char* inUse = showCongratulate_ ? "btn_set_2" : "btn_set_1";
    for (const char* set : {"btn_set_1", "btn_set_2", "btn_set_3"}) {
        if (std::string_view(set) != inUse)
            contentLayout_->setVisibleAndEnabled(set, false);
    }
    contentLayout_->setChildVisible(inUse, true);
    const char* likePath = showCongratulate_ ? "btn_set_2.btn_2" : "btn_set_1.btn";
    if (auto* like = contentLayout_->findOptional<PlacableButton>(likePath)) {
        // This runs again after each successful reply. Without removing the earlier handler, a
        // button that changed from like to unlike could answer a tap with both.
        contentLayout_->removeTapHandlers(likePath);
        // The active state, pinned so that a touch does not undo it. The bar's buttons have no toggled images, so a
        // toggled button would show nothing at all.
        if (!isLookLiked(outfitId_)) {
            like->pinActiveState(false);
            contentLayout_->setLocalizedText(likePath, "like", Fit::Shrink, TextFlags::UpperCase);
            contentLayout_->onSwallowedTap(likePath, {this, &FriendsResultLayout::activateLikeButton});
        } else {
            like->pinActiveState(true);
            contentLayout_->setLocalizedText(likePath, "liked", Fit::Shrink, TextFlags::UpperCase);
            contentLayout_->onSwallowedTap(likePath, {this, &FriendsResultLayout::activateUnlikeButton});
        }
    }
    if (showCongratulate_) {
        contentLayout_->setLocalizedText("btn_set_2.btn_1", "borrow_result_congratulate", Fit::Shrink,
                                         TextFlags::UpperCase);
        contentLayout_->onSwallowedTap("btn_set_2.btn_1", {this, &FriendsResultLayout::activateBtnCongratulate});
        if (auto* button = contentLayout_->findOptional<PlacableButton>("btn_set_2.btn_1"))
            button->setDisabledSpinningWheel();
    }
}

// Only sends the request. The button and the count change when likecallbk gets the reply, not at
// the tap.
void FriendsResultLayout::activateLikeButton(Node*)
{
    callServer(this, "LikeOutfit", {{"outfit_id", outfitId_}}, &FriendsResultLayout::likecallbk);
}

void FriendsResultLayout::activateUnlikeButton(Node*)
{
    callServer(this, "UnLikeOutfit", {{"outfit_id", outfitId_}}, &FriendsResultLayout::likecallbk);
}

void FriendsResultLayout::likecallbk(const GameJSONValue& data, bool success, bool)
{
    if (!success || !data.HasMember("UserLikes"))
        return;
    // The reply is taken into the models first and the look copied after; the other way round, the
    // label would show the old count. A failed reply, or one without UserLikes, changes nothing.
    takeLookLikes(data, outfitId_);
    if (const auto look = copyModel<UserOutfitDataObject>(outfitId_))
        look_ = *look;
    setLikeLbl();
    setupButtons();
}

void FriendsResultLayout::activateBtnCongratulate(Node*)
{
    // Disabled until popupRegainedFocus, so that a second tap cannot open a second popup.
    contentLayout_->setChildEnabled("btn_set_2.btn_1", false);
    const auto data = engine::make<CongratulateMessagePopupSceneData>();
    data->outfitId = outfitId_;
    data->title = localized("activity_inbox_congratulate_borrower_title");
    data->setupButtonByIndex(1, localized("activity_inbox_congratulate_send_message"),
                             {this, &FriendsResultLayout::activateSendCongratulateMessage});
    sceneStack().pushPopup("CongratulateMessagePopup", "generic", data);
}

void FriendsResultLayout::activateSendCongratulateMessage(Node*)
{
    // The popup's button calls back here, and the message is sent by the popup on top of the
    // stack, provided it is the composer.
    if (auto* composer = sceneStack().currentPopupAs<CongratulateMessagePopup>())
        composer->sendCongratulateMessage();
}

void FriendsResultLayout::popupRegainedFocus()
{
    // Undoes the disabling in activateBtnCongratulate, but only while the set with that button is
    // in use.
    if (showCongratulate_)
        contentLayout_->setChildEnabled("btn_set_2.btn_1", true);
}

void FriendsResultLayout::onApplicationWillEnterForeground()
{
    // Asks again for a picture that has not arrived. A figure dressed from garments is not
    // restarted here; the background below is retried in both cases.
    if (!didDownloadAvatar_ && usesRenderedLooks() && avatarHost_)
        downloadAvatarPicture();
    if (!isBgLoaded_)
        showBackground();
}

void FriendsResultLayout::activateShowUserProfile(Node* sender)
{
    // The user id is the tag set in addLookInfo, or 0 without a sender. If no profile is found for
    // it, no popup opens.
    const std::int32_t userId = sender ? sender->getTag() : 0;
    if (!readModel<UserProfileDataObject>(userId))
        return;
    const auto data = engine::make<ModalProfileSceneData>();
    data->userId = userId;
    sceneStack().pushPopup(getModalProfilePopupName(), getModalProfilePopupLayoutName(), data, kReplacePrevious);
}

} // namespace velloquin
