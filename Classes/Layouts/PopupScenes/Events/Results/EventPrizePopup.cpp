/*
 * Turns the prizes of one module line into rows of a generic popup. onEnter adds the two sections,
 * where each prize is sorted by its type into a garment tile, a diamond tile or no tile, and then
 * fits the popup to the rows. A garment tile carries its garment id as the tag of its picture, and
 * activatePrize reads it back on a tap.
 */
#include "Layouts/PopupScenes/Events/Results/EventPrizePopup.h"

#include "Avatar/GarmentIcon.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/PrizeGarment.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/StoreData.h"
#include "Platform/LocalizationManager.h"
#include "UI/Pictures/DynamicButton.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cctype>

namespace velloquin {

using engine::Node;
using Prize = ModuleLineItemDataObject::prizeStruct;

REGISTER_SCENE(EventPrizePopup);
REGISTER_SCENE_DATA(EventPrizePopupSceneData);

namespace {

std::string lowerCase(std::string text)
{
    // std::tolower is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII, hence the unsigned char.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

PlacableLayout* createHeader(const std::string& text)
{
    auto* header = PlacableLayout::createAndParseLayout("generic_header");
    header->setText("txt", text, Fit::Shrink);
    return header;
}

} // namespace

void EventPrizePopup::onEnter()
{
    GenericPopup::onEnter();
    parseIfEmpty();
    if (const auto* data = sceneDataAs<EventPrizePopupSceneData>()) {
        if (const ModuleLineItemDataObject* line = data->getModuleLineDataObject()) {
            addSection("Participation Prizes", line->participationPrizes);
            addSection("Leaderboard Prizes", line->leaderboardPrizes);
        }
    }
    // Has to follow both sections, since the size depends on the rows they added.
    resizePopupToContent();
}

void EventPrizePopup::onExit()
{
    GenericPopup::onExit();
}

void EventPrizePopup::addSection(const std::string& header, const std::vector<Prize>& prizes)
{
    for (std::size_t index = 0; index < prizes.size(); ++index) {
        // The header stands above the first prize only, and later prizes get a divider. Three
        // prizes give one header and two dividers, and an empty list gives nothing, not even the
        // header.
        addRow(index == 0 ? createHeader(header) : PlacableLayout::createAndParseLayout("generic_divider"));
        addRow(PlacableLayout::createAndParseLayout("generic_spacer"));
        // A prize without a tile still gets its header or divider and both spacers.
        if (PlacableLayout* tile = createPrizeModule(prizes[index]))
            addRow(tile);
        addRow(PlacableLayout::createAndParseLayout("generic_spacer"));
    }
}

PlacableLayout* EventPrizePopup::createPrizeModule(const Prize& prize)
{
    // The type is compared in lower case, so "Garment" and "garment" are the same kind.
    const std::string type = lowerCase(prize.type);
    // For a garment the prize's amount field holds the garment id, not a quantity; for diamonds it
    // is the number won.
    if (type == "garment")
        return createGarmentTile(prize.amount);
    if (type == "diamonds")
        return createDiamondTile(prize);
    return nullptr;
}

PlacableLayout* EventPrizePopup::createGarmentTile(std::int32_t garmentId)
{
    // A garment that the catalogue lacks would be a tile of nothing priced at $0: like a prize of an unknown kind, it
    // gives no tile.
    if (!readGarments(garmentId))
        return nullptr;
    auto* tile = PlacableLayout::createAndParseLayout("generic_prize");
    if (Node* frame = tile->findOptional("img")) {
        const auto icon = engine::make<GarmentIcon>(garmentId);
        icon->setBox(frame->getContentSize());
        icon->setPosition(frame->getContentSize().center());
        frame->addChild(icon);
        // activatePrize finds out from this tag which garment to open.
        frame->setTag(garmentId);
    }
    if (auto* image = tile->findOptional<PlacableSprite>("img"))
        image->setDoesSwallowTouch(true);
    tile->onTap("img", {this, &EventPrizePopup::activatePrize});

    const auto garments = readGarments(garmentId);
    const std::string superType(garments->getSuperType(garmentId));
    tile->setText("txt_title", std::string(garments->getName(garmentId)), Fit::Shrink);
    // A garment whose brand is not cached gets an empty description, except a hair accessory,
    // which gets a text of its own.
    if (const auto brand = readModel<BrandDataObject>(garments->getBrandId(garmentId)))
        tile->setText("txt_description", brand->name, Fit::Shrink);
    else
        tile->setText("txt_description", superType == "hair_accessory" ? localized("brand_hair_accessory") : "",
                      Fit::Shrink);

    // A hair accessory shows the number of hair styles it goes with in place of a price.
    if (superType == "hair_accessory") {
        const auto hairStyles =
            BaseDressScene::getSortedHairAccessoryHairList(std::string(garments->getName(garmentId)));
        tile->setText("txt_value", localized("hair_accessory_prize_description", hairStyles.count), Fit::Shrink);
    } else {
        const std::string price = StringUtil::FormatWithCommas(garments->getPrice(garmentId));
        // The price is the same number either way; only the symbol differs. A reward, or a garment
        // of the older season, is priced in diamonds, anything else in cash with a "$".
        const bool inDiamonds =
            StoreData::singleton()->isReward(garmentId) || GarmentManager::getGarmentSeason(garmentId) == kOlderSeason;
        tile->setText("txt_value",
                      inDiamonds ? HudTopLayout::getFontSymbol("diamond") + " " + price
                                 : HudTopLayout::getFontSymbol("cash") + " $" + price,
                      Fit::Shrink);
    }
    return tile;
}

PlacableLayout* EventPrizePopup::createDiamondTile(const Prize& prize)
{
    auto* tile = PlacableLayout::createAndParseLayout("generic_msg_advanced");
    // The layout's tick stands behind the picture of an entered look; the diamonds have a picture of their own.
    tile->setChildVisible("tick_bg", false);
    tile->setChildVisible("tick", false);
    if (auto* picture = tile->findOptional<DynamicButton>("img")) {
        picture->setURLAndVersion(readField(&GameDataObject::prizeDiamondsBg), DynamicButton::kNoVersion);
        picture->startDownload();
    }
    // Ranks 1 to 1 read as the single rank 1, ranks 2 to 5 as a range.
    const std::string title = prize.min == prize.max ? localized("leaderboard_rank", prize.min)
                                                     : localized("leaderboard_rank_range", prize.min, prize.max);
    tile->setText("txt_title", title, Fit::Shrink);
    tile->setText("txt_description", StringUtil::format("%s %ld", HudTopLayout::getFontSymbol("diamond"), prize.amount),
                  Fit::Shrink);
    return tile;
}

void EventPrizePopup::activatePrize(Node* sender)
{
    // The sender is the picture that createGarmentTile tagged; without a sender the id is 0.
    const std::int32_t garmentId = sender ? sender->getTag() : 0;
    openPrizeGarment(garmentId);
}

} // namespace velloquin
