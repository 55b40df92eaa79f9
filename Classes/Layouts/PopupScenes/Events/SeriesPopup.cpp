/*
 * Builds a scrolling list from the modules of one event series and fits the popup to it. On entry
 * the scene data's modules are walked in order; each is turned into a row, and some put spacers or
 * a whole prize strip into the same list on the way. Prize tiles are filled from the garment
 * catalogue or, for diamonds, from the game's data. A tap on a garment tile finds its garment
 * through the node's tag. The modules belong to the scene data and are only read here.
 */
#include "Layouts/PopupScenes/Events/SeriesPopup.h"

#include "Avatar/GarmentIcon.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/PrizeGarment.h"
#include "Layouts/PopupScenes/Events/SeriesPopupData.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/StoreData.h"
#include "Network/ServerCall.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/ProgressBar.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <string_view>

namespace velloquin {

using engine::Node;

REGISTER_SCENE(SeriesPopup);

namespace {

using Module = ModuleLineItemDataObject;

/// A size in points that differs between phone and tablet, at the device's scale.
float scaled(float phone, float tablet)
{
    // On a phone at scale 1.5, scaled(30, 60) gives 45; on a tablet at the same scale it gives 90.
    return (DeviceInfo::isDevicePhone() ? phone : tablet) * Placer::getMinScale();
}

/// The spacers between the rows are white, and so is the panel under them.
constexpr engine::Color4 kPanelWhite{255, 255, 255, 255};

float rowSpacerHeight()
{
    return scaled(30, 60);
}

float prizeBlockSpacerHeight()
{
    return scaled(60, 120);
}

float prizeGapWidth()
{
    return scaled(30, 50);
}

// The super type changes two lines of a garment's tile: the fallback for a missing brand, and the
// price line, which becomes a text about hairstyles.
bool isHairAccessory(std::int32_t garmentId)
{
    return garmentValue(garmentId, &GarmentDataManager::getSuperType) == "hair_accessory";
}

/// What a garment prize would cost in the shop: in diamonds for a reward or an older season, else in cash.
std::string shopPriceText(std::int32_t garmentId)
{
    const std::string price = StringUtil::FormatWithCommas(garmentValue(garmentId, &GarmentDataManager::getPrice));
    const bool inDiamonds =
        StoreData::singleton()->isReward(garmentId) || GarmentManager::getGarmentSeason(garmentId) == kOlderSeason;
    if (inDiamonds)
        return HudTopLayout::getFontSymbol("diamond") + " " + price;
    return HudTopLayout::getFontSymbol("cash") + " $" + price;
}

std::string brandName(std::int32_t garmentId)
{
    if (const auto brand = readModel<BrandDataObject>(garmentValue(garmentId, &GarmentDataManager::getBrandId)))
        return brand->name;
    return isHairAccessory(garmentId) ? localized("brand_hair_accessory") : std::string();
}

bool isPrizeType(const std::string& type, std::string_view wanted)
{
    // Only `type` is lowercased, so `wanted` must be given in lower case: "Garment" matches
    // "garment", but nothing could match a wanted "Garment".
    return StringUtil::strtolower(type) == wanted;
}

} // namespace

const SeriesPopupData* SeriesPopup::seriesData() const
{
    return sceneDataAs<SeriesPopupData>();
}

void SeriesPopup::onEnter()
{
    // The layout has to be parsed before the header, the panel and the list are looked up in it.
    parseIfEmpty();
    GenericPopup::onEnter();
    setLocalizedText("header.txt_title", "series_popup_title", Fit::Shrink);
    // The standard dialog's close button.
    setGlyph("header.btn", "cross", Fit::Shrink);
    // Handlers that the button already has are dropped first, so that a tap runs this class's
    // close and not another one besides.
    removeTapHandlers("header.btn");
    onTap("header.btn", &SeriesPopup::activateBtnClose);

    if (auto* panel = findOptional<Quad>("bg_quad")) {
        panel->setOriginalColor(kPanelWhite);
        panel->setColor(kPanelWhite);
    }

    // Sent on every entry, with or without scene data, and with no callback, so the rows do not
    // wait for the reply.
    callServer(this, "SetViewedEventSeries");
    createModules();
    // The rows must all be in the list by now, as the popup is sized to its content.
    resizePopupToContent();
}

void SeriesPopup::activateBtnClose(Node*)
{
    sceneStack().popPopup(false);
}

void SeriesPopup::onBackKey(engine::Event* event)
{
    // The back key takes the same way out as the button. The close handler ignores its sender, so
    // null is fine here.
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

void SeriesPopup::createModules()
{
    const SeriesPopupData* data = seriesData();
    if (!data)
        return;
    for (const std::shared_ptr<Module>& module : data->modules) {
        // A null row is no error: the module either has nothing to show or has already put its
        // parts into the list itself.
        if (PlacableLayout* row = getModuleLayout(module.get()))
            getScrollView()->addData(row, false, {}, false, "");
    }
}

void SeriesPopup::addSpacer(float height)
{
    // The spacer spans the window's width and is painted white to match the rows around it.
    // Without a list nothing is added.
    if (PlacableScrollView* list = getScrollView())
        list->addData(Quad::createHorizontalSpacer(Placer::winWidth, height, kPanelWhite));
}

// Besides building a row, this can append to the list, so call it once per module, in display
// order, and add the returned row before asking for the next. The first matching type wins. An
// added branch must therefore be placed with care if its constant contains, or is contained in,
// another one.
PlacableLayout* SeriesPopup::getModuleLayout(const Module* module)
{
    if (!module)
        return nullptr;
    // A search for a part of the string, not a comparison: a type that has the constant anywhere
    // in it matches. The module is known not to be null by this point.
    const auto typeIs = [&](const char* pattern) { return module->type.find(pattern) != std::string::npos; };

    if (typeIs(Module::MODULE_LINE_ITEM_BULLET)) {
        PlacableLayout* row = createAndParseLayout("series_bullet");
        row->setGlyph("txt_icn", "radio_full");
        row->setText("txt", module->text, Fit::Shrink);
        return row;
    }
    if (typeIs(Module::MODULE_LINE_ITEM_CHECK)) {
        PlacableLayout* row = createAndParseLayout("series_check");
        // The layout holds both icons in the same row, so one is given its glyph and the other is
        // hidden. With `state` true, "txt_icn_yes" shows "radio_check" and "txt_icn_no"
        // disappears.
        const char* shown = module->state ? "txt_icn_yes" : "txt_icn_no";
        row->setGlyph(shown, module->state ? "radio_check" : "radio_empty");
        row->setChildVisible(module->state ? "txt_icn_no" : "txt_icn_yes", false);
        row->setText("txt", module->text, Fit::Shrink);
        return row;
    }
    if (typeIs(Module::MODULE_LINE_ITEM_DIVIDER)) {
        // The spacer goes into the list at once, while the divider is added by the caller after
        // the return, so the gap ends up above it.
        addSpacer(rowSpacerHeight());
        return createAndParseLayout("series_divider");
    }
    if (typeIs(Module::MODULE_LINE_ITEM_INFO)) {
        addSpacer(rowSpacerHeight());
        PlacableLayout* row = createAndParseLayout("series_info");
        row->setText("txt", module->text, Fit::GrowHeight);
        return row;
    }
    if (typeIs(Module::MODULE_LINE_ITEM_PROGRESS)) {
        PlacableLayout* row = createAndParseLayout("series_progress");
        if (auto* bar = row->find<ProgressBar>("bar")) {
            bar->progressWidth = row->getChildSize("bg").width;
            // The fill is a share of the background's width and is capped at full: 1.3 draws as
            // 1.0, while 0.4 stays as it is.
            bar->currentProgress = std::min(module->fill, 1.0f);
        }
        row->setText("txt", module->text, Fit::Shrink);
        return row;
    }
    if (typeIs(Module::MODULE_LINE_ITEM_SPACER_BIG))
        return createAndParseLayout("series_spacer_big");
    if (typeIs(Module::MODULE_LINE_ITEM_SPACER_SMALL))
        return createAndParseLayout("series_spacer_small");
    if (typeIs(Module::MODULE_LINE_ITEM_TITLE)) {
        PlacableLayout* row = createAndParseLayout("series_title");
        row->setText("txt", module->text, Fit::Shrink);
        row->setVisibleAndEnabled("btn", false);
        return row;
    }
    if (typeIs(Module::MODULE_LINE_ITEM_LINKS)) {
        addPrizeBlock(*module);
        // The block has added itself to the list, so there is no row left for the caller to add.
        return nullptr;
    }
    if (typeIs(Module::MODULE_LINE_ITEM_SERIES_TEXT)) {
        addSpacer(rowSpacerHeight());
        PlacableLayout* row = createAndParseLayout("generic_series_txt");
        row->setText("txt_title", module->title, Fit::Shrink);
        row->setText("txt_sub", module->subTitle, Fit::GrowHeight);
        row->setText("txt_progress", module->text, Fit::Shrink);
        return row;
    }
    // A type that is not known here shows nothing, and the list goes on with the next module.
    return nullptr;
}

/// A strip that scrolls sideways, with the prizes for taking part first and then those of the leaderboard.
void SeriesPopup::addPrizeBlock(const Module& module)
{
    // The spacers and the divider are added even when both prize lists are empty, so the module
    // still separates what stands above it from what follows.
    addSpacer(prizeBlockSpacerHeight());
    if (!module.participationPrizes.empty() || !module.leaderboardPrizes.empty()) {
        PlacableLayout* block = createAndParseLayout("generic_series_prize_items");
        if (PlacableScrollView* strip = block->getScrollView()) {
            strip->setScrollDirection(PlacableScrollView::ScrollDirection::Horizontal);
            const float gap = prizeGapWidth();
            // One gap leads the strip and one follows each prize, so two garments are laid out as
            // gap, tile, gap, tile, gap.
            strip->addData(Quad::createHorizontalSpacer(gap, 1, kPanelWhite));
            for (const auto* prizes : {&module.participationPrizes, &module.leaderboardPrizes}) {
                for (const Prize& prize : *prizes) {
                    createPrizeModule(strip, prize);
                    strip->addData(Quad::createHorizontalSpacer(gap, 1, kPanelWhite));
                }
            }
        }
        getScrollView()->addData(block);
    }
    addSpacer(prizeBlockSpacerHeight());
    getScrollView()->addData(createAndParseLayout("generic_divider"));
    addSpacer(prizeBlockSpacerHeight());
}

void SeriesPopup::createPrizeModule(PlacableScrollView* view, const Prize& prize)
{
    if (!view)
        return;
    // The type is settled before a tile is created, so an unknown one leaves no empty tile behind.
    const bool garment = isPrizeType(prize.type, "garment");
    if (!garment && !isPrizeType(prize.type, "diamonds"))
        return;
    PlacableLayout* tile = createAndParseLayout("generic_series_prize_item");
    // The meaning of `amount` depends on the type: for a garment it is the garment's id, for
    // diamonds it is how many are won.
    if (garment)
        showGarmentPrize(*tile, prize.amount);
    else
        showDiamondPrize(*tile, prize);
    view->addData(tile, false, {}, false, "");
}

void SeriesPopup::showGarmentPrize(PlacableLayout& tile, std::int32_t garmentId)
{
    if (Node* frame = tile.find("img")) {
        const auto icon = engine::make<GarmentIcon>(garmentId);
        // The icon is fitted to the frame's size and centred in it, so the layout alone decides
        // how large a garment is drawn.
        icon->setBox(frame->getContentSize());
        icon->setPosition(frame->getContentSize().center());
        frame->addChild(icon);
    }
    // The tag is the only thing that carries the garment to activatePrize, so it must be set on
    // the very node that takes the tap.
    if (PlacableSprite* button = tile.onSwallowedTap("btn", {this, &SeriesPopup::activatePrize}))
        button->setTag(garmentId);

    const std::string collection = garmentValue(garmentId, &GarmentDataManager::getCollection);
    const std::int32_t year = garmentValue(garmentId, &GarmentDataManager::getYear);
    // A collection "Spring" of the year 2020 reads as the season symbol followed by "Spring 2020";
    // without a collection the line is just "2020".
    tile.setText("txt_season",
                 collection.empty()
                     ? StringUtil::format("%d", year)
                     : StringUtil::format("%s %s %d", HudTopLayout::getFontSymbol("season"), collection, year),
                 Fit::Shrink);
    tile.setText("txt_subtitle", garmentValue(garmentId, &GarmentDataManager::getName), Fit::Shrink);
    tile.setText("txt_title", brandName(garmentId), Fit::Shrink);

    // A hair accessory shows no price. Its line gives the count from the list of hairstyles, which
    // is looked up by the accessory's name and not by its id.
    if (isHairAccessory(garmentId)) {
        const auto styles =
            BaseDressScene::getSortedHairAccessoryHairList(garmentValue(garmentId, &GarmentDataManager::getName));
        tile.setText("txt_price", localized("hair_accessory_prize_description", styles.count), Fit::Shrink);
    } else {
        tile.setText("txt_price", shopPriceText(garmentId), Fit::Shrink);
    }
}

void SeriesPopup::showDiamondPrize(PlacableLayout& tile, const Prize& prize)
{
    if (auto* picture = tile.find<DynamicButton>("img")) {
        // The picture comes from the game's data and not from the prize, so each diamond tile
        // shows the same one, whatever the amount.
        picture->setURLAndVersion(readField(&GameDataObject::prizeDiamondsBg), DynamicButton::kNoVersion);
        picture->startDownload();
    }
    // Diamonds have no season and no price, so these two texts of the shared tile are hidden.
    tile.setChildVisible("txt_season", false);
    tile.setChildVisible("txt_price", false);
    // A participation prize carries no ranks: it is won by entering, and the rule for a leaderboard prize, which
    // would read both as 0, called it "Rank 0". Its tile says no rank.
    const bool ranked = prize.min > 0 || prize.max > 0;
    // Ranks 4 and 4 give the single rank 4, ranks 4 and 10 give the range, and 0 and 0 leave the
    // line empty.
    tile.setText("txt_subtitle",
                 !ranked                  ? std::string()
                 : prize.min == prize.max ? localized("leaderboard_rank", prize.min)
                                          : localized("leaderboard_rank_range", prize.min, prize.max),
                 Fit::Shrink);
    // The cast makes the argument's type agree with %ld.
    tile.setText("txt_title",
                 StringUtil::format("%s %ld", HudTopLayout::getFontSymbol("diamond"), static_cast<long>(prize.amount)),
                 Fit::Shrink);
}

void SeriesPopup::activatePrize(Node* sender)
{
    // Relies on the tag that showGarmentPrize set. Diamond tiles get no tap handler, so their
    // amounts are never taken for a garment.
    const std::int32_t garmentId = sender->getTag();
    openPrizeGarment(garmentId);
}

} // namespace velloquin
