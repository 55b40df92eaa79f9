/*
 * Builds the results of a fashion fix on top of the shared event results screen. The setup step
 * adds only the buttons, while the module step fills the list with the rating, its stars and the
 * garment tiles. No reveal is started here, so the values are given their final state at once. A
 * tap on a tile finds its garment through the button's tag and opens that garment's page in a web
 * view.
 */
#include "Layouts/PopupScenes/Events/Results/EventResultsFashionFix.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/PopupScenes/Events/Results/EventResultsData.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Web.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

using engine::Node;

REGISTER_SCENE(EventResultsFashionFix);

namespace {

constexpr int kClosingSpacers = 8;

} // namespace

EventResultsFashionFix::~EventResultsFashionFix() = default;

void EventResultsFashionFix::onEnter()
{
    // Set before the base call, so that everything the base does on entering already sees the
    // flag.
    isFashionFix_ = true;
    EventResults::onEnter();
}

void EventResultsFashionFix::setupEventElements()
{
    setupButtons();
}

void EventResultsFashionFix::createModules()
{
    const auto event = eventToShow();
    if (!event)
        return;
    showScenery(*event);
    // A fashion fix wins no prizes, and this section replaces the one that hides the prize strip's "prizes below"
    // until a prize is won: without this the look would promise prizes that never come.
    content()->setChildVisible("prize.txt", false);
    const float rating = readField(data()->messageData["outfit_id"].GetInt64(), &UserOutfitDataObject::lookRating);
    addSectionHeader(localized("look_rating"));
    addSpacer();
    // With counted false the label gets the final number immediately; a start text would stay on
    // screen, because this override never calls startAnimation.
    addTotalRow(rating, /*counted=*/false, /*pauseAfter=*/false);
    addRatingRow(rating, /*animateNow=*/true, /*asRevealStep=*/false);
    addSpacer();
    // Together with the spacer above, this leaves nine gaps between the stars and the garments'
    // header.
    for (int spacer = 0; spacer < kClosingSpacers; ++spacer)
        addSpacer();
    addSectionHeader(localized("garments_in_look"));
    for (const std::int32_t id :
         readField(data()->messageData["outfit_id"].GetInt64(), &UserOutfitDataObject::garments))
        addGarmentTile(id);
    fitDimBackground();
}

void EventResultsFashionFix::addGarmentTile(std::int32_t garmentId)
{
    const auto garments = readGarments(garmentId);
    if (!garments)
        return;
    const std::string_view superType = garments->getSuperType(garmentId);
    if (superType == "hair" || superType == "makeup")
        return;
    auto* tile = createLayout<GarmentIconLayout>(garmentId, GarmentTileOptions{.btnSwallowTouches = true});
    tile->removeTapHandlers("btn");
    tile->onSwallowedTap("btn", {this, &EventResultsFashionFix::onActivateGarment});
    // The tag is how onActivateGarment learns which garment was tapped, so it has to hold the
    // garment id.
    if (Node* button = tile->findOptional("btn"))
        button->setTag(garmentId);
    resultsList()->addData(tile);
}

void EventResultsFashionFix::onActivateGarment(Node* sender)
{
    const std::int32_t garmentId = sender ? sender->getTag() : 0;
    const std::string url = readGarments(garmentId) ? readGarments()->getExternalUrl(garmentId) : "";
    loadUrlInWebView(url, "", false);
}

} // namespace velloquin
