#include "Layouts/Chat/ChatLookLayout.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/Chat/ChatRowPictures.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Layouts/Shop/Details/LookLikes.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/RatingLayout.h"
#include "UI/Widgets/SpinningWheelLayout.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace velloquin {

namespace {

constexpr const char* kInitializingLook = "initializing_look";

} // namespace

ChatLookLayout::ChatLookLayout(const std::string& layout, long owner, long long look, bool byMe)
    : PlacableLayout(layout), lookOwnerUserId(static_cast<std::int32_t>(owner)), lookId(look), sharedByMe(byMe)
{}

// Building

void ChatLookLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    contentLayout = this;
    if (!isDisplayOnly()) {
        if (engine::Node* content = findOptional("content")) {
            auto* inner = engine::create<PlacableLayout>("chat_look");
            inner->stretchToScreen = false;
            inner->parseLayout();
            content->addChild(inner);
            contentLayout = inner;
        }
    }
    if (auto* container = contentLayout->findOptional<PlacableContainer>("avatar_container"))
        container->clipToScreenRect = true;
    picture = contentLayout->findOptional<DynamicButton>("avatar_placeholder");
    loadingImage = chat_rows::addLoadingImage(picture.get());
    if (picture)
        picture->setDoesSwallowTouch(true);
}

void ChatLookLayout::onEnter()
{
    // The row is built the first time only. A row that the chat keeps for reuse enters again and again, and the
    // engine's own entry still runs each time, or its buttons and pictures would stay paused.
    if (!enteredOnce) {
        enteredOnce = true;
        parseIfEmpty();
    }
    PlacableLayout::onEnter();
}

void ChatLookLayout::onExit()
{
    PlacableLayout::onExit();
    killCallbacks();
    unscheduleAllCallbacks();
    // The tap's reply, if one was on its way, no longer comes to the row.
    givePictureBack();
}

// Filling

void ChatLookLayout::setImage(const std::string& url, const std::string& event, const std::string& owner,
                              bool resultShare)
{
    setVisible(false);
    imageUrl = url;
    ownerName = owner;
    eventName = event;
    isResultShare = resultShare;
    if (isLookCached()) {
        initializeLayout();
    } else {
        checkForAction();
    }
}

void ChatLookLayout::resetData(long owner, long long look)
{
    lookOwnerUserId = static_cast<std::int32_t>(owner);
    lookId = look;
    lookFetches = 0;
    setVisible(false);
}

bool ChatLookLayout::isLookCached() const
{
    return static_cast<bool>(readModel<UserOutfitDataObject>(lookId));
}

void ChatLookLayout::checkForAction(float)
{
    unscheduleAllCallbacks();
    // Replies that keep leaving the look out of the cache are not asked again without end.
    if (lookFetches >= kMaxLookFetches)
        return;
    ++lookFetches;
    callServer(this, "GetOutfitUrl", {{"outfit_id", lookId}}, &ChatLookLayout::getOutfitsDataCallback);
}

void ChatLookLayout::getOutfitsDataCallback(const GameJSONValue&, bool success, bool handled)
{
    // A server notice has answered for the look: asking again would only show the notice again.
    if (!success && handled)
        return;
    postWork(this, kInitializingLook, &ChatLookLayout::initializeLayout);
}

void ChatLookLayout::initializeLayout()
{
    float rating = 0;
    {
        const auto look = readModel<UserOutfitDataObject>(lookId);
        if (!look) {
            checkForAction();
            return;
        }
        rating = look->lookRating;
    }
    setVisible(true);
    // A row built again, for its own look or for another, takes no tap of before as still waiting.
    givePictureBack();
    if (!contentLayout)
        return;
    PlacableLayout& content = *contentLayout;

    chat_rows::startPictureDownload(picture.get(), imageUrl, {.avatarPicture = true, .fill = true, .noMargin = true},
                                    {this, &ChatLookLayout::avatarImageLoaded});

    content.setText("txt_event_title", eventName, Fit::Shrink);
    content.setText("txt_name", ownerName, Fit::Shrink);
    if (content.findOptional<PlacableLabel>("txt_style")) {
        if (isResultShare) {
            content.find<PlacableLabel>("txt_style")->setText(rating, Fit::Shrink);
        }
        content.setChildVisible("txt_style", isResultShare);
    }
    if (content.hasPlacedElement("icn_style"))
        content.setChildVisible("icn_style", isResultShare);
    if (content.hasPlacedElement("txt_rating_empty"))
        content.setChildVisible("txt_rating_empty", false);
    showLikes();
    showRating(rating);

    if (content.hasPlacedElement("btn_like")) {
        if (isDisplayOnly()) {
            content.setChildVisible("btn_like", false);
        } else {
            content.setChildVisible("btn_like", true);
            content.onSwallowedTap("btn_like", {this, &ChatLookLayout::activateBtnLike});
            // A row that left the stage with its like on the way lost the reply, which alone gives the heart back; the
            // chat keeps such a row for a later look, whose heart would stay dead, shown liked.
            showLikeState(isLookLiked(lookId));
        }
    }
    if (auto* button = content.findOptional<PlacableButton>("btn")) {
        if (isDisplayOnly()) {
            button->setEnabled(false, false, true);
        } else {
            button->setVisible(true);
            content.onSwallowedTap("btn", {this, &ChatLookLayout::activateLook});
        }
    }
}

void ChatLookLayout::showLikes()
{
    if (contentLayout && contentLayout->findOptional<PlacableLabel>("txt_likes"))
        contentLayout->setText("txt_likes", lookLikesText(lookId), Fit::Shrink);
}

void ChatLookLayout::showRating(float rating)
{
    engine::Node* holder = contentLayout->findOptional("rating");
    if (!holder)
        return;
    holder->removeAllChildren();
    holder->setVisible(true);
    if (rating == 0) {
        holder->setVisible(false);
        return;
    }
    auto* stars = createLayout<RatingLayout>();
    stars->setAnchorPoint({0, 0});
    const engine::Size box = holder->getContentSize();
    const engine::Size size = stars->getContentSize();
    if (size.width > 0 && size.height > 0)
        stars->setScale(std::min(box.width / size.width, box.height / size.height));
    stars->setStars(rating, false, 0.5f);
    holder->addChild(stars);
}

void ChatLookLayout::avatarImageLoaded(DynamicButton* button)
{
    if (loadingImage)
        loadingImage->setVisible(false);
    if (!button)
        return;
    button->revealOnNextFrame();
    if (isDisplayOnly()) {
        button->setEnabled(false);
    } else {
        button->setActivateHandler({this, &ChatLookLayout::activateLook});
    }
    button->setDoesSwallowTouch(true);
}

// Taps

void ChatLookLayout::activateLook(engine::Node*)
{
    if (isLookCached()) {
        sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
        openLookModal();
        return;
    }
    if (picture)
        picture->setEnabled(false);
    tapOut = true;
    droppedTap.listen(this, [this](const std::string& action) {
        if (action == "GetOutfitUrl")
            givePictureBack();
    });
    callServer(this, "GetOutfitUrl", {{"outfit_id", lookId}}, &ChatLookLayout::getOutfitUrlCB);
}

void ChatLookLayout::getOutfitUrlCB(const GameJSONValue&, bool success, bool)
{
    // Departure: a chat in a popup may be closed while the look is asked for (by its cross, or with every popup for a
    // link), and the reply may come as it slides out. It then opens nothing: the look came up over the screen that the
    // player had gone to.
    const PopupScene* chat = PushedSceneManager::getParentPopup(this);
    const bool chatClosed = chat && !sceneStack().isOnStack(chat);
    if (success && !chatClosed)
        openLookModal();
    givePictureBack();
}

// Not only on the tap's reply, as the row's own steps have it. A reply that never comes, because the request layer
// gave up on the call (as the return from the background does with the calls still on their way) or because the row
// left the stage or was built again meanwhile, would otherwise leave the picture untouchable for good.
void ChatLookLayout::givePictureBack()
{
    if (!std::exchange(tapOut, false))
        return;
    droppedTap.stop();
    if (picture)
        picture->setEnabled(true);
}

void ChatLookLayout::openLookModal()
{
    auto data = engine::make<ModalProfileSceneData>();
    data->outfitId = lookId;
    std::int32_t owner = 0;
    if (const auto look = readModel<UserOutfitDataObject>(lookId))
        owner = static_cast<std::int32_t>(std::atol(look->userId.c_str()));
    if (owner != 0) {
        if (const auto profile = readModel<UserProfileDataObject>(owner)) {
            data->userId = owner;
            data->userName = profile->userName;
            data->userPhoto = profile->userPhoto;
            data->closetValue = profile->userClosetValue;
            data->styleStars = static_cast<float>(profile->userStyleRating);
            data->fromChat = true;
        }
    }
    sceneStack().pushPopup("ModalLookPopupScene", "modal_look", data,
                           {.removePrevious = false,
                            .hidePrevious = false,
                            .animate = true,
                            .source = NavigationSource::ChatLookToModalLook,
                            .enterTransition = &PushedSceneBase::transitionSlideHeaderContainerInFromRight});
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideHeaderContainerOutToRight);
}

void ChatLookLayout::activateBtnLike(engine::Node*)
{
    auto* like = contentLayout ? contentLayout->findOptional<PlacableButton>("btn_like") : nullptr;
    if (like) {
        like->setEnabled(false, false, false);
        like->setToggled(true);
    }
    toggleLookLike(this, lookId, {this, &ChatLookLayout::getSubmitLikeDataCallbk});
}

void ChatLookLayout::getSubmitLikeDataCallbk(const GameJSONValue& data, bool success, bool)
{
    // A refused like leaves the heart as it was before the tap, and touchable again.
    const bool liked = success ? takeLookLikes(data, lookId) : isLookLiked(lookId);
    showLikeState(liked);
    if (success && getPlacer())
        showLikes();
}

void ChatLookLayout::showLikeState(bool liked)
{
    auto* like = contentLayout ? contentLayout->findOptional<PlacableButton>("btn_like") : nullptr;
    if (!like)
        return;
    like->setEnabled(true, false, false);
    like->setToggled(liked);
}

void ChatLookLayout::setProfilePicAndClosetLevel(const std::string& photoUrl, int photoVersion, int closetLevel)
{
    if (!contentLayout)
        return;
    engine::Node* slot = contentLayout->findOptional("profile_img");
    if (!slot)
        return;
    slot->removeAllChildren();
    auto* owner = createLayout<ProfilePicLayout>(photoUrl, photoVersion, closetLevel, slot,
                                                 ProfilePicLayout::LevelSize::Big, "profile_pic");
    owner->setButtonHandler({this, &ChatLookLayout::showUserProfile}, true);
    slot->addChild(owner);
}

void ChatLookLayout::showUserProfile(engine::Node*)
{
    if (lookOwnerUserId != 0 && !isDisplayOnly())
        chat_rows::openProfile(lookOwnerUserId);
}

} // namespace velloquin
