/*
 * Fills a look's panel from the models each time it enters the scene, and handles its taps. A like
 * goes out through toggleLookLike with the button locked; the reply unlocks it, renews the count
 * and tells the host. Sharing photographs the avatar of the host, which may be null. outfitId_ is
 * taken from data_ in onEnter, and the likes, the rating and the upload all rely on it.
 */
#include "Layouts/Shop/Details/ModalInfoLayout.h"

#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/PopupScenes/Shop/DetailPopup.h"
#include "Layouts/Profiles/ProfileLinks.h"
#include "Layouts/Shop/Details/LookLikes.h"
#include "Layouts/Shop/Details/LookSharing.h"
#include "Network/NetworkManager.h"
#include "Network/WorkQueue.h"
#include "Platform/DeviceInfo.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/RatingLayout.h"

namespace velloquin {

using engine::Node;

ModalInfoLayout::ModalInfoLayout(ModalProfileSceneData* data, DetailPopup* host)
    : PlacableLayout("modal_look_info"), data_(data), host_(host)
{}

ModalInfoLayout::~ModalInfoLayout()
{
    // A reply that is still out would otherwise call into a deleted panel.
    NetworkManager::GetInstance()->cancelCallBacks(this);
}

void ModalInfoLayout::onEnter()
{
    parseIfEmpty();
    outfitId_ = data_->outfitId;
    if (const bool hasGameData = static_cast<bool>(readModel<GameDataObject>()); hasGameData) {
        showStylist(readField(&GameDataObject::socialFeaturesEnabled));
        updateLikeText();
        // The button's active state says whether the look is liked, so a tap must not reset it;
        // showLiked sets it instead.
        if (auto* like = dynamic_cast<PlacableButton*>(onSwallowedTap("btn_like", &ModalInfoLayout::activateLike)))
            like->returnToNormalAfterTap = false;
        setStarRating(readField(outfitId_, &UserOutfitDataObject::lookRating));
        setVisibleAndEnabled("btn_facebook", false);
        setLocalizedText("btn_share", "share", Fit::Shrink, TextFlags::UpperCase);
        onSwallowedTap("btn_share", &ModalInfoLayout::activateBtnShareAndroid);
    }
    PlacableLayout::onEnter();
}

void ModalInfoLayout::showStylist(bool socialFeaturesEnabled)
{
    const bool named = data_->showOwner;
    // Entering again builds the picture again.
    if (Node* holder = findOptional("profile_img"))
        holder->removeAllChildren();
    const auto profile = copyModel<UserProfileDataObject>(data_->userId);
    // The clan needs all three: a stylist who may be named, social features switched on and a
    // profile to read.
    if (named && socialFeaturesEnabled && profile)
        setText("txt_clan", profile->clanProfileName, Fit::Shrink);
    else
        setChildVisible("txt_clan", false);

    setChildVisible("txt_name", named);
    setChildVisible("txt_title", named);
    setVisibleAndEnabled("btn_profile", named);
    // An unnamed stylist gets a picture without a tap handler, and none of the name and profile
    // set-up below.
    if (!named)
        return addAnonymousPicture(find("profile_img"), data_->userId);

    setText("txt_name", data_->userName, Fit::Shrink);
    setLocalizedText("btn_profile", "profile", Fit::Shrink, TextFlags::UpperCase);
    onSwallowedTap("btn_profile", &ModalInfoLayout::activateProfile);
    addProfilePicture(find("profile_img"), data_->userId, {this, &ModalInfoLayout::activateProfile});
}

void ModalInfoLayout::setStarRating(float rating)
{
    // The look's page shows the rating under its figure, so its panel has no stars.
    Node* holder = findOptional("rating");
    // Zero counts as no rating: 0 shows txt_no_rating, 3.5 the stars.
    const bool isRated = holder && rating > 0;
    setChildVisible("txt_no_rating", !isRated);
    setChildVisible("rating", isRated);
    if (!isRated)
        return;
    RatingLayout::addStill(*holder, rating, DeviceInfo::isDevicePhone() ? 1.0f : 0.6f);
}

void ModalInfoLayout::updateLikeText()
{
    setText("txt_likes", lookLikesText(outfitId_), Fit::Shrink);
    showLiked(isLookLiked(outfitId_));
}

void ModalInfoLayout::showLiked(bool liked)
{
    PlacableButton* button = findButton("btn_like");
    if (!button)
        return;
    button->pinActiveState(liked);
}

void ModalInfoLayout::activateLike(Node*)
{
    if (PlacableButton* button = findButton("btn_like")) {
        // Locked until the reply, because the stored likes change only then and a second tap would
        // send the same call again.
        button->setIsTouchEnabled(false);
        button->showActiveState();
    }
    toggleLookLike(this, outfitId_, {this, &ModalInfoLayout::getSubmitLikeDataCallbk});
}

void ModalInfoLayout::getSubmitLikeDataCallbk(const GameJSONValue& reply, bool success, bool)
{
    if (PlacableButton* button = findButton("btn_like"))
        button->setIsTouchEnabled(true);
    // The tap has already shown the button as active, so a failure puts back what the stored likes
    // say.
    if (!success)
        return showLiked(isLookLiked(outfitId_));

    // Stores the new likes first, as the text and the button below are drawn from them.
    const bool liked = takeLookLikes(reply, outfitId_);
    updateLikeText();
    showLiked(liked);
    // Comes last, so that the host finds the likes already renewed.
    likesChangedDelegate();
}

void ModalInfoLayout::activateProfile(Node* sender)
{
    // The popup gets a copy, so a change to its data object leaves this panel's own alone.
    slideToProfilePopup(engine::make<ModalProfileSceneData>(*data_), sender);
}

AvatarPlacableLayout* ModalInfoLayout::avatarHost() const
{
    return host_ ? host_->getAvatarHost() : nullptr;
}

void ModalInfoLayout::activateBtnShareAndroid(Node*)
{
    shareLookInSheet(avatarHost());
}

void ModalInfoLayout::activateBtnShare(Node*)
{
    shareLookInPopover(avatarHost());
}

void ModalInfoLayout::activateBtnCamera(Node*)
{
    saveLookToPhotos(avatarHost());
}

void ModalInfoLayout::activateBtnShareAndroidConfirmation(Node*)
{
    confirmSharingLook({this, &ModalInfoLayout::activateBtnShareAndroid}, {this, &ModalInfoLayout::closeAllPopups});
}

void ModalInfoLayout::closeAllPopups(Node*)
{
    closeTopPopup();
}

void ModalInfoLayout::activatePin(Node*)
{
    constexpr int kPriority = 5;
    if (!avatarHost())
        return;
    // Stays off until enablePinButton, which is posted once the upload has ended.
    setChildEnabled("btn_facebook", false);
    postWork(this, "pinterest_worker", &ModalInfoLayout::pinterestWorker, kPriority);
}

void ModalInfoLayout::pinterestWorker()
{
    // The picture comes in a later frame, so the Ref keeps the panel alive until the callback has
    // it.
    photographLook(avatarHost(), [self = engine::Ref<ModalInfoLayout>(this)](engine::Image* picture) {
        ModalInfoLayout* panel = self;
        // The upload may end on a transfer's thread.
        NetworkManager::GetInstance()->createFacebookRequest(panel->outfitId_, picture, panel, [panel] {
            postWork(panel, "enable_pin_button", &ModalInfoLayout::enablePinButton);
        });
    });
}

void ModalInfoLayout::enablePinButton()
{
    setChildEnabled("btn_facebook", true);
}

} // namespace velloquin
