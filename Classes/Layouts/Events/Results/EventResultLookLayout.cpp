/*
 * Fills the card of one look from the cached look and its owner's profile, and keeps its like
 * button in step with the server. Parsing the layout leads into initialize, which sets the texts
 * and the picture and ends in showLikes. A tap on the like button sends a request, and the reply
 * arrives in likecallbk, which swaps the button between liking and unliking. The tap handlers look
 * the models up again by outfitId_ or by a button's tag, so they work with what the cache holds at
 * that moment.
 */
#include "Layouts/Events/Results/EventResultLookLayout.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Profiles/ProfileLinks.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Layouts/Shop/Details/LookLikes.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

EventResultLookLayout::EventResultLookLayout(std::int64_t outfitId) : outfitId_(outfitId)
{
    layoutName = "event_results_look";
}

void EventResultLookLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    // Has to follow the base parse: initialize calls parseIfEmpty, which would lead back here if
    // the layout were still empty.
    initialize(outfitId_);
}

void EventResultLookLayout::initialize(std::int64_t outfitId)
{
    outfitId_ = outfitId;
    parseIfEmpty();
    // If the look is not cached, the card keeps what the layout itself placed, and no handlers are
    // attached.
    const auto look = copyModel<UserOutfitDataObject>(outfitId_);
    if (!look)
        return;
    const std::int32_t ownerId = StringUtil::convert<std::int32_t>(look->userId);
    setText("txt_title", readField(ownerId, &UserProfileDataObject::userName, std::string("null")), Fit::Shrink);
    if (ProfilePicLayout* picture = addProfilePicture(findOptional("profile_img"), ownerId,
                                                      {this, &EventResultLookLayout::activateShowUserProfile})) {
        // activateShowUserProfile is given only the tapped node, so the owner's id travels in its
        // tag.
        if (Node* button = picture->findOptional("btn"))
            button->setTag(ownerId);
    }

    if (auto* picture = findOptional<DynamicButton>("avatar_placeholder")) {
        picture->displayFlags = PictureOptions::kHiddenWhileEmpty;
        picture->clear();
        picture->setDefaultImageDownloadFolder("outfit", "default");
        // Set before showPicture, so that the handler is in place however soon the image is ready.
        // The picture is hidden while empty, and pictureLoaded is what reveals it.
        picture->onImageReady = {this, &EventResultLookLayout::pictureLoaded};
        picture->showPicture(look->shareAvatarUrl, DynamicButton::kNoVersion);
        // Where the layout has a button of its own over the look, the picture gives up its touches
        // so that the button alone opens the popup.
        if (hasPlacedElement("btn_avatar")) {
            picture->setEnabled(false);
            onSwallowedTap("btn_avatar", &EventResultLookLayout::activateShowModalLook);
        }
    }
    setText("txt_stars", StringUtil::getStarStringForRating(look->lookRating), Fit::Shrink);
    showLikes(isLookLiked(outfitId_), look->likes);
}

void EventResultLookLayout::pictureLoaded(DynamicButton* picture)
{
    picture->revealOnNextFrame();
}

void EventResultLookLayout::showLikes(bool liked, std::int32_t likes)
{
    const std::string glyph = HudTopLayout::getFontSymbol(liked ? "heart" : "heart_outline");
    setText("txt_likes", StringUtil::format("%s %s %s", glyph, std::to_string(likes), localized("likes")), Fit::Shrink);
    // The old handler must go before the new one is added, or one tap could send both a like and
    // an unlike.
    removeTapHandlers("btn_like");
    setChildToggled("btn_like", liked);
    if (liked) {
        setText("btn_like", "Liked", Fit::Shrink);
        onSwallowedTap("btn_like", &EventResultLookLayout::activateUnlikeButton);
    } else {
        setText("btn_like", "Like", Fit::Shrink);
        onSwallowedTap("btn_like", &EventResultLookLayout::activateLikeButton);
    }
}

void EventResultLookLayout::activateShowModalLook(Node*)
{
    const auto data = engine::make<ModalProfileSceneData>();
    data->outfitId = outfitId_;
    const auto look = copyModel<UserOutfitDataObject>(outfitId_);
    const std::int32_t ownerId = look ? StringUtil::convert<std::int32_t>(look->userId) : 0;
    // Without a cached look the owner id is 0. When no owner is found, the popup is given the
    // outfit id alone.
    if (const auto owner = copyModel<UserProfileDataObject>(ownerId)) {
        data->eventId = look->eventId;
        data->userId = ownerId;
        data->styleStars = owner->userStyleStars;
        data->userName = owner->userName;
        data->closetValue = owner->userClosetValue;
        data->userPhoto = owner->userPhoto;
    }
    sceneStack().pushPopup("ModalLookPopupScene", "modal_look", data, {.hidePrevious = true});
}

/// The owner is named by the tag of the picture's button.
void EventResultLookLayout::activateShowUserProfile(Node* node)
{
    const std::int32_t userId = node ? node->getTag() : 0;
    // A tag that names no cached profile opens nothing.
    if (!readModel<UserProfileDataObject>(userId))
        return;
    const auto data = engine::make<ModalProfileSceneData>();
    data->userId = userId;
    // Set before the push, while the popup that is about to be covered is still the current one.
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
    sceneStack().pushPopup(getModalProfilePopupName(), getModalProfilePopupLayoutName(), data, {.hidePrevious = true});
}

void EventResultLookLayout::activateLikeButton(Node*)
{
    callServer(this, "LikeOutfit", {{"outfit_id", outfitId_}}, &EventResultLookLayout::likecallbk);
}

void EventResultLookLayout::activateUnlikeButton(Node*)
{
    callServer(this, "UnLikeOutfit", {{"outfit_id", outfitId_}}, &EventResultLookLayout::likecallbk);
}

void EventResultLookLayout::likecallbk(const GameJSONValue& reply, bool success, bool)
{
    // After a refusal the button keeps its state and its handler, so the same tap can be tried
    // again.
    if (!success)
        return;
    // A reply that carries the liked set updates it and answers for this look. Otherwise the set
    // already held decides.
    const bool liked = reply.HasMember("UserLikes") ? takeLookLikes(reply, outfitId_) : isLookLiked(outfitId_);
    removeTapHandlers("btn_like");
    setChildToggled("btn_like", liked);
    setLocalizedText("btn_like", liked ? "liked" : "like", Fit::Shrink);
    if (liked)
        onSwallowedTap("btn_like", &EventResultLookLayout::activateUnlikeButton);
    else
        onSwallowedTap("btn_like", &EventResultLookLayout::activateLikeButton);
    if (const auto look = copyModel<UserOutfitDataObject>(outfitId_)) {
        const std::string glyph = HudTopLayout::getFontSymbol(liked ? "heart" : "heart_outline");
        setText("txt_likes", StringUtil::format("%s %s %s", glyph, std::to_string(look->likes), localized("likes")),
                Fit::Shrink);
    }
}

} // namespace velloquin
