/*
 * Shows one look as a popup whose parts arrive in stages. parseLayout builds the list's cards,
 * onEnter fills in the header, the stylist and the like and share controls, and the figure waits
 * for the entry transition to end. actionSequenceFinished then creates the avatar host, puts up
 * the scenery and posts addAvatar, which either loads the server's picture or dresses a live
 * avatar. Both ways fill garmentIds_ and in the end set lookReady_, which sharing waits for. The
 * garment tiles come last, from visit, once no transition is running.
 */
#include "Layouts/PopupScenes/Shop/ModalLookPopupScene.h"

#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacable.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Profiles/ProfileLinks.h"
#include "Layouts/Shop/Details/LookChatShare.h"
#include "Layouts/Shop/Details/LookLikes.h"
#include "Layouts/Shop/Details/LookSharing.h"
#include "Layouts/Shop/Details/ModalHeaderLayout.h"
#include "Layouts/Shop/Details/ModalInfoLayout.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Network/WorkQueue.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/RatingLayout.h"
#include "UI/Widgets/SpinningWheelLayout.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

REGISTER_SCENE(ModalLookPopupScene);

namespace {

// With no value in the game data the answer is false, and the look is dressed on a live avatar.
bool usesRenderedLooks()
{
    return readField(&GameDataObject::isrenderedAvatarAvailable, false);
}

// Used for the figure and for the foreground, so that neither shows before the other is there.
// revealOnNextFrame brings them back, from renderedAvatarLoaded or dressLiveAvatar.
void hideUntilFigureIsReady(DynamicButton& picture)
{
    picture.displayFlags = PictureOptions::kHiddenWhileEmpty;
    picture.setVisible(false);
}

} // namespace

ModalLookPopupScene::ModalLookPopupScene() : DetailPopup("modal_look") {}

ModalLookPopupScene::~ModalLookPopupScene() = default;

ModalProfileSceneData* ModalLookPopupScene::data() const
{
    return sceneDataAs<ModalProfileSceneData>();
}

// The base's list comes first; a layout for which the base finds none can supply one named
// "related". The result is null if neither is there.
PlacableScrollView* ModalLookPopupScene::getScrollView()
{
    PlacableScrollView* list = DetailPopup::getScrollView();
    return list ? list : findOptional<PlacableScrollView>("related");
}

void ModalLookPopupScene::parseLayout()
{
    DetailPopup::parseLayout();
    // Without scene data there are no cards, panel_ stays null and outfitId_ stays 0. onEnter
    // tests the data again before it uses them, and addAvatar stops at the id 0.
    if (!data())
        return;
    outfitId_ = data()->outfitId;
    panel_ = createLayout<ModalInfoLayout>(data(), this);
    // The panel can change the like as well, and this keeps the page's own control and count in
    // step with it. The other direction is likeCallback, which tells the panel.
    panel_->likesChangedDelegate = [this] { showLikes(isLookLiked(outfitId_)); };
    addCard(ModalHeaderLayout::createWithTitle("styled_by"));
    addCard(panel_);
    addCard(ModalHeaderLayout::createWithTitle("localization_item_looks"));

    if (hasPlacedElement("btn_facebook"))
        setVisibleAndEnabled("btn_facebook", false);
    // Only the server's picture needs the wheel: renderedAvatarLoaded is what hides it, and a live
    // avatar never gets there.
    if (usesRenderedLooks())
        addLoadingWheel();
}

void ModalLookPopupScene::addLoadingWheel()
{
    constexpr int kAboveTheFigure = 1000;
    Node* placeholder = find("avatar_placeholder");
    // loadingWheel_ stays null if the layout has no placeholder, so it has to be tested before
    // each use.
    loadingWheel_ = placeholder ? SpinningWheelLayout::create(placeholder->getContentSize()) : nullptr;
    if (loadingWheel_)
        placeholder->addChild(loadingWheel_, kAboveTheFigure);
}

void ModalLookPopupScene::onEnter()
{
    // Has to come first: outfitId_ and panel_ are set in parseLayout, and the steps below look up
    // elements of the parsed layout.
    parseIfEmpty();
    setUpHeaderButtons();
    setLocalizedText("btn_back", "back", Fit::Shrink, TextFlags::UpperCase);
    if (data()) {
        setText("header.txt_title", readField(outfitId_, &UserOutfitDataObject::label), Fit::Shrink);
        if (hasPlacedElement("related_header"))
            setLocalizedText("related_header.txt_title", "localization_item_looks", Fit::Shrink);
        showStylist();
        setUpLikeControl();
        setUpChatShare();
        setLocalizedText("btn_share", "share", Fit::Shrink, TextFlags::UpperCase);
        onSwallowedTap("btn_share", &ModalLookPopupScene::activateShare);
    }
    DetailPopup::onEnter();
}

void ModalLookPopupScene::onExit()
{
    // The host is missing if the page is left before its entry transition ended. Otherwise the
    // handler is cleared, so that a picture that arrives late does not call renderedAvatarLoaded
    // on a page that has gone.
    if (avatarHost_)
        avatarHost_->getAvatarButton()->onImageReady.clear();
    DetailPopup::onExit();
}

/// For a layout that names the stylist beside the figure. The page's own layout leaves that to the panel in the list,
/// so that the stylist is not named twice.
void ModalLookPopupScene::showStylist()
{
    Node* pictureHolder = findOptional("profile_img");
    // Emptied first, or a second onEnter would put another picture on top of the last one.
    if (pictureHolder)
        pictureHolder->removeAllChildren();
    if (data()->showOwner) {
        addProfilePicture(pictureHolder, data()->userId, {this, &ModalLookPopupScene::activateProfile});
        if (hasPlacedElement("btn_profile")) {
            onTap("btn_profile", &ModalLookPopupScene::activateProfile);
            setLocalizedText("btn_profile", "profile", Fit::Shrink, TextFlags::UpperCase);
        }
    } else {
        addAnonymousPicture(pictureHolder, data()->userId);
    }
    // Without the stylist it would lead nowhere.
    if (hasPlacedElement("btn_profile"))
        setVisibleAndEnabled("btn_profile", data()->showOwner);
    setStats();
}

void ModalLookPopupScene::setStats()
{
    // "txt_name" stands for the whole block: a layout without it has "info.txt_title" left alone
    // too.
    if (!hasPlacedElement("txt_name"))
        return;
    setText("txt_name", data()->showOwner ? data()->userName : "", Fit::Shrink);
    setChildVisible("txt_name", data()->showOwner);
    setChildVisible("info.txt_title", data()->showOwner);
}

void ModalLookPopupScene::setStarRating(float rating)
{
    Node* holder = find("rating");
    if (!holder)
        return;
    // Zero or less counts as unrated: the stars' holder is hidden and "txt_no_rating" keeps the
    // state it has. A rating of 3.5 draws the stars and hides that text.
    if (rating <= 0)
        return holder->setVisible(false);
    RatingLayout::addStill(*holder, rating, 0.5f);
    setChildVisible("txt_no_rating", false);
}

// The figure

void ModalLookPopupScene::actionSequenceFinished(Node* node, Transition transition)
{
    // The test of avatarHost_ keeps this to the first transition in, and isRunning leaves out a
    // page that is no longer on show. The host has to be created before the two steps after it,
    // which use it without a test.
    if (transition == Transition::In && !avatarHost_ && isRunning()) {
        createAvatarHost();
        showScenery();
        postWork(this, "addAvatar", &ModalLookPopupScene::addAvatar, kWorkPriority);
    }
    DetailPopup::actionSequenceFinished(node, transition);
}

void ModalLookPopupScene::showScenery()
{
    DynamicButton* background = avatarHost_->getBackground();
    DynamicButton* foreground = avatarHost_->getForeground();
    // The default goes up first and stays if the look is not in the cache, since copyModel then
    // gives nothing to replace it with.
    showDefaultScenery();
    if (const auto look = copyModel<UserOutfitDataObject>(outfitId_)) {
        background->showPicture(look->backgroundImage, look->backgroundImageVersion);
        if (StringUtil::isPresent(look->foregroundImage)) {
            hideUntilFigureIsReady(*foreground);
            foreground->setURLAndVersion(look->foregroundImage, look->backgroundImageVersion);
            foreground->setMaskURL(look->foregroundMask);
            foreground->startDownload();
        }
    }
    // One wheel stands for the whole figure, so the two pictures give up their own.
    if (loadingWheel_) {
        background->removeSpinningWheel();
        foreground->removeSpinningWheel();
    }
}

void ModalLookPopupScene::addAvatar()
{
    if (outfitId_ == 0)
        return;
    // A look that is missing from the cache is replaced by a default one, and the steps below need
    // no test of their own.
    const auto look = copyModel<UserOutfitDataObject>(outfitId_).value_or(UserOutfitDataObject());
    if (usesRenderedLooks())
        showRenderedLook(look);
    else
        dressLiveAvatar(look);
    // Set after either branch has filled garmentIds_; visit takes it from here.
    tilesPending_ = true;
    setStarRating(look.lookRating);
}

void ModalLookPopupScene::showRenderedLook(const UserOutfitDataObject& look)
{
    // activateShare tells the two kinds of figure apart by whether the host has an avatar, so none
    // may be left beside the picture.
    avatarHost_->removeAndCleanupAvatar();
    DynamicButton* figure = avatarHost_->getAvatarButton();
    hideUntilFigureIsReady(*figure);
    figure->clear();
    figure->isAvatarImage = true;
    figure->setDefaultImageDownloadFolder("outfit", "default");
    // Set before the picture is asked for, so that its arrival cannot be missed.
    figure->onImageReady = {this, &ModalLookPopupScene::renderedAvatarLoaded};
    figure->showPicture(look.avatarUrl);
    garmentIds_ = look.garments;
}

void ModalLookPopupScene::renderedAvatarLoaded()
{
    if (loadingWheel_)
        loadingWheel_->setVisible(false);
    // From here on a share is accepted. The figure and the foreground are revealed together, so
    // that the foreground does not hang in front of an empty place.
    lookReady_ = true;
    avatarHost_->getAvatarButton()->revealOnNextFrame();
    avatarHost_->getForeground()->revealOnNextFrame();
}

void ModalLookPopupScene::dressLiveAvatar(const UserOutfitDataObject& look)
{
    if (avatarHost_->getAvatar())
        avatarHost_->recycleAvatar();
    avatarHost_->getHolder()->createAvatar(0, true);
    Avatar& avatar = *avatarHost_->getAvatar();
    avatar.setTuck(look.isTucked, true);
    // The tiles follow the garments that this call returns, not the look's full list, unlike the
    // server's picture, which takes the list as it is.
    const std::vector<std::int32_t> worn = avatar.wearKnownGarments(look.garments);
    garmentIds_.insert(garmentIds_.end(), worn.begin(), worn.end());
    avatarHost_->getForeground()->revealOnNextFrame();
    lookReady_ = true;
}

// The tiles

void ModalLookPopupScene::visit(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    // The exchange runs only when nothing is animating, so the flag outlasts the transition and is
    // then used up at once. If three frames animate, the fourth makes the tiles and the fifth
    // finds the flag false.
    if (!transitionAnimating && std::exchange(tilesPending_, false)) {
        for (const std::int32_t id : garmentIds_)
            createGarmentModule(id);
    }
    DetailPopup::visit(renderer, toWorld);
}

void ModalLookPopupScene::createGarmentModule(std::int32_t garmentId)
{
    // An empty kind gets no tile, nor do hair, hair accessories and makeup. Of three garments with
    // the kinds "hair", "makeup" and something else, only the last is listed.
    const std::string kind = garmentValue(garmentId, &GarmentDataManager::getSuperType);
    if (!kind.empty() && kind != "hair" && kind != "hair_accessory" && kind != "makeup")
        addCard(createModule(garmentId));
}

PlacableLayout* ModalLookPopupScene::createModule(std::int32_t garmentId)
{
    constexpr float kTouchMargin = 0.1f;
    auto* tile = createLayout<GarmentIconLayout>(garmentId);
    tile->hostScene = this;
    tile->setChildSwallowsTouches("btn", true);
    // A tile's layout may lack either button. Those present swallow their touches, so that a tap
    // on them does not also reach what lies beneath.
    for (const char* name : {"btn_buy", "btn_link"}) {
        if (auto* button = tile->findOptional<PlacableButton>(name)) {
            button->isExtraTouchBoundsEnabled(true, kTouchMargin);
            button->setDoesSwallowTouch(true);
        }
    }
    return tile;
}

// Likes

void ModalLookPopupScene::setUpLikeControl()
{
    if (hasLikeControl()) {
        setChildVisible(kLikeButton, false);
        onTap(kLikeButton, &ModalLookPopupScene::activateLike);
    }
    // Runs without a like control too, because the count in "txt_likes" is shown either way.
    showLikes(isLookLiked(outfitId_));
}

void ModalLookPopupScene::showLikes(bool liked)
{
    showLiked(liked);
    setText("txt_likes", lookLikesText(outfitId_), Fit::Shrink);
}

void ModalLookPopupScene::activateLike()
{
    // Off while the request is out, or a second tap would toggle the like again before the first
    // answer. likeCallback turns it on before it looks at the result, so a failure does not leave
    // it dead.
    findButton(kLikeButton)->setIsTouchEnabled(false);
    toggleLookLike(this, outfitId_, {this, &ModalLookPopupScene::likeCallback});
}

void ModalLookPopupScene::likeCallback(const GameJSONValue& reply, bool success, bool)
{
    findButton(kLikeButton)->setIsTouchEnabled(true);
    if (!success)
        return;
    showLikes(takeLookLikes(reply, outfitId_));
    panel_->updateLikeText();
}

// Sharing and leaving

void ModalLookPopupScene::activateShare()
{
    // The order matters: a tap before the figure is ready stops at the first test and does not use
    // up the one share. lookReady_ also guarantees that avatarHost_ exists below.
    if (!lookReady_ || std::exchange(shareStarted_, true))
        return;
    if (avatarHost_->getAvatar()) {
        // A live avatar is first turned into an image, and the sheet opens when that is handed
        // over. The four channels named here all carry the text of the post.
        photographLook(avatarHost_, [](engine::Image* picture) {
            ShareTexts texts = ShareTexts::standard();
            texts.facebook = texts.twitter = texts.message = texts.email = texts.post;
            openShareSheet(picture, texts);
        });
    } else if (avatarHost_->getAvatarButton()->getOpacity() == 255) {
        shareLookInSheet(avatarHost_);
    }
}

void ModalLookPopupScene::setUpChatShare()
{
    // Not offered for a look that was opened from the chat, for one whose stylist is withheld, or
    // while the chat is closed to the player.
    const bool offered = !data()->fromChat && data()->showOwner && isChatOpenToPlayer();
    setVisibleAndEnabled("btn_chat_share", offered);
    if (offered) {
        setLocalizedText("btn_chat_share", "share_chat", Fit::Shrink, TextFlags::UpperCase);
        onTap("btn_chat_share", [this] { shareLookInChat(outfitId_); });
    }
}

void ModalLookPopupScene::activateProfile(Node* sender)
{
    // The profile popup gets a copy of the scene data, so that it does not share this page's
    // object.
    slideToProfilePopup(engine::make<ModalProfileSceneData>(*data()), sender);
}

void ModalLookPopupScene::activateClose(Node* sender)
{
    setTouchEnabled(false);
    // The handler is held weakly: if its owner has let it go, lock gives null and the page just
    // closes. It runs before the popups are popped, while this page is still on the stack.
    if (const auto onClose = data() ? data()->closeHandler.lock() : nullptr)
        (*onClose)(sender);
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideHeaderContainerToBottom);
    sceneStack().popAllPopup(true);
}

} // namespace velloquin
