/*
 * Builds a prize cell in two stages: the cached prize is copied into plain facts under the models'
 * lock, then a layout chosen by the prize's kind is filled from those facts. The fill functions
 * run after that lock has ended and look up garments and brands in the catalogues themselves. A
 * prize whose kind has no layout ends the work before a cell is created. The tick is settled last,
 * except for an empty pack, which hides it and returns early.
 */
#include "Layouts/Clans/PrizeLayoutGenerator.h"

#include "Avatar/GarmentIcon.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Clans/FrenzyBoardPrizeDataObject.h"
#include "Data/Models/Clans/UserFrenzyBoardDataObject.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/UIHost.h"
#include "Utilities/StringUtil.h"

#include <optional>
#include <set>
#include <string>

namespace velloquin {

namespace {

using PrizeType = FrenzyBoardPrizeDataObject::PrizeType;

/// What the cell needs of the models, copied under one lock.
struct PrizeFacts {
    PrizeType type = PrizeType::Other;
    // A garment id for a single garment, an amount for cash and diamonds; the code for a pack does
    // not read it.
    std::int32_t value = 0;
    bool isConsolation = false;
    // Being a set, it yields the ids in ascending order without repeats, so the lowest id gives
    // the pack its season and a garment counts once in the total.
    std::set<std::int32_t> packGarments;
    std::string packImage;
    bool won = false;
};

// The cache's pointers are used while the lock is held and copies leave, so the caller can build
// nodes without holding it. An uncached prize gives nullopt.
std::optional<PrizeFacts> readPrize(long prizeId)
{
    const ModelsCacheReadLock lock;
    const auto* cache = ModelsCache::singleton();
    const auto* prize = cache->get<FrenzyBoardPrizeDataObject>(prizeId);
    if (!prize)
        return std::nullopt;
    PrizeFacts facts{.type = prize->prizeType,
                     .value = prize->prizeValue,
                     .isConsolation = prize->isConsolation,
                     .packGarments = prize->garmentsPackValue,
                     .packImage = prize->prizePackImage};
    // The wins stand on the player's board, not on the prize. If the user or the board is not
    // cached, the prize counts as not won and the cell is still built.
    const auto* user = cache->get<UserDataObject>(UIHost::current().cachedUserId());
    const auto* board = user ? cache->get<UserFrenzyBoardDataObject>(user->getUserFrenzyBoardId()) : nullptr;
    facts.won = board && board->prizesWon.contains(static_cast<std::int32_t>(prizeId));
    return facts;
}

std::string upper(const std::string& key)
{
    return StringUtil::getUpperString(localized(key), StringUtil::getLocale());
}

std::string glyph(std::string_view name)
{
    return HudTopLayout::getFontSymbol(name);
}

// The dashes are the fallback text for a brand that cannot be read.
std::string brandName(std::int32_t brandId)
{
    return readField(brandId, &BrandDataObject::name, std::string("--"));
}

/// A garment as the catalogue knows it; empty texts for one it lacks.
struct GarmentFacts {
    std::string brand;
    std::string name;
    std::int32_t price = 0;
    std::string season;
};

// Reads the garment's own values first and its brand's name second. A garment that the catalogue
// lacks still gets the name for brand 0, with price 0 and an empty name and season.
GarmentFacts readGarment(std::int32_t garmentId)
{
    GarmentFacts facts;
    // Declared outside the block because the garments reader ends with it; the brand is looked up
    // after that, so the two reads do not overlap.
    std::int32_t brandId = 0;
    {
        const auto garments = readGarments(garmentId);
        if (!garments)
            return {.brand = brandName(0)};
        brandId = garments->getBrandId(garmentId);
        facts.name = std::string(garments->getName(garmentId));
        facts.price = garments->getPrice(garmentId);
        // Collection "Fall" and year 2016 give "Fall 2016".
        facts.season =
            std::string(garments->getCollection(garmentId)) + " " + std::to_string(garments->getYear(garmentId));
    }
    facts.brand = brandName(brandId);
    return facts;
}

// Needs at least one garment, since it dereferences the start of the set; createPrizeLayout
// returns before this call for an empty pack. The season shown is that of the garment with the
// lowest id, whatever the others have.
void fillPack(PlacableLayout& cell, const PrizeFacts& prize)
{
    const std::int32_t first = *prize.packGarments.begin();
    const GarmentFacts firstGarment = readGarment(first);
    cell.setText("txt_season",
                 StringUtil::format(localized("frenzy_prize_outfit_season"),
                                    static_cast<int>(prize.packGarments.size()), firstGarment.season),
                 Fit::Shrink);

    std::string titles;
    long total = 0;
    // Two garments priced 120 and 300 give "BrandA NameA, BrandB NameB" and a total of 420. One
    // missing from the catalogue adds 0 to the total but still counts in the number of pieces
    // above.
    for (const std::int32_t garmentId : prize.packGarments) {
        const GarmentFacts garment = readGarment(garmentId);
        if (!titles.empty())
            titles += ", ";
        titles += garment.brand + " " + garment.name;
        total += garment.price;
    }
    if (auto* image = cell.findOptional<DynamicButton>("img"))
        image->setURLAndVersion(prize.packImage, 0, false);
    cell.setText("txt_title", titles, Fit::Shrink);
    const std::string price = glyph("diamond") + " " + StringUtil::FormatWithCommas(total);
    cell.setText("txt_price", StringUtil::format(localized("frenzy_prize_outfit_totaling"), price), Fit::Shrink);
}

// The text has to be hidden explicitly for an ordinary prize, as the layout may show it by
// default.
void showConsolation(PlacableLayout& cell, bool isConsolation)
{
    if (isConsolation)
        cell.setText("txt_consolation", upper("frenzy_prize_layout_consolation"), Fit::Shrink);
    else
        cell.setChildVisible("txt_consolation", false);
}

// Here the prize's value is the garment id, used both for the catalogue texts and for the icon,
// which is boxed and centred in the layout's frame.
void fillGarment(PlacableLayout& cell, const PrizeFacts& prize)
{
    const GarmentFacts garment = readGarment(prize.value);
    if (engine::Node* frame = cell.findOptional<engine::Node>("img")) {
        auto icon = engine::make<GarmentIcon>(prize.value);
        icon->setBox(frame->getContentSize());
        icon->setPosition(frame->getContentSize().center());
        frame->addChild(icon);
    }
    cell.setText("txt_title", garment.brand, Fit::Shrink);
    cell.setText("txt_subtitle", garment.name, Fit::Shrink);
    cell.setText("txt_season", garment.season, Fit::Shrink);
    // A price of 0 hides the line rather than showing a zero; this also covers a garment that the
    // catalogue lacks.
    if (garment.price == 0)
        cell.setChildVisible("txt_price", false);
    else
        cell.setText("txt_price", glyph("diamond") + " " + StringUtil::FormatWithCommas(garment.price), Fit::Shrink);
    showConsolation(cell, prize.isConsolation);
}

// Serves cash and diamonds alike: whatever is not diamonds is drawn as cash, so a new kind must
// not reach this function without its own case.
void fillCurrency(PlacableLayout& cell, const PrizeFacts& prize)
{
    const bool diamonds = prize.type == PrizeType::Diamonds;
    if (engine::Node* frame = cell.findOptional<engine::Node>("img")) {
        PlacableLayout* picture = PlacableLayout::createAndParseLayout(diamonds ? "img_diamonds" : "img_cash");
        const engine::Size box = frame->getContentSize();
        const engine::Size own = picture->getContentSize();
        picture->setPosition((box.width - own.width) * 0.5f, (box.height - own.height) * 0.5f);
        // The scale comes from the widths alone: a frame 200 wide and a picture 100 wide give 2. A
        // picture without width keeps its scale, which avoids a division by zero.
        if (own.width > 0)
            picture->setScale(box.width / own.width);
        frame->addChild(picture);
    }
    const std::string amount = glyph(diamonds ? "diamond" : "cash") + " " + StringUtil::FormatWithCommas(prize.value);
    cell.setText("txt_prize", upper(diamonds ? "frenzy_prize_title_diamond" : "frenzy_prize_title_cash"), Fit::Shrink);
    cell.setText("txt_title", localized(diamonds ? "frenzy_prize_diamond_subtitle" : "frenzy_prize_cash_subtitle"),
                 Fit::Shrink);
    cell.setText("txt_subtitle", amount, Fit::Shrink);
    showConsolation(cell, prize.isConsolation);
}

// Decides which kinds have a cell. A kind added here also needs a case in createPrizeLayout's
// switch, or it falls through to the currency texts.
const char* layoutOf(PrizeType type)
{
    switch (type) {
    case PrizeType::GarmentsPack:
        return "runway_prize_item_1";
    case PrizeType::Garment:
        return "runway_prize_item_2";
    case PrizeType::Cash:
    case PrizeType::Diamonds:
        return "runway_prize_item_3";
    default:
        return nullptr;
    }
}

} // namespace

PlacableLayout* PrizeLayoutGenerator::createPrizeLayout(long prizeId)
{
    const std::optional<PrizeFacts> prize = readPrize(prizeId);
    if (!prize)
        return nullptr;
    // Tickets and any kind the cell does not know have no cell.
    const char* layout = layoutOf(prize->type);
    // Checked before the cell is made, so that nothing has been created when null is returned.
    if (!layout)
        return nullptr;
    PlacableLayout* cell = PlacableLayout::createAndParseLayout(layout);

    switch (prize->type) {
    case PrizeType::GarmentsPack:
        cell->setText("txt_prize", upper("frenzy_prize_title_outfit"), Fit::Shrink);
        // A pack without garments shows only what it is. Its tick is taken away too: left as the layout has it, it
        // would say that the pack was won.
        if (prize->packGarments.empty()) {
            cell->setChildVisible("alert_yes", false);
            return cell;
        }
        fillPack(*cell, *prize);
        break;
    case PrizeType::Garment:
        cell->setText("txt_prize", upper("frenzy_prize_title_garment"), Fit::Shrink);
        fillGarment(*cell, *prize);
        break;
    default:
        fillCurrency(*cell, *prize);
        break;
    }
    // The glyph is set whether or not the prize was won; the visibility on the next line is what
    // tells the two apart.
    cell->setGlyph("alert_yes.txt_icn", "tick");
    cell->setChildVisible("alert_yes", prize->won);
    return cell;
}

} // namespace velloquin
