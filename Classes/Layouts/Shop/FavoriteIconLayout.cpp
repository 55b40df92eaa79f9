/*
 * Drives the favourite button of a tile, with the closet model as the shared record. A tap writes
 * the wanted state to the model, redraws the button, tells the server, and then has the visible
 * tiles of the same class read the model again. Subclasses supply the closet operations and the
 * parameters that name the kind of favourite; the order of the steps is kept here.
 */
#include "Layouts/Shop/FavoriteIconLayout.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

#include <typeinfo>

namespace velloquin {

// The given layout name decides which layout loads; useAltLayout still matters, as the base class
// uses it to pick the caption labels.
FavoriteIconLayout::FavoriteIconLayout(std::int32_t id, const char* layout)
    : BeautyIconLayout(id, {.buildIconFromAssets = true, .useAltLayout = true, .layout = layout})
{}

std::string FavoriteIconLayout::itemName() const
{
    return garmentValue(garmentId, &GarmentDataManager::getName);
}

void FavoriteIconLayout::showItem(const std::string& subtitle)
{
    enterWithoutOptions();
    setText("txt_item", itemName(), Fit::Shrink);
    setText("txt_sub", subtitle, Fit::Shrink);

    // A locked tile hides the button, binds no handler and does not read the closet.
    setVisibleAndEnabled("btn_favorite", !isLocked);
    if (!isLocked) {
        onSwallowedTap("btn_favorite", &FavoriteIconLayout::activateFavoriteItem);
        setFavoriteSelectedState();
    }
}

void FavoriteIconLayout::labelNewTag()
{
    if (PlacableLabel* label = findLabel("alert_new.txt"))
        setAlertLabel(label, localized("garment_new"), false);
}

void FavoriteIconLayout::setFavoriteSelectedState()
{
    // Until the closet model is there, the button and isFavorite stay as they are.
    if (const auto closet = readModel<UserGarmentsDataObject>(HudTopLayout::getCachedUserID()))
        showFavorite(isFavoriteIn(*closet));
}

void FavoriteIconLayout::showFavorite(bool favorite)
{
    setIsFavorite(favorite);
    PlacableButton* button = findButton("btn_favorite");
    if (!button)
        return;
    // One of the two looks is skipped at a time: a favourite skips the normal state, any other
    // item the active one.
    button->setSkipNormalState(favorite);
    button->setSkipActiveState(!favorite);
    if (favorite)
        button->showActiveState();
    else
        button->showNormalState();
}

void FavoriteIconLayout::activateFavoriteItem(engine::Node*)
{
    const bool wanted = !isFavorite;
    if (storeFavorite(wanted)) {
        showFavorite(wanted);
        // Must follow showFavorite, because the request takes its "type" from the isFavorite just
        // set.
        runFavoriteAction();
    } else {
        showCanNotFavoritePopup();
    }
    // Also runs after a refusal; the tiles then simply show what the closet still holds.
    updateOtherLayoutsFavoriteState();
}

bool FavoriteIconLayout::storeFavorite(bool favorite) const
{
    const auto closet = writeModel<UserGarmentsDataObject>(HudTopLayout::getCachedUserID());
    // A missing closet counts as a refusal, just like a full one, and leads to the same popup.
    if (favorite)
        return closet && addFavorite(*closet);
    if (closet)
        removeFavorite(*closet);
    // Removing cannot be refused, so the server is told even when there was no closet to change.
    return true;
}

void FavoriteIconLayout::runFavoriteAction()
{
    ActionParams params = describeFavorite();
    params.set({"type", isFavorite ? "favorite" : "unfavorite"});
    params.set({"item_id", garmentId});
    callServer(this, "FavoriteItem", params);
}

void FavoriteIconLayout::updateOtherLayoutsFavoriteState()
{
    PushedSceneBase* scene = sceneStack().currentScene;
    // Outside a dressing scene there is no list to refresh.
    const PlacableScrollView* list = scene && scene->isDressingScene() ? scene->getScrollView() : nullptr;
    if (!list)
        return;
    for (const ScrollCell* cell : list->getVisibleCells()) {
        for (engine::Node* child : cell->getChildren()) {
            // The exact class is compared, so a hair tile refreshes hair tiles and leaves makeup
            // alone. Ids are not compared: each match looks up its own item, which covers an item
            // listed twice. The match also justifies the static_cast, as the child has this tile's
            // own class.
            if (typeid(*child) == typeid(*this))
                static_cast<FavoriteIconLayout*>(child)->setFavoriteSelectedState();
        }
    }
}

void FavoriteIconLayout::showCanNotFavoritePopup()
{
    showNotice("cannot_fav_title", "cannot_fav_body");
}

void FavoriteIconLayout::showFavoriteHelpTextPopup()
{
    showNotice("will_move_fav_title", isFavorite ? "will_move_fav_in_body" : "will_move_fav_out_body");
}

void FavoriteIconLayout::showNotice(const std::string& titleKey, const std::string& bodyKey)
{
    // The list may drop this tile while the dialog is open, so its button does not call back into it.
    showConfirmation(
        {.title = localized(titleKey), .body = localized(bodyKey), .yesLabel = localized("continue"), .yesHandler = [] {
             sceneStack().popAllPopup();
         }});
}

} // namespace velloquin
