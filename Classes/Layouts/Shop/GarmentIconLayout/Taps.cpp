// Where taps on a garment tile lead: the garment's popup, its web page, and its like.

#include "Avatar/GarmentIcon.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/FashionFixPromoPopupSceneData.h"
#include "Layouts/PopupScenes/Shop/ModalItemPopupData.h"
#include "Layouts/PushedScenes/Framework/LevelTwo.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/LikeReplies.h"
#include "Layouts/Shop/ShopTiles.h"
#include "Network/ActionDataManager.h"
#include "Network/Actions/BuyGarment.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Web.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {
namespace {

/// Between a tile and its scene lie a cell, the list's content and the list.
bool liesInShopOrStory(const engine::Node& tile)
{
    // Four steps up: the first parent is the cell, the second the content, the third the list and
    // the fourth the scene. A tile nested less deeply ends at null, for which both casts fail and
    // the answer is false.
    const engine::Node* ancestor = &tile;
    for (int generation = 0; generation < 4 && ancestor; ++generation)
        ancestor = ancestor->getParent();
    return dynamic_cast<const LevelTwo*>(ancestor) || isShopScene(ancestor);
}

// Looks at the popup that is current at the time of the call, so activateModalButton asks before
// it pushes its own.
bool isOverPromotionAfterEntry()
{
    const PopupScene* popup = sceneStack().currentPopup;
    const auto* promotion = popup ? popup->sceneDataAs<FashionFixPromoPopupSceneData>() : nullptr;
    return promotion && promotion->openedAfterEntry;
}

} // namespace

// Opens the garment's popup, and does nothing while a purchase is running, the icon isn't ready or
// still loading, the item isn't of super type "garment", or both the modal button and the info are
// disabled. A refused tap isn't tracked either.
void GarmentIconLayout::activateModalButton(engine::Node*)
{
    const engine::Node* loading = findOptional("loading");
    const bool isReady = garmentIcon && garmentIcon->isSafe() && !(loading && loading->isVisible());
    const bool isGarment = garmentValue(garmentId, &GarmentDataManager::getSuperType) == "garment";
    if (BuyGarment::bBuying || !isReady || !isGarment || !(modalButtonEnabled || isInfoEnabled))
        return;
    ActionDataManager::singleton()->saveClickTrackingData("garment_icon_click", garmentId);

    const auto data = engine::make<ModalItemPopupData>();
    data->setId(garmentId);
    data->closeDelegate = modalCloseDelegate;
    data->fromFashionFixPromo = isOverPromotionAfterEntry();
    if (liesInShopOrStory(*this)) {
        // The Ref keeps the tile alive for as long as the popup's data holds this delegate. The
        // tile may show another garment by the time of the purchase, so the id captured here is
        // compared before the tile is marked as bought.
        data->boughtDelegate = [tile = engine::Ref(this), id = garmentId] {
            if (tile->garmentId == id)
                tile->showItemAsBought();
        };
    }

    // Applies to the popup that is current now, so it must be set before the new one is pushed and
    // replaces it.
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
    sceneStack().pushPopup("ModalItemPopupScene", "modal_item", data, kReplacePrevious);
}

void GarmentIconLayout::activateBtnLink(engine::Node*)
{
    Pixlog::logEvent("AffiliateLinkClick", {{"garment_id", garmentId}});
    const std::int32_t brandId = garmentValue(garmentId, &GarmentDataManager::getBrandId);
    // The address is empty when the catalogue can't be read for this garment. The page's title
    // falls back to the localized "website" when the brand's name can't be read.
    const std::string url = readGarments(garmentId) ? readGarments()->getExternalUrl(garmentId) : "";
    loadUrlInWebView(url, readField(brandId, &BrandDataObject::name, localized("website")), false);
}

void GarmentIconLayout::activateLikeButton(engine::Node* sender)
{
    sendLike("Like", sender);
}

void GarmentIconLayout::activateUnlikeButton(engine::Node* sender)
{
    sendLike("Unlike", sender);
}

// The button is disabled until likecallbk handles the reply, so that a quick second tap can't send
// the request twice. A sender that is no PlacableButton is simply left alone.
void GarmentIconLayout::sendLike(const char* action, engine::Node* sender)
{
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    callServer(this, action, {{"item_id", garmentId}, {"item_type", "garment"}}, &GarmentIconLayout::likecallbk);
}

// Takes the likes from the server's reply, not from the action sent. The sets must be replaced
// before the button is updated, because its next action depends on whether the garment is now
// among them.
void GarmentIconLayout::likecallbk(const GameJSONValue& data, bool success, bool)
{
    if (!success)
        return;
    replaceLikes(hud().likes.brands, data, "UserBrandLikes");
    replaceLikes(hud().likes.garments, data, "UserGarmentLikes");

    if (auto* button = findOptional<PlacableButton>("btn_like")) {
        const bool liked = hud().likes.garments.contains(garmentId);
        button->setEnabled(true);
        // The old handler must go before the new one is added, or one tap would send both a like
        // and an unlike. If the reply lists this garment, the next tap unlikes it.
        button->removeAllActivateHandlers();
        onTap("btn_like", liked ? &GarmentIconLayout::activateUnlikeButton : &GarmentIconLayout::activateLikeButton);
        if (liked)
            button->showActiveState();
    }
    if (data["ShowEmailPermissions"].GetBool())
        sceneStack().pushPopup("EmailPermissionPopup", "promotion", {}, {.hidePrevious = true});
}

void GarmentIconLayout::popAllPopup(engine::Node*)
{
    sceneStack().popAllPopup();
}

} // namespace velloquin
