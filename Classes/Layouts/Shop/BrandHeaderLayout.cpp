/*
 * Shows a brand's logo and like count, and lets the player like or unlike the brand. Entry draws
 * the logo and the player's own like from data already held, then asks the server for the total. A
 * tap sends the opposite of the current state, and a successful reply updates the shared set of
 * liked brands, from which the button is drawn again.
 */
#include "Layouts/Shop/BrandHeaderLayout.h"

#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Shop/BrandInfoPopup.h"
#include "Layouts/Shop/LikeReplies.h"
#include "Network/ServerCall.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <utility>

namespace velloquin {

BrandHeaderLayout::BrandHeaderLayout(std::int32_t brand, BrandInfoPopup* page)
    : PlacableLayout("modal_brand_header"), brandId(brand), popup(page)
{}

void BrandHeaderLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    showLogo();
    showLikeState();
    // The dash stands until the total arrives, and stays if that request fails.
    setText("txt_likes", "-");
    callServer(this, "GetLikes", {{"item_type", "brand"}, {"item_id", brandId}}, &BrandHeaderLayout::totalLikesCallbk);
}

void BrandHeaderLayout::onExit()
{
    // A profile lists the brands that its player likes.
    PushedSceneBase* scene = sceneStack().currentScene;
    // The exchange comes first in the condition, so the flag is cleared on every exit, whichever
    // scene is current, and a later exit without a new like reloads nothing.
    if (std::exchange(likeChanged, false) && scene &&
        SwitchSceneManager::getSceneTypeFromName(scene->objectType) == SceneType::Profile)
        scene->reloadScene();
    PlacableLayout::onExit();
}

void BrandHeaderLayout::showLogo()
{
    const auto brand = copyModel<BrandDataObject>(brandId);
    setChildVisible("designer", brand && brand->isDesigner);
    if (auto* logo = find<DynamicButton>("logo"); logo && brand) {
        logo->cropToFill = true;
        logo->smoothWhenSmall = true;
        logo->showPicture(brand->logoUrl, brand->version);
    }
}

void BrandHeaderLayout::showLikeState()
{
    PlacableButton* button = findButton("btn_like");
    if (!button)
        return;
    const bool liked = hud().likes.brands.contains(brandId);
    // This runs again after each successful like, so the handler for the former state has to go
    // before the opposite one is bound.
    button->removeAllActivateHandlers();
    onSwallowedTap("btn_like",
                   liked ? &BrandHeaderLayout::activateUnlikeButton : &BrandHeaderLayout::activateLikeButton);
    button->pinActiveState(liked);
}

void BrandHeaderLayout::showLikeCount(int count)
{
    setText("txt_likes", StringUtil::FormatWithCommas(count) + " Likes");
}

void BrandHeaderLayout::sendLike(const char* action)
{
    if (popup)
        popup->disableButtons();
    callServer(this, action, {{"item_id", brandId}, {"item_type", "brand"}}, &BrandHeaderLayout::likecallbk);
}

void BrandHeaderLayout::likecallbk(const GameJSONValue& data, bool success, bool)
{
    if (success) {
        likeChanged = true;
        replaceLikes(hud().likes.brands, data, "UserBrandLikes");
        showLikeCount(data["LikeCount"].GetInt());
        showLikeState();
    }
    // This stands outside the success branch, so a refused like also gives the page its buttons
    // back, while the count and the button's state stay as they were.
    if (popup)
        popup->enableButtons();
}

void BrandHeaderLayout::totalLikesCallbk(const GameJSONValue& data, bool success, bool)
{
    if (success)
        showLikeCount(data["count"].GetInt());
}

} // namespace velloquin
