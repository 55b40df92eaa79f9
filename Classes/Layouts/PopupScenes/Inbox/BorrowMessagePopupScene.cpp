/*
 * Builds the page for one borrow message from cached models and the scene data, then handles the
 * taps on it. On entering, the look is copied into `outfit` first, and the pictures, garment tile,
 * buttons and list rows are made afterwards. Picture downloads report back through two flags,
 * which the return from the background reads to decide what to request again. A like goes to the
 * server and its reply sets the label; a chat share leads to the composer or to an invitation to
 * join a clan.
 */
#include "Layouts/PopupScenes/Inbox/BorrowMessagePopupScene.h"

#include "Avatar/AvatarPlacable.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Inbox/UserMessageDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/TicketCapBanner.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/LookMessageSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Inbox/BorrowMessagePopupSceneData.h"
#include "Layouts/Shop/Details/LookChatShare.h"
#include "Layouts/Shop/Details/LookLikes.h"
#include "Layouts/Shop/Details/ModalBorrowItemLayout.h"
#include "Layouts/Shop/Details/ModalBorrowProfileLayout.h"
#include "Layouts/Shop/Details/ModalBorrowRewardLayout.h"
#include "Layouts/Shop/Details/ModalHeaderLayout.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

REGISTER_SCENE(BorrowMessagePopupScene);

namespace {

// Out of 255, so the dim layer is about 98% opaque.
constexpr std::uint8_t kDimOpacity = 250;

} // namespace

/// "You earned", the ticket glyph, the count and "tickets", one blank apart.
std::string BorrowMessagePopupScene::rewardLine(int tickets)
{
    return localized("you_earned_short") + " " + HudTopLayout::getFontSymbol("ticket") + " " + std::to_string(tickets) +
           " " + localized("tickets");
}

BorrowMessagePopupScene::BorrowMessagePopupScene() : DetailPopup("modal_borrow") {}

// The pictures' downloads are their buttons' own, and go with them.
BorrowMessagePopupScene::~BorrowMessagePopupScene()
{
    // The manager is a shared instance that outlives the popup, so whatever it still holds under
    // this pointer has to be withdrawn before the object is gone.
    GarmentDownloadManager::getInstance()->cancelDownloads(this);
}

// Can be null: onEnter stops early in that case, and the tap, reply and banner handlers test it
// again. The set-up helpers that onEnter calls do not, so they must stay behind its check.
BorrowMessagePopupSceneData* BorrowMessagePopupScene::data() const
{
    return sceneDataAs<BorrowMessagePopupSceneData>();
}

void BorrowMessagePopupScene::onEnter()
{
    DetailPopup::onEnter();
    // Has to precede dressAvatar, because downloadPicture and setAvatarBg use avatarHost_ without
    // a null check.
    createAvatarHost();
    // The look is shown as a downloaded picture on the host's avatar button, so the host's own
    // figure is hidden.
    if (AvatarPlacable* figure = avatarHost_->getHolder())
        figure->setVisible(false);
    if (Node* dim = find("dim")) {
        dim->setVisible(true);
        dim->setOpacity(kDimOpacity);
    }
    if (!data())
        return;

    setLocalizedText("header.txt_title", "borrow_title", Fit::Shrink);
    // A look that is not among the models ends the set-up here, with neither pictures nor buttons
    // nor rows.
    if (!copyModel<UserOutfitDataObject>(data()->outfitId))
        return;
    // Comes before the other helpers because it fills `outfit`, from which addRows takes the
    // borrower's user id.
    dressAvatar();
    setupGarmentReward();
    setupButtons();

    for (const char* name : {"header.btn_back", "header.btn_info"})
        setVisibleAndEnabled(name, false);
    setGlyph("header.btn_close", "cross", Fit::Shrink);
    onTap("header.btn_close", &BorrowMessagePopupScene::closeBtn);
    addRows();

    // The exchange clears the flag in the scene data as it reads it, so entering again with the
    // same data does not show the banner twice.
    if (std::exchange(data()->showTicketCapBanner, false))
        showZeroTicketAnimation();
}

/// The borrower, the garment, and what the loan earned.
void BorrowMessagePopupScene::addRows()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    list->addData(ModalHeaderLayout::createWithTitle("borrower"));
    auto* profile = createLayout<ModalBorrowProfileLayout>();
    profile->userId = StringUtil::convert<std::int32_t>(outfit.userId);
    list->addData(profile);
    list->addData(ModalHeaderLayout::createWithTitle("borrowed_item"));
    auto* item = createLayout<ModalBorrowItemLayout>();
    item->garmentId = data()->garmentId;
    list->addData(item);

    // Without the message the borrower and garment rows stay, but the borrower's row gets no
    // subject text and the reward section is left out.
    const auto message = copyModel<UserMessageDataObject>(data()->userMessageId);
    if (!message)
        return;
    profile->setText(message->subject);
    // An item value of 0 adds neither the header nor the row; a value of 3 adds both, with 3
    // passed to rewardLine.
    if (const auto tickets = StringUtil::convert<std::int32_t>(message->itemValue); tickets != 0) {
        list->addData(ModalHeaderLayout::createWithTitle("reward"));
        auto* reward = createLayout<ModalBorrowRewardLayout>();
        // Keep this ahead of the next call, which puts the popup's own wording in place of the
        // row's.
        reward->setText(tickets);
        // The row's own line says what was earned; the popup's line names the unit too.
        reward->PlacableLayout::setText("txt_borrow_reward", rewardLine(tickets), Fit::Shrink);
        list->addData(reward);
    }
}

// The look

void BorrowMessagePopupScene::dressAvatar()
{
    const std::optional<UserOutfitDataObject> look = copyModel<UserOutfitDataObject>(data()->outfitId);
    if (!look)
        return;
    outfit = *look;
    outfitGarments = look->garments;
    // A look without garments gets no picture, background or event title; checkIfAvatarLoaded
    // makes the same test before it retries the picture.
    if (outfitGarments.empty())
        return;

    downloadPicture();
    setAvatarBg(outfit.backgroundImage, outfit.backgroundImageVersion);
    if (const auto event = readModel<EventDataObject>(data()->eventId))
        setText("txt_event", event->moduleHeaderTitle, Fit::Shrink);
    else
        setChildVisible("txt_event", false);
}

// Serves both the first request and the retry from checkIfAvatarLoaded.
void BorrowMessagePopupScene::downloadPicture()
{
    DynamicButton* picture = avatarHost_->getAvatarButton();
    picture->isAvatarImage = true;
    picture->setDefaultImageDownloadFolder("outfit", "default");
    picture->setURLAndVersion(outfit.avatarUrl, DynamicButton::kNoVersion);
    picture->onImageReady = {this, &BorrowMessagePopupScene::avatarLoaded};
    // Lowered before the download starts: if the picture were ready at once, lowering the flag
    // afterwards would wipe out what avatarLoaded had just set.
    avatarPictureLoaded = false;
    picture->startDownload();
}

void BorrowMessagePopupScene::setAvatarBg(const std::string& url, int version)
{
    if (DynamicButton* background = avatarHost_->getBackground()) {
        background->setURLAndVersion(url, version);
        background->onImageReady = {this, &BorrowMessagePopupScene::avatarBGLoaded};
        background->startDownload();
    }
    // The foreground is requested even when the host has no background button.
    setUpForeground();
}

void BorrowMessagePopupScene::setUpForeground()
{
    DynamicButton* foreground = avatarHost_->getForeground();
    if (!foreground || !StringUtil::isPresent(outfit.foregroundImage))
        return;
    // The foreground shares the background's version number. It has no ready callback or flag of
    // its own, so it is requested again only together with the background.
    foreground->setURLAndVersion(outfit.foregroundImage, outfit.backgroundImageVersion);
    foreground->setMaskURL(outfit.foregroundMask);
    foreground->startDownload();
}

void BorrowMessagePopupScene::avatarLoaded(DynamicButton*)
{
    avatarPictureLoaded = true;
}

void BorrowMessagePopupScene::avatarBGLoaded(DynamicButton*)
{
    backgroundLoaded = true;
}

void BorrowMessagePopupScene::onApplicationWillEnterForeground()
{
    DetailPopup::onApplicationWillEnterForeground();
    // The check runs as posted work and not inside this call, so it looks at avatarHost_ and both
    // flags as they are by then.
    postWork(this, "borrow_message_popup_scene_check_if_avatar_loaded", &BorrowMessagePopupScene::checkIfAvatarLoaded);
}

/// A picture that failed to download while the game was away is tried again.
void BorrowMessagePopupScene::checkIfAvatarLoaded()
{
    if (!avatarHost_)
        return;
    // avatarPictureLoaded starts out true and only downloadPicture lowers it, so a picture that
    // was never requested is not requested here either.
    if (!avatarPictureLoaded && !outfitGarments.empty()) {
        avatarHost_->getAvatarButton()->clear(false);
        downloadPicture();
    }
    if (DynamicButton* background = avatarHost_->getBackground(); !backgroundLoaded && background) {
        background->setURLAndVersion(outfit.backgroundImage, outfit.backgroundImageVersion);
        background->onImageReady = {this, &BorrowMessagePopupScene::avatarBGLoaded};
        background->startDownload();
        setUpForeground();
    }
}

/// The borrowed garment's tile, in the corner of the picture.
void BorrowMessagePopupScene::setupGarmentReward()
{
    Node* holder = find("img");
    // The garment id doubles as the catalogue index; one outside the catalogue leaves the corner
    // empty.
    if (!holder || !readGarments()->isValidIndex(data()->garmentId))
        return;
    // The tile of the lists: its icon alone, with no download of the garment to wear.
    auto* tile = createLayout<GarmentIconLayout>(data()->garmentId, GarmentTileOptions{});
    tile->setModalButtonEnabled(false);
    // Anchored at its own origin, the tile stays in the holder's corner when scaled. A holder 60
    // high and a tile 120 high give a scale of 0.5; a tile with no height keeps its scale, which
    // also avoids a division by zero.
    tile->setAnchorPoint({0, 0});
    // The tile is drawn at the height of its corner.
    if (const float height = tile->getContentSize().height; height > 0)
        tile->setScale(holder->getContentSize().height / height);
    holder->addChild(tile);
}

// The options

void BorrowMessagePopupScene::setupButtons()
{
    // Without a like control likeButton stays null, which is why the tap and reply handlers test
    // it.
    if (hasLikeControl()) {
        likeButton = findButton(kLikeButton);
        likeButton->setVisible(false);
        setGlyph("options.like.txt_icn", "heart");
        onTap(kLikeButton, &BorrowMessagePopupScene::activateLikeBtn);
        likeButton->setDoesSwallowTouch(true);
    }
    // In capitals, as the like control of the garment's and the look's pages that this popup's options share.
    setLocalizedText("options.like.txt_label", isLookLiked(data()->outfitId) ? "liked" : "like", Fit::Shrink,
                     TextFlags::UpperCase);

    setLocalizedText("footer.btn_share", "share", Fit::Shrink);
    setVisibleAndEnabled("footer.btn_share", false);
    // Both switches must be on; with either one off the chat button is hidden and disabled.
    const bool chatOn =
        readField(&GameDataObject::socialFeaturesEnabled) && readField(&GameDataObject::socialChatConnectEnabled);
    if (chatOn) {
        setLocalizedText("footer.btn_chat_share", "share_chat", Fit::Shrink);
        onTap("footer.btn_chat_share", &BorrowMessagePopupScene::chatShareBtn);
    } else {
        setVisibleAndEnabled("footer.btn_chat_share", false);
    }
    setVisibleAndEnabled("options.tuck.btn", false);
    setChildVisible("options.tuck", false);
}

void BorrowMessagePopupScene::activateLikeBtn(Node* sender)
{
    // While the HUD's menu is open, the tap goes to the menu's settings button and no like is
    // sent.
    if (hud().isMenuOpen()) {
        hud().settingsBtnPressed();
        return;
    }
    if (!data() || !likeButton)
        return;
    // Switched off before the request goes out, so that a second tap cannot send another toggle
    // while the first is under way.
    likeButton->setIsTouchEnabled(false);
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->showActiveState();
    toggleLookLike(this, data()->outfitId, {this, &BorrowMessagePopupScene::getSubmitLikeData});
}

void BorrowMessagePopupScene::getSubmitLikeData(const GameJSONValue& reply, bool success, bool)
{
    if (!success || !data())
        return;
    // The label follows the state taken from the reply, not a local flip of the old one.
    const bool liked = takeLookLikes(reply, data()->outfitId);
    setLocalizedText("options.like.txt_label", liked ? "liked" : "like", Fit::Shrink, TextFlags::UpperCase);
    if (likeButton)
        likeButton->setIsTouchEnabled(true);
}

/// The look goes to the clan chat's composer, with the borrower's name and picture; a player without a clan is
/// invited to join one.
void BorrowMessagePopupScene::chatShareBtn(Node*)
{
    // Empty when there is no scene data or the look cannot be described; the tap then does
    // nothing.
    std::optional<ChatMessage> message = data() ? describeLookForChat(data()->outfitId) : std::nullopt;
    if (!message)
        return;
    if (readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId) > 0) {
        message->isEventResultShare = false;
        const auto share = engine::make<LookMessageSceneData>();
        // The message is moved into the share, so any change to it has to be made above this
        // point.
        share->message = std::move(*message);
        sceneStack().pushPopup("LookMessagePopup", "chat_look_edit", share);
        return;
    }
    // The roles are swapped against the names: the "yes" button reads cancel and leads to btnOK,
    // while the "no" button reads join and leads to joinClan.
    showConfirmation({.title = localized("not_part_of_clan"),
                      .body = localized("join_the_clan"),
                      .yesLabel = localized("cancel"),
                      .noLabel = localized("join"),
                      .yesHandler = {this, &BorrowMessagePopupScene::btnOK},
                      .noHandler = {this, &BorrowMessagePopupScene::joinClan}},
                     {.hidePrevious = true});
}

// Answers the cancel button, despite its name: it takes the top popup off the stack and does
// nothing else.
void BorrowMessagePopupScene::btnOK(Node*)
{
    sceneStack().popPopup(false);
}

void BorrowMessagePopupScene::joinClan(Node*)
{
    goToClanPopup(-1, 0, false);
}

void BorrowMessagePopupScene::showZeroTicketAnimation()
{
    // Without scene data both numbers fall back to 75, the same as the data's default cap, so the
    // banner would show a full count. onEnter calls this only when the data is there.
    const int tickets = data() ? data()->tickets : 75;
    const int cap = data() ? data()->ticketCap : 75;
    showTicketCapBanner(tickets, cap);
}

// Reached from the header's cross and through activateClose. The HUD's items are refreshed before
// the popup is popped.
void BorrowMessagePopupScene::closeBtn(Node*)
{
    hud().updateHUDItems();
    sceneStack().popPopup(false);
}

} // namespace velloquin
