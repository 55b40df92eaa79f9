/*
 * Shows a garment on its page, with its brand, price and tags and the buttons to buy, wear, like,
 * share or look it up online. onEnter keeps a fixed order: showAvailability sets isReward_ and
 * purchasable_, isBought may then clear purchasable_, and showTags reads what they found.
 * btn_reset has two jobs, marked by resetMode_: resetting a worn garment, or putting it on the
 * outfit being styled. That outfit is shared state in GarmentManager's savedOutfit and the HUD's
 * wardrobe, which wearIt writes and isWorn reads.
 */
#include "Layouts/Shop/Details/ModalItemInfoLayout.h"

#include "Avatar/GarmentIcon.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Shop/BrandInfoSceneData.h"
#include "Layouts/PopupScenes/Shop/ModalItemPopupData.h"
#include "Layouts/PopupScenes/Shop/ModalItemPopupScene.h"
#include "Layouts/PopupScenes/Store/ConversionSceneData.h"
#include "Layouts/PushedScenes/Shop/ShopLevelTwo.h"
#include "Layouts/Shop/Details/GarmentLikes.h"
#include "Layouts/Shop/Details/LookSharing.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/Pricing.h"
#include "Layouts/Shop/StoreData.h"
#include "Network/ActionManager.h"
#include "Network/Actions/BuyGarment.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Web.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

using engine::Node;

namespace {

// Comes to 604800 seconds, the unit in which isNewArrival compares server time with the store's
// start date.
constexpr std::int64_t kNewForSeconds = 7 * 24 * 60 * 60;

std::optional<BrandDataObject> brandOf(std::int32_t garmentId)
{
    return copyModel<BrandDataObject>(garmentValue(garmentId, &GarmentDataManager::getBrandId));
}

std::string externalUrlOf(std::int32_t garmentId)
{
    const auto garments = readGarments(garmentId);
    // When the catalogue can't be read for this id, the empty text makes showLink offer no button.
    return garments ? garments->getExternalUrl(garmentId) : "";
}

} // namespace

ModalItemInfoLayout::ModalItemInfoLayout(std::int32_t garmentId, ModalItemPopupData* data,
                                         AvatarPlacableLayout* avatarLayout, ModalItemPopupScene* host)
    : PlacableLayout("modal_item_info"), garmentId_(garmentId), data_(data), avatarLayout_(avatarLayout), host_(host)
{}

ModalItemInfoLayout::~ModalItemInfoLayout() = default;

void ModalItemInfoLayout::onEnter()
{
    parseIfEmpty();
    const auto brand = brandOf(garmentId_);
    setUpButtons();
    showLikeButton();
    showBrand(brand ? &*brand : nullptr);
    showLink(brand && brand->isBlacklisted);
    showAvailability();
    // isBought also rearranges btn_buy and btn_reset and may clear purchasable_, so it has to
    // follow setUpButtons and showAvailability, which would undo its work.
    const bool isOwned = isBought(garmentId_);
    showTags(isOwned);

    unworn_ = hasBonus(garmentId_);
    resetMode_ = sceneStack().getESource() != NavigationSource::EventStyleToShop;
    // Replaces the buttons that isBought has just chosen. unworn_ has to be set by now, as
    // showAsWorn reads it.
    if (!resetMode_ && isOwned)
        offerWearing();

    setText("txt_subtitle", garmentValue(garmentId_, &GarmentDataManager::getName), Fit::Shrink);
    showPriceAndSeason();
    addIcon();
    purchaseDone_ = false;
    PlacableLayout::onEnter();
}

void ModalItemInfoLayout::onExit()
{
    if (conversion_)
        conversion_->clearData();
    // The page that bought it is gone, and its opener with it.
    unschedule(&ModalItemInfoLayout::confirmationSuccessPopup);
    // Leaving drops the reply, and nobody else would end the purchase.
    if (ownsPurchase_)
        endPurchase();
    PlacableLayout::onExit();
}

void ModalItemInfoLayout::visit(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    // Asks again at each drawing until the garment is there; from then on the flag stays set and
    // spares the lookup.
    artReady_ = artReady_ || GarmentManager::singleton()->getGarmentForID(garmentId_);
    PlacableLayout::visit(renderer, toWorld);
}

// What the panel shows

void ModalItemInfoLayout::showButton(std::string_view name, Shown shown)
{
    // In this order: a button picks its look when it is enabled or disabled.
    setChildVisible(name, shown != Shown::No);
    setChildEnabled(name, shown == Shown::Enabled);
}

void ModalItemInfoLayout::setBuyDisabledLabel(const std::string& key)
{
    if (PlacableButton* button = findButton("btn_buy"))
        button->setDisabledLabel(localized(key));
}

void ModalItemInfoLayout::setUpButtons()
{
    onSwallowedTap("btn_buy", &ModalItemInfoLayout::activateBuy);
    setLocalizedText("btn_buy", "localization_buy", Fit::Shrink);
    setBuyDisabledLabel("owned");

    onTap("btn_reset", &ModalItemInfoLayout::resetConfirmationPopup);
    setLocalizedText("btn_reset", "reset_unworn", Fit::Shrink);
    showButton("btn_reset", Shown::No);
}

void ModalItemInfoLayout::showBrand(const BrandDataObject* brand)
{
    setChildVisible("designer", brand && brand->isDesigner);
    if (brand && !brand->name.empty())
        setText("txt_title", brand->name, Fit::Shrink, TextFlags::UpperCase);
}

void ModalItemInfoLayout::showLink(bool isRegionLocked)
{
    // With a link, a garment of the current season gets a labelled button, and one of another
    // season a button without a label under the notice. A locked brand gets the notice alone, and
    // an unlocked garment without a link gets neither.
    const bool isOffered = !isRegionLocked && !externalUrlOf(garmentId_).empty();
    // Without game data the season isn't judged, and the labelled button stays.
    const bool isPastSeason = isOffered && readModel<GameDataObject>() && !isOfCurrentSeason();
    showButton("btn_link", isOffered ? Shown::Enabled : Shown::No);
    onTap("btn_link", &ModalItemInfoLayout::activateBtnLink);
    setText("btn_link", isPastSeason ? "" : localized("view_online"), Fit::Shrink);

    // The notice lies over the button, and takes the place of its label.
    setChildVisible("alert_link", isRegionLocked || isPastSeason);
    setChildVisible("alert_link.txt_alert_title", !isRegionLocked);
    setLocalizedText("alert_link.txt_alert_subtitle",
                     isRegionLocked ? "region_locked_content" : "out_of_season_view_online_text", Fit::Shrink);
}

bool ModalItemInfoLayout::isOfCurrentSeason() const
{
    return GarmentManager::getGarmentSeason(garmentId_) == kCurrentSeason;
}

void ModalItemInfoLayout::showAvailability()
{
    isReward_ = storeData().isReward(garmentId_);
    // An older garment is sold for diamonds; a reward shown as an event's prize is not sold here at all.
    purchasable_ = storeData().isPurchasableReward(garmentId_) ||
                   (!isReward_ && GarmentManager::getGarmentSeason(garmentId_) == kOlderSeason);
    if (isReward_ && data_->fromPrize)
        purchasable_ = false;
    const bool isPrizeOnly = isReward_ && !purchasable_;
    // purchasable_ is not the test here: a garment that is no reward and not of the older season
    // leaves it false, yet can be bought if the store has it.
    const bool canBeBought = storeData().isInStore(garmentId_) && !isPrizeOnly;

    setChildVisible("txt_alert", !canBeBought);
    if (canBeBought)
        return;
    showButton("btn_buy", Shown::No);
    // The localized notice needs both game data and a catalogue entry; otherwise a fixed English
    // text stands in.
    const bool hasGameData = static_cast<bool>(readModel<GameDataObject>());
    if (hasGameData && readGarments()->isValidIndex(garmentId_))
        setLocalizedText("txt_alert", isPrizeOnly ? "event_prize_not_purchasable" : "item_not_avaialable");
    else
        setText("txt_alert", isReward_ ? "In season, can't be purchased." : "This garment is not in store.");
}

void ModalItemInfoLayout::showTags(bool isOwned)
{
    // Each entry starts afresh: a garment bought since the last one must lose its "new" tag.
    for (const char* tag :
         {"alert.alert_new", "alert.alert_unworn", "alert.alert_prize", "alert.alert_borrow", "txt_alert_owned"}) {
        if (Node* node = findOptional(tag))
            node->setVisible(false);
    }
    setGlyph("txt_alert_owned", "tick");
    if (isReward_)
        showTag("alert.alert_prize", "prize");
    if (!isOwned && isNewArrival())
        showTag("alert.alert_new", "new");
}

void ModalItemInfoLayout::showTag(const std::string& name, const std::string& textKey)
{
    setChildVisible(name, true);
    // The words sit in a child of the tag: "alert.alert_new" has them in "alert.alert_new.txt".
    if (PlacableLabel* label = findLabel(name + ".txt"))
        GarmentIconLayout::setAlertLabel(label, localized(textKey), true);
}

bool ModalItemInfoLayout::isNewArrival() const
{
    const auto garments = readGarments(garmentId_);
    if (!garments || garments->getSuperType(garmentId_) == "hair" || !storeData().isInStore(garmentId_))
        return false;
    // Server time is used, so the device's clock has no say in what counts as new.
    const std::int64_t now = ActionManager::singleton()->getLastServerTime();
    // Strictly less: six days after its start a garment is new, at exactly 604800 seconds it no
    // longer is.
    return now - garments->getStoreStartDate(garmentId_) < kNewForSeconds;
}

void ModalItemInfoLayout::showPriceAndSeason()
{
    if (!readGarments()->isValidIndex(garmentId_))
        return;
    std::optional<int> discount = clanBoostDiscount();
    // An empty discount compares as less than 100 and so stays empty. A discount of 20 is kept,
    // while one of 100 or more is dropped and the price is shown without it.
    if (discount >= 100)
        discount.reset();
    setText("txt_info", listPrice(garmentId_).tagText(discount), Fit::Shrink);
    setText("txt_season",
            StringUtil::format("%s %s %d", HudTopLayout::getFontSymbol("season"),
                               garmentValue(garmentId_, &GarmentDataManager::getCollection),
                               garmentValue(garmentId_, &GarmentDataManager::getYear)),
            Fit::Shrink);
}

void ModalItemInfoLayout::addIcon()
{
    Node* frame = find("img");
    if (!frame)
        return;
    const auto icon = engine::make<GarmentIcon>(garmentId_);
    icon->setBox(frame->getContentSize());
    icon->setPosition(frame->getContentSize().center());
    frame->addChild(icon);
}

// Ownership

bool ModalItemInfoLayout::hasBonus(std::int32_t garmentId)
{
    const auto closet = readModel<UserGarmentsDataObject>(HudTopLayout::getCachedUserID());
    // Without the closet's model no garment counts as unworn.
    if (!closet)
        return false;
    return closet->isUnworn(garmentId);
}

// Besides answering whether the player owns the garment, this settles the buttons of one that is
// owned. If it is unworn, btn_buy is merely disabled, with "owned" as its label. Otherwise
// btn_reset takes the place of btn_buy, unless the confirmation text is empty. For a garment that
// isn't owned nothing is touched.
bool ModalItemInfoLayout::isBought(std::int32_t garmentId)
{
    if (!playerOwnsGarment(garmentId))
        return false;
    setChildEnabled("btn_buy", false);
    if (hasBonus(garmentId)) {
        showButton("btn_reset", Shown::No);
    } else if (!localized("unworn_bonus_confirmation_text").empty()) {
        showButton("btn_buy", Shown::No);
        showButton("btn_reset", Shown::Enabled);
        purchasable_ = false;
        resetOffered_ = true;
    }
    return true;
}

// The outfit being styled

void ModalItemInfoLayout::offerWearing()
{
    // The disabled label was "owned" until now; in this mode a disabled btn_buy tells that the
    // garment is on.
    setBuyDisabledLabel("wearing");
    if (isWorn())
        return showAsWorn();
    setLocalizedText("btn_reset", "wear_it", Fit::Shrink);
    showButton("btn_reset", Shown::Enabled);
    showButton("btn_buy", Shown::No);
}

void ModalItemInfoLayout::showAsWorn()
{
    // Only a garment that is no longer unworn can be reset. One still unworn shows the disabled
    // btn_buy instead.
    resetMode_ = !unworn_;
    setLocalizedText("btn_reset", "reset_unworn", Fit::Shrink);
    showButton("btn_reset", unworn_ ? Shown::No : Shown::Enabled);
    showButton("btn_buy", unworn_ ? Shown::Disabled : Shown::No);
}

bool ModalItemInfoLayout::isWorn() const
{
    GarmentManager& registry = *GarmentManager::singleton();
    const Garment* garment = registry.getGarmentForID(garmentId_);
    // The slot is read from the garment itself, so one that the registry can't give counts as not
    // worn.
    if (!garment)
        return false;
    const auto isThis = [this](const Garment* other) { return other && other->id == garmentId_; };
    const GarmentManager::SavedOutfit& outfit = registry.savedOutfit;
    if (const auto put = outfit.garmentsBySlot.find(garment->slot);
        put != outfit.garmentsBySlot.end() && isThis(put->second))
        return true;

    const auto& chosen = hud().wardrobe.chosenGarments;
    const auto choice = chosen.find(garment->slot);
    // Being in the list is not enough: if 7 is listed but 9 was chosen for its slot, 7 fails this
    // test. With no choice for the slot, the list decides.
    return std::ranges::any_of(outfit.garments, isThis) && (choice == chosen.end() || choice->second == garmentId_);
}

void ModalItemInfoLayout::wearIt()
{
    // Away from this visit to the shop the outfit is left alone, and only the buttons change.
    if (sceneStack().currentSceneAs<ShopLevelTwo>() &&
        sceneStack().getESource() == NavigationSource::EventStyleToShop) {
        // Both records are written because isWorn consults both, the slot map first and then the
        // choice.
        putOnSavedOutfit();
        chooseForOutfit();
    }
    showAsWorn();
}

void ModalItemInfoLayout::chooseForOutfit() const
{
    if (const Garment* garment = GarmentManager::singleton()->getGarmentForID(garmentId_))
        hud().wardrobe.chosenGarments[garment->slot] = garmentId_;
}

void ModalItemInfoLayout::putOnSavedOutfit() const
{
    GarmentManager& registry = *GarmentManager::singleton();
    if (Garment* garment = registry.getGarmentForID(garmentId_))
        registry.savedOutfit.garmentsBySlot[garment->slot] = garment;
}

// The brand and its shop

void ModalItemInfoLayout::activateBtnInfo(Node*)
{
    const auto data = engine::make<BrandInfoSceneData>(garmentValue(garmentId_, &GarmentDataManager::getBrandId));
    sceneStack().pushPopup("BrandInfoPopup", "modal_brand", data, kReplacePrevious);
}

void ModalItemInfoLayout::activateBtnLink(Node*)
{
    // linkLocked_ comes last in the chain, so a tap refused for another reason doesn't set it. The
    // first tap to get this far finds false and leaves true, and the next one returns here.
    if (waiting_ || BuyGarment::bBuying || !readGarments()->isValidIndex(garmentId_) ||
        std::exchange(linkLocked_, true))
        return;
    // Logged ahead of the countdown, so a tap that the player then cancels is counted too.
    Pixlog::logAction("Event", {{"garment_id", garmentId_}, {"action_item", "AffiliateLinkClick"}});

    const auto brand = brandOf(garmentId_);
    if (!brand || brand->delayTimer < 1)
        return loadItemUrl();
    const std::string name = garmentValue(garmentId_, &GarmentDataManager::getName);
    // The button named here cancels, and the link opens through delayHandler. The body is passed
    // twice: filled in with the name and the seconds, and as the bare text.
    showConfirmation({.title = localized("load_item_url_title"),
                      .body = localized("load_item_url_body", name, brand->delayTimer),
                      .yesLabel = localized("cancel"),
                      .delayTimer = brand->delayTimer,
                      .delayHandler = {this, &ModalItemInfoLayout::loadItemUrl},
                      .delayBody = localized("load_item_url_body"),
                      .delayName = name},
                     {.hidePrevious = true});
}

void ModalItemInfoLayout::loadItemUrl()
{
    // Looks the brand up again, as a countdown may have run since the tap; without a brand nothing
    // opens.
    if (const auto brand = brandOf(garmentId_))
        loadUrlInWebView(externalUrlOf(garmentId_), brand->name, true);
}

// Liking and sharing

void ModalItemInfoLayout::activateLikeButton(Node*)
{
    setGarmentLiked(this, garmentId_, true, {this, &ModalItemInfoLayout::likecallbk});
}

void ModalItemInfoLayout::activateUnlikeButton(Node*)
{
    setGarmentLiked(this, garmentId_, false, {this, &ModalItemInfoLayout::likecallbk});
}

void ModalItemInfoLayout::likecallbk(const GameJSONValue& reply, bool success, bool)
{
    if (!success)
        return;
    host_->noteLikesChanged();
    // Has to precede showLikeButton, which picks the button's handler by the stored likes.
    takeGarmentLikes(reply);
    showLikeButton();
    host_->bindLikeControl();
    // Departure: as on the page's own like, a page closed while the like was out asks for no e-mail permission.
    if (sceneStack().isOnStack(host_))
        askForEmailPermissionIfDue(reply);
}

void ModalItemInfoLayout::showLikeButton()
{
    auto* button = findOptional<PlacableButton>("btn_like");
    if (!button)
        return;
    const bool liked = isGarmentLiked(garmentId_);
    // The old handler goes first, so that the next tap sends just the call that fits the new
    // state.
    button->removeAllActivateHandlers();
    onSwallowedTap("btn_like",
                   liked ? &ModalItemInfoLayout::activateUnlikeButton : &ModalItemInfoLayout::activateLikeButton);
    button->pinActiveState(liked);
}

void ModalItemInfoLayout::activateBtnShare(Node*)
{
    shareLookInPopover(avatarLayout_);
}

void ModalItemInfoLayout::activateBtnCamera(Node*)
{
    saveLookToPhotos(avatarLayout_);
}

void ModalItemInfoLayout::activateBtnShareAndroid(Node*)
{
    // Tested here as well as before the confirmation, since waiting_ may change while that
    // question is open.
    if (!waiting_)
        shareLookInSheet(avatarLayout_);
}

void ModalItemInfoLayout::activateBtnShareAndroidConfirmation(Node*)
{
    if (!waiting_)
        confirmSharingLook({this, &ModalItemInfoLayout::activateBtnShareAndroid},
                           {this, &ModalItemInfoLayout::closeAllPopups});
}

void ModalItemInfoLayout::closeAllPopups(Node*)
{
    closeTopPopup();
}

} // namespace velloquin
