/*
 * Runs a garment's page from opening to leaving. onEnter takes the garment id from the scene data
 * and fills header, panel and footer; the mannequin waits until the entrance has ended. Replies
 * about likes and about other players' looks come back to callbacks here. A successful like sets
 * likesChanged_, which is read on leaving, and the looks are stored in relatedLooks_ until visit
 * finds no transition running and turns them into cards.
 */
#include "Layouts/PopupScenes/Shop/ModalItemPopupScene.h"

#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/PopupScenes/Shop/ModalItemPopupData.h"
#include "Layouts/Profiles/ProfileModuleLayout.h"
#include "Layouts/Shop/Details/GarmentLikes.h"
#include "Layouts/Shop/Details/LookSharing.h"
#include "Layouts/Shop/Details/ModalHeaderLayout.h"
#include "Layouts/Shop/Details/ModalItemInfoLayout.h"
#include "Network/Actions/BuyGarment.h"
#include "UI/Widgets/PlacableSprite.h"

namespace velloquin {

using engine::Node;

REGISTER_SCENE(ModalItemPopupScene);

namespace {

// With an event's details underneath, closing the page pops this one popup instead of all of them.
bool isOverEventDetails()
{
    return sceneStack().getPreviousPopupName() == "EventDetailsPopup";
}

} // namespace

ModalItemPopupScene::ModalItemPopupScene() : DetailPopup("modal_item") {}

ModalItemPopupScene::~ModalItemPopupScene() = default;

ModalItemPopupData* ModalItemPopupScene::data() const
{
    return sceneDataAs<ModalItemPopupData>();
}

void ModalItemPopupScene::onEnter()
{
    parseIfEmpty();
    if (!data())
        return;
    garmentId_ = data()->id;
    const GarmentManager::SavedOutfit& outfit = GarmentManager::singleton()->savedOutfit;
    // An inactive outfit counts as none: 0 is written whatever event id it still holds.
    data()->eventId = outfit.active ? outfit.eventId : 0;

    setText("header.txt_title", garmentValue(garmentId_, &GarmentDataManager::getName), Fit::Shrink);
    setUpHeaderButtons();
    setUpTuckControl();
    addInfoPanel();
    setChildVisible("bonus", false);
    if (hasLikeControl()) {
        // Hides the button node alone; the heart and its label are named separately and stay as
        // they are.
        setChildVisible(kLikeButton, false);
        bindLikeControl();
    }
    setUpFooter();
    DetailPopup::onEnter();
}

void ModalItemPopupScene::addInfoPanel()
{
    // On the first entrance avatarHost_ is still null here; setUpAvatar hands the panel its host
    // later. Until addAvatar has dressed the mannequin, the panel stays waiting and its link
    // locked.
    panel_ = createLayout<ModalItemInfoLayout>(garmentId_, data(), avatarHost_.get(), this);
    panel_->setWaitingToBeReady(true);
    panel_->setLinkLocked(true);
    panel_->setChildVisible("alert.alert_bonus", ModalItemInfoLayout::hasBonus(garmentId_));
    addCard(panel_);
}

void ModalItemPopupScene::setUpFooter()
{
    setLocalizedText("footer.btn_action_2", "brand", Fit::Shrink, TextFlags::UpperCase);
    onTap("footer.btn_action_2", &ModalItemPopupScene::activateBrand);
    setLocalizedText(kShareButton, "share", Fit::Shrink, TextFlags::UpperCase);
    onSwallowedTap(kShareButton, &ModalItemPopupScene::activateShare);
    // There is nothing to photograph yet; addAvatar enables sharing once the mannequin is dressed.
    setChildEnabled(kShareButton, false);

    // This page does not ask the clan for advice, whatever its layout offers.
    for (const char* part : {"footer.btn_action_3", "advice_alert"}) {
        if (Node* node = findOptional(part))
            node->setVisible(false);
    }
}

void ModalItemPopupScene::onExit()
{
    hud().garmentsCompletion.clear();
    // Withdraws the requests that downloadGarments made in this page's name.
    GarmentDownloadManager::getInstance()->cancelDownloads(this);
    DetailPopup::onExit();
}

void ModalItemPopupScene::actionSequenceFinished(Node* node, Transition transition)
{
    // The page may have been taken off the stage before its entrance ended; no mannequin is built
    // then.
    if (transition == Transition::In && isRunning())
        setUpAvatar();
    DetailPopup::actionSequenceFinished(node, transition);
}

// Leaving

void ModalItemPopupScene::activateClose(Node* sender)
{
    // A purchase under way blocks both the cross and the back key, which share this method.
    if (BuyGarment::bBuying || !data())
        return;
    // The opener's delegate and the popping below may release the page, yet likesChanged_ is still
    // read at the end. This reference keeps the object alive until the method returns.
    const engine::Ref<ModalItemPopupScene> keepAlive = this;
    // The back key brings no node, so the close button is looked up and the delegate gets the same
    // sender either way.
    if (Node* button = sender ? sender : find("btn_close"); button && data()->closeDelegate) {
        button->setTag(garmentId_);
        data()->closeDelegate(button);
    }

    PushedSceneManager& stack = sceneStack();
    stack.setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideHeaderContainerToBottom);
    if (isOverEventDetails())
        stack.popPopup();
    else if (stack.getPreviousPopupName() == "FashionFixPromoPopup" && data()->fromFashionFixPromo)
        SwitchSceneManager::switchScene(SceneType::Events);
    else
        stack.popAllPopup(true);
    reloadProfileIfLikesChanged();
}

void ModalItemPopupScene::activateBack(Node* sender)
{
    DetailPopup::activateBack(sender);
    if (isOverEventDetails()) {
        sceneStack().setPreviousPopupEnterTransitionFunc({});
        sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideHeaderContainerOutToRight);
    }
    reloadProfileIfLikesChanged();
}

void ModalItemPopupScene::reloadProfileIfLikesChanged()
{
    PushedSceneManager& stack = sceneStack();
    // Without a like that went through, or over a scene other than a profile, nothing is reloaded.
    if (likesChanged_ && stack.currentScene &&
        SwitchSceneManager::getSceneTypeFromName(stack.currentSceneName) == SceneType::Profile)
        stack.currentScene->reloadScene();
}

void ModalItemPopupScene::activateBrand()
{
    if (!BuyGarment::bBuying)
        panel_->activateBtnInfo();
}

// Liking and sharing

void ModalItemPopupScene::bindLikeControl()
{
    // The panel may call this as well, so the check is made here and not just in onEnter.
    if (!hasLikeControl())
        return;
    const bool liked = isGarmentLiked(garmentId_);
    showLiked(liked);
    // Liking and unliking use different handlers, so the former one comes off before the new one
    // is bound. Otherwise a tap after the first like could still send another like.
    removeTapHandlers(kLikeButton);
    onSwallowedTap(kLikeButton, liked ? &ModalItemPopupScene::activateUnlike : &ModalItemPopupScene::activateLike);
}

void ModalItemPopupScene::activateLike()
{
    // The heart does not change yet: likeCallback redraws it when the server has accepted, and a
    // failed request leaves it as it was.
    setGarmentLiked(this, garmentId_, true, {this, &ModalItemPopupScene::likeCallback});
}

void ModalItemPopupScene::activateUnlike()
{
    setGarmentLiked(this, garmentId_, false, {this, &ModalItemPopupScene::likeCallback});
}

void ModalItemPopupScene::likeCallback(const GameJSONValue& reply, bool success, bool)
{
    if (!success)
        return;
    noteLikesChanged();
    // Has to come before bindLikeControl, which asks isGarmentLiked again and would otherwise show
    // the state from before the reply.
    takeGarmentLikes(reply);
    bindLikeControl();
    panel_->showLikeButton();
    // Departure: closed while the like was out (by its cross or back key, or with every popup for a link), the page
    // may still be sliding out when the reply comes. The like counts, but the page asks for no e-mail permission: the
    // ask came up over the screen the player had gone back to. The server asks again with a later like.
    if (!emailPermissionShown_ && sceneStack().isOnStack(this))
        emailPermissionShown_ = askForEmailPermissionIfDue(reply);
}

void ModalItemPopupScene::activateShare()
{
    // The captured reference keeps the page alive until the picture is ready. If the player has
    // left by then, the picture is dropped and no share sheet opens.
    photographLook(avatarHost_, [self = engine::Ref<ModalItemPopupScene>(this)](engine::Image* picture) {
        constexpr float kPauseSeconds = 1;
        if (!self->isRunning())
            return;
        // Sharing is off for a second from here, so that a quick second tap does not open another
        // sheet; enableButtons turns it on again.
        self->setChildEnabled(kShareButton, false);
        self->enableButtonsAfter(kPauseSeconds);
        openShareSheet(picture);
    });
}

// Other players' looks

void ModalItemPopupScene::loadRelatedOutfits()
{
    engine::textureCache().removeUnusedTextures();
    callServer(this, "GetRelatedOutfit", {{"garment_id", garmentId_}}, &ModalItemPopupScene::relatedOutfitsCallback);
}

void ModalItemPopupScene::relatedOutfitsCallback(const GameJSONValue& reply, bool success, bool)
{
    // A card needs its stylist, so without the profiles there are none.
    if (success && reply.HasMember("UserProfiles")) {
        for (const auto& id : reply["UserOutfitData"].elements())
            addRelatedLook(id.GetInt64(), reply["UserProfiles"]);
    }
    // Set on success even when no look could be read; addLookCards then walks an empty list. The
    // tuck control does not depend on the reply, so it is settled after a failure too.
    cardsPending_ = success;
    shouldShowTuckBtn();
}

void ModalItemPopupScene::addRelatedLook(std::int64_t outfitId, const GameJSONValue& profiles)
{
    // The list in the reply holds just outfit ids. An id whose outfit is not among the models is
    // skipped and gets no card.
    const auto look = readModel<UserOutfitDataObject>(outfitId);
    if (!look)
        return;
    const GameJSONValue owner = profiles[look->userId.c_str()];
    const auto lookData = engine::make<ModalProfileSceneData>();
    lookData->outfitId = outfitId;
    lookData->userName = owner["user_name"].GetString();
    lookData->userId = owner["user_id"].GetInt();
    lookData->closetValue = owner["user_closet_value"].GetInt();
    lookData->userPhoto = owner["user_photo"].GetString();
    lookData->userPhotoVersion = owner["user_photo_version"].GetInt();
    relatedLooks_.push_back(lookData);
}

void ModalItemPopupScene::visit(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    // The order of the two conditions matters: while a transition runs the flag is not touched, so
    // the cards wait for a later frame. Once it has ended, the exchange clears the flag and the
    // cards are built a single time per reply, not on every frame.
    if (!transitionAnimating && std::exchange(cardsPending_, false))
        addLookCards();
    DetailPopup::visit(renderer, toWorld);
}

void ModalItemPopupScene::addLookCards()
{
    if (sceneStack().isLookModalHidden())
        return;
    for (ModalProfileSceneData* lookData : relatedLooks_) {
        const auto card = engine::make<ProfileModuleLayout>(lookData->outfitId, "", true);
        card->owningScene = this;
        card->swallow = true;
        card->setLookData(lookData);
        card->parseLayout();
        addCard(card);
    }
}

} // namespace velloquin
