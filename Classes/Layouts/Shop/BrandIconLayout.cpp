/*
 * Copies what it needs of the brand once, on construction, and puts off the logo's download until
 * the tile is first visited for drawing, so a tile that is never visited requests nothing.
 * Entering the scene sets up the info button and the designer mark.
 */
#include "Layouts/Shop/BrandIconLayout.h"

#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Shop/BrandInfoSceneData.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"

#include <utility>

namespace velloquin {

BrandIconLayout::BrandIconLayout(std::int32_t brand, bool withInfoButton)
    : PlacableLayout("store_brand"), brandId(brand), showInfoButton(withInfoButton)
{
    // Without a model the address stays empty, and requestLogo then leaves the logo alone.
    if (const auto model = readModel<BrandDataObject>(brandId)) {
        logoUrl = model->logoUrl;
        logoVersion = model->version;
        isDesignerBrand = model->isDesigner;
    }
}

void BrandIconLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    const engine::Size size = getContentSize();
    // Only the width changes: with a scale of 0.8, a width of 200 becomes 250.
    setContentSize({size.width / Placer::getMinScaleIfBroadDevice(), size.height});
}

void BrandIconLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    onSwallowedTap("btn_info", &BrandIconLayout::activateBtnInfo);
    setGlyph("btn_info", "info");
    setVisibleAndEnabled("btn_info", showInfoButton);
    setChildVisible("designer", isDesignerBrand);
}

void BrandIconLayout::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld)
{
    // The flag is set before the request and is never cleared, so each tile tries once, even if
    // the button was missing or the address empty.
    if (!std::exchange(logoRequested, true))
        requestLogo();
    PlacableLayout::visit(renderer, parentToWorld);
}

void BrandIconLayout::requestLogo()
{
    auto* logo = find<DynamicButton>("btn");
    if (!logo || logoUrl.empty())
        return;
    // A wordmark is drawn at a fraction of its picture, and its thin frame and letters would break up.
    logo->smoothWhenSmall = true;
    logo->setURLAndVersion(logoUrl, logoVersion);
    logo->setDefaultImageDownloadFolder("brand", "brands");
    logo->startDownload();
}

void BrandIconLayout::activateBtnInfo(engine::Node*)
{
    sceneStack().pushPopup("BrandInfoPopup", "modal_brand", engine::make<BrandInfoSceneData>(brandId),
                           kReplacePrevious);
}

} // namespace velloquin
