/*
 * Lists the closet levels in a scroll view, with the rewards of at most one of them, the expanded
 * one, shown below it. onEnter reads the tiers into `entries`, measures a sample of each kind of
 * cell and adds empty cells of those sizes; loadCell builds a cell's content and unloadCell drops
 * it again. `cellEntries` and `cellTypes` map a cell's index to its level and kind, and have to be
 * filled in step with the list. Expanding or collapsing a level changes `expandedIndex` and posts
 * work that rebuilds the whole list.
 */
#include "Layouts/PopupScenes/Inbox/LevelProgressionPopup.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Inbox/LevelProgressionPopupSceneData.h"
#include "Layouts/Shop/StoreData.h"
#include "Network/GameConstants.h"
#include "Network/WorkQueue.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableImage.h"
#include "Utilities/StringUtil.h"

#include <set>
#include <sstream>

namespace velloquin {

REGISTER_SCENE(LevelProgressionPopup);

namespace {

using Type = LevelProgressionPopup::Type;

// Tier ids count from 1, while indices into `entries` count from 0.
constexpr std::int32_t kFirstTier = 1;
// Never a valid index into `entries`; as `expandedIndex` it means that all levels are collapsed.
constexpr int kNoEntry = -1;
// Only read as a constant value, which clang counts as no use.
[[maybe_unused]] constexpr int kNoTag = -1;
constexpr int kModernAvatar = 3;

// The gap between levels, in points, by device.
constexpr float kSpacerHD = 60;
constexpr float kSpacerTablet = 30;
constexpr float kSpacerPhone = 45;

// The samples that fix the size of each kind of cell.
constexpr const char* kSampleText = "what ever";
constexpr const char* kSampleButton = "HIDE REWARDS";
constexpr const char* kPrizeLayout = "generic_prize_hair";

// Private-use code points, which show as currency signs only in a font that draws them so.
constexpr const char* kCashGlyph = "\uE020";
constexpr const char* kDiamondGlyph = "\uE024";
constexpr const char* kTicketGlyph = "\uE022";

// The order of the tests matters on a device that passes more than one: the HD tablet test
// precedes the plain tablet one, so 60 wins over 30. A device that passes none gets no gap at all.
float spacerHeight()
{
    if (DeviceInfo::isDeviceTabletHD())
        return kSpacerHD;
    if (DeviceInfo::isDeviceTablet())
        return kSpacerTablet;
    if (DeviceInfo::isDevicePhoneHD())
        return kSpacerHD;
    return DeviceInfo::isDevicePhone() ? kSpacerPhone : 0;
}

std::string upper(const std::string& text)
{
    return StringUtil::getUpperString(text, StringUtil::getLocale());
}

std::string amountText(const char* glyph, std::int32_t amount)
{
    return std::string(glyph) + " " + StringUtil::FormatWithCommas(amount);
}

/// The garment's detail picture, as the catalogue lists its pieces; "" when it has none.
std::string detailPicture(const GarmentDataManager& garments, std::int32_t id)
{
    // The first piece whose path contains "detail" anywhere wins, in the order the catalogue gives
    // them.
    for (const auto& [layer, metadata] : garments.getGarmentMetadata(id)) {
        if (metadata.path.find("detail") != std::string::npos)
            return metadata.path;
    }
    return {};
}

/// A style bonus as a default stream writes it: at most six significant digits, no trailing zeros.
std::string bonusText(float bonus)
{
    std::ostringstream stream;
    // A bonus of 1.5 reads "1.5" and one of 2 reads "2"; 0.1, which a float holds only roughly,
    // still reads "0.1".
    stream << bonus;
    return stream.str();
}

} // namespace

LevelProgressionPopup::LevelProgressionPopup()
{
    layoutName = "generic";
}

LevelProgressionPopup::~LevelProgressionPopup() = default;

void LevelProgressionPopup::onEnter()
{
    // collectData reads `gotoLevel` through the scene data without a null check, so a popup opened
    // without data of this type is given a default one first.
    if (!sceneDataAs<LevelProgressionPopupSceneData>())
        setSceneData(engine::make<LevelProgressionPopupSceneData>());
    GenericPopup::onEnter();
    if (PlacableScrollView* list = getScrollView()) {
        list->loadCellDelegate = {this, &LevelProgressionPopup::loadCell};
        list->unloadCellDelegate = {this, &LevelProgressionPopup::unloadCell};
    }
    // The order counts: addNullModules needs the entries and `expandedIndex` from collectData and
    // the sizes from getSizeInfo, and the scroll needs the cells to be there.
    collectData();
    getSizeInfo();
    addNullModules();
    scrollToDataIndex(expandedIndex);
}

void LevelProgressionPopup::collectData()
{
    std::int32_t userLevel = 0;
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID())) {
        userClosetValue = user->closetValue;
        userLevel = user->closetLevel;
    }
    const std::int32_t gotoLevel = sceneDataAs<LevelProgressionPopupSceneData>()->gotoLevel;
    // A level becomes an index, so level 5 expands entry 4. A negative `gotoLevel` falls back to
    // the player's own level; with no user at hand that level is 0, which gives -1, and nothing is
    // expanded.
    expandedIndex = (gotoLevel >= 0 ? gotoLevel : userLevel) - 1;

    entries.clear();
    // The number of tiers is taken as the highest id: with 20 of them, ids 1 to 20 are looked up.
    const auto tierCount = static_cast<std::int32_t>(readModels<ClosetValueTierDataObject>().size());
    for (std::int32_t id = kFirstTier; id <= tierCount; ++id) {
        // A missing tier leaves no entry: the list shows the levels there are.
        const auto tier = copyModel<ClosetValueTierDataObject>(id);
        if (!tier)
            continue;
        LevelProgressionEntry entry{
            .image = tier->levelUpImg,
            .closetLevel = tier->closetLevel,
            .unlockValue = tier->unlockValue,
            .hairIds = tier->hair,
            .makeupIds = tier->makeup,
            .garmentIds = tier->rewardPrizes.garments,
            .cash = tier->rewardPrizes.cash,
            .diamonds = tier->rewardPrizes.diamonds,
            .tickets = tier->rewardPrizes.tickets,
            .locked = userClosetValue < tier->unlockValue,
            .styleBonus = tier->minimumStyleScoreBoost,
        };
        // The lock goes by closet value and the current level by closet level, and the lock is
        // tested first. A closet value of 5000 opens a tier whose unlock value is 5000 and leaves
        // one of 5001 locked, with that value in its status.
        if (entry.locked)
            entry.status = localized("unlock_at_level", StringUtil::FormatWithCommas(entry.unlockValue));
        else if (tier->closetLevel == userLevel)
            entry.status = StringUtil::addTagToText(StringUtil::kTagGold, localized("current_level"));
        else
            entry.status = localized("unlocked_level");
        entries.push_back(std::move(entry));
    }
}

// Cells go into the list empty, so their sizes have to be known before any content exists. One
// sample of each kind is built here just to be measured.
void LevelProgressionPopup::getSizeInfo()
{
    const PlacableScrollView* list = getScrollView();
    const float width = list ? list->getContentSize().width : 0;
    typeSizes[Type::spacer] = {width, spacerHeight()};
    typeSizes[Type::image] = createImage("", 0)->getContentSize();
    const engine::Size text = createMessage(kSampleText)->getContentSize();
    // Both kinds are built by createMessage, so one sample serves them both.
    typeSizes[Type::levelText] = typeSizes[Type::statusText] = text;
    const engine::Size prize = createAndParseLayout(kPrizeLayout)->getContentSize();
    // All rewards share the size of the hair row, although most are later parsed from other
    // layouts. If one of those layouts changes its height, this is the place that has to follow.
    for (const Type type : {Type::hairPrize, Type::makeupPrize, Type::styleBonus, Type::garmentPrize, Type::cashPrize,
                            Type::diamondPrize, Type::ticketPrize})
        typeSizes[type] = prize;
    const engine::Size button = createButton(kSampleButton, {})->getContentSize();
    typeSizes[Type::showRewardsButton] = typeSizes[Type::hideRewardsButton] = button;
}

void LevelProgressionPopup::addNullModules()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    for (int index = 0; index < static_cast<int>(entries.size()); ++index) {
        // The image cell carries the level's index as its tag, which scrollToDataIndex uses to
        // find the level again.
        addDataToScrollView(list, Type::image, index, index);
        addDataToScrollView(list, Type::spacer, index, kNoTag);
        addDataToScrollView(list, Type::levelText, index, kNoTag);
        addDataToScrollView(list, Type::statusText, index, kNoTag);
        // A collapsed level ends with its show button; only the expanded one goes on to the
        // rewards and the hide button.
        if (index != expandedIndex) {
            addDataToScrollView(list, Type::showRewardsButton, index, index);
            continue;
        }
        // The cells are worked out first and added after, since filling one reads the catalogue too.
        for (const auto& [type, tag] : rewardCells(entries[index]))
            addDataToScrollView(list, type, index, tag);
        addDataToScrollView(list, Type::hideRewardsButton, index, index);
    }
}

// Chooses the reward cells of a level, in the order they are shown, each with its tag. Garments,
// hair and makeup carry the garment id there, since the cell is all that loadCell gets to tell
// which piece to build. Currencies of zero get no cell, while the opening spacer and the closing
// style bonus are always there.
std::vector<std::pair<LevelProgressionPopup::Type, int>>
LevelProgressionPopup::rewardCells(const LevelProgressionEntry& entry) const
{
    std::vector<std::pair<Type, int>> cells = {{Type::spacer, kNoTag}};
    if (entry.cash > 0)
        cells.emplace_back(Type::cashPrize, kNoTag);
    if (entry.diamonds > 0)
        cells.emplace_back(Type::diamondPrize, kNoTag);
    if (entry.tickets > 0)
        cells.emplace_back(Type::ticketPrize, kNoTag);
    const int avatarVersion = HudTopLayout::getUserAvatarVersion();
    const auto garments = readGarments();
    for (const std::int32_t id : entry.garmentIds) {
        // Ids the catalogue does not know are dropped here, before its other getters are asked
        // about them.
        if (garments->isValidIndex(id))
            cells.emplace_back(Type::garmentPrize, id);
    }
    for (const std::int32_t id : entry.hairIds) {
        // One colour of each style.
        if (garments->isValidIndex(id) && garments->getSuperType(id) == "hair" &&
            garments->getSecondaryTitle(id) == "Black")
            cells.emplace_back(Type::hairPrize, id);
    }
    std::set<std::string> makeupNames;
    for (const std::int32_t id : entry.makeupIds) {
        if (!garments->isValidIndex(id) || garments->getSuperType(id) != "makeup")
            continue;
        // The name is inserted only for avatar version 3, since `&&` stops earlier for the rest,
        // and `second` is true only the first time a name comes up. That version thus gets the
        // first piece of each name, and a "_tan" piece gets a cell under any version.
        const bool newName =
            avatarVersion == kModernAvatar && makeupNames.insert(std::string(garments->getName(id))).second;
        if (newName || garments->getSkinColor(id) == "_tan")
            cells.emplace_back(Type::makeupPrize, id);
    }
    cells.emplace_back(Type::styleBonus, kNoTag);
    return cells;
}

void LevelProgressionPopup::addDataToScrollView(PlacableScrollView* view, Type type, int entry, int tag)
{
    ScrollCell* cell = view->addData(nullptr, true, typeSizes[type], true);
    // The new cell is the last one, so this is the index under which loadCell will look it up.
    const int cellIndex = view->getCellCount() - 1;
    cellEntries[cellIndex] = entry;
    cellTypes[cellIndex] = type;
    cell->setTag(tag);
    // Runs after the maps and the tag are set, because loadCell reads all three. Only cells of the
    // expanded level are filled at once, or those of any level when none is expanded, and only
    // until the view is full. With entry 4 expanded, the cells of entry 2 stay empty until the
    // list asks for them.
    if (!view->isRowFull() && (entry == expandedIndex || expandedIndex == kNoEntry))
        loadCell(cell);
}

void LevelProgressionPopup::loadCell(ScrollCell* cell)
{
    const auto entryIndex = cellEntries.find(cell->index);
    const auto type = cellTypes.find(cell->index);
    // A cell that already has content is left alone, so a repeated call builds nothing twice. A
    // cell missing from the maps, or one whose level is out of range, stays empty.
    if (cell->getChildrenCount() > 0 || entryIndex == cellEntries.end() || type == cellTypes.end() ||
        !isValidEntry(entryIndex->second))
        return;
    const int index = entryIndex->second;
    const LevelProgressionEntry& entry = entries[index];
    PlacableLayout* content = nullptr;
    switch (type->second) {
    case Type::image:
        // The tag and the handler go in together: a tap on the picture expands the level whose
        // index the tag holds.
        content = createImage(entry.image, 0,
                              {.startDownload = true,
                               .greyWithSpinner = entry.locked,
                               .onTap = {this, &LevelProgressionPopup::expandTapHandler},
                               .tag = index});
        break;
    case Type::spacer: {
        const engine::Size size = typeSizes[Type::spacer];
        content = PlacableLayout::createBaseSpacer(size.width, size.height);
        break;
    }
    case Type::levelText:
        content = createMessage(localized("level_num", entry.closetLevel));
        break;
    case Type::statusText:
        content = createMessage(entry.status);
        break;
    case Type::showRewardsButton:
        content = createButton(upper(localized("show_rewards")), {this, &LevelProgressionPopup::expandTapHandler});
        // The tag goes on the button's layout, not on the cell, because entryIndexOf reads it from
        // the nearest layout above the tapped node.
        content->setTag(index);
        break;
    case Type::hideRewardsButton:
        content = createButton(upper(localized("hide_rewards")), {this, &LevelProgressionPopup::colapseTapHandler});
        content->setTag(index);
        break;
    default:
        // What is left are the rewards. The cell's tag is a garment id for garments, hair and
        // makeup; addModule ignores it for currencies and the style bonus.
        content = addModule(type->second, entry, cell->getTag());
        break;
    }
    // addModule gives null for a kind it does not build, and the cell then stays empty.
    if (content)
        cell->loadCellData(content);
}

PlacableLayout* LevelProgressionPopup::addModule(Type type, const LevelProgressionEntry& entry, std::int32_t garmentId)
{
    switch (type) {
    case Type::hairPrize:
    case Type::makeupPrize:
    case Type::garmentPrize:
        return createGarmentPrize(type, entry, garmentId);
    case Type::styleBonus:
        return createStyleBonus(entry);
    case Type::cashPrize:
    case Type::diamondPrize:
    case Type::ticketPrize:
        return createCurrencyPrize(type, entry);
    default:
        return nullptr;
    }
}

PlacableLayout* LevelProgressionPopup::createGarmentPrize(Type type, const LevelProgressionEntry& entry,
                                                          std::int32_t garmentId)
{
    const char* layout = type == Type::hairPrize     ? "generic_prize_hair"
                         : type == Type::makeupPrize ? "generic_prize_makeup"
                                                     : "generic_prize_item";
    PlacableLayout* row = createAndParseLayout(layout);
    const auto garments = readGarments();
    if (auto* picture = row->findOptional<DynamicButton>("img")) {
        if (const std::string address = detailPicture(*garments, garmentId); !address.empty())
            picture->setURLAndVersion(address, garments->getVersion(garmentId));
        if (entry.locked) {
            picture->applyGreyShader();
            picture->startDownload();
            picture->addSpinningWheel();
        }
    }
    // Reward rows are only for show, so their button is switched off, here as in the style bonus
    // and currency rows.
    row->setChildEnabled("btn", false);
    const std::string name(garments->getName(garmentId));
    // Hair and makeup rows have one title, and their subtitle is cleared. A garment row has two,
    // for name and brand, and shows the price below them.
    if (type != Type::garmentPrize) {
        row->setText("txt_title", name, Fit::Shrink);
        row->setText("txt_subtitle", std::string(), Fit::Shrink);
        return row;
    }
    row->setText("txt_title_1", name, Fit::Shrink);
    std::string brand;
    // When the brand is not at hand, the second title is set to an empty text, so nothing from the
    // layout shows through.
    if (const auto model = readModel<BrandDataObject>(garments->getBrandId(garmentId)))
        brand = model->name;
    row->setText("txt_title_2", brand, Fit::Shrink);
    const char* glyph = StoreData::singleton()->isReward(garmentId) ? kDiamondGlyph : kCashGlyph;
    row->setText("txt_subtitle", amountText(glyph, garments->getPrice(garmentId)), Fit::Shrink);
    return row;
}

PlacableLayout* LevelProgressionPopup::createStyleBonus(const LevelProgressionEntry& entry)
{
    PlacableLayout* row = createAndParseLayout("generic_prize_style");
    row->setChildEnabled("btn", false);
    if (entry.locked) {
        if (auto* image = row->findOptional<PlacableImage>("img"))
            image->applyGreyShader();
    }
    row->setText("txt_bonus", bonusText(entry.styleBonus), Fit::Shrink);
    row->setLocalizedText("txt_title", "style_scroe_bonus", Fit::Shrink);
    row->setLocalizedText("txt_subtitle", "earn_style_score_bonus", Fit::Shrink);
    return row;
}

PlacableLayout* LevelProgressionPopup::createCurrencyPrize(Type type, const LevelProgressionEntry& entry)
{
    // `image` points to a member of GameDataObject, not to a text: each currency names the field
    // that holds its picture, and readField fetches it below.
    struct Currency {
        std::string GameDataObject::*image;
        const char* titleKey;
        const char* glyph;
        std::int32_t amount;
    };
    const Currency currency =
        type == Type::cashPrize ? Currency{&GameDataObject::prizeImageCash, "cash_prize", kCashGlyph, entry.cash}
        : type == Type::diamondPrize
            ? Currency{&GameDataObject::prizeImageDiamondMany, "diamond_prize", kDiamondGlyph, entry.diamonds}
            : Currency{&GameDataObject::prizeImageTicket, "ticket_prize", kTicketGlyph, entry.tickets};
    PlacableLayout* row = createAndParseLayout("generic_prize_currency");
    row->setChildEnabled("btn", false);
    if (auto* picture = row->findOptional<DynamicButton>("img")) {
        const std::string image = readField(currency.image, std::string());
        // The address is whole, and still takes the device's suffix.
        picture->setURLAndVersion(GameConstants::getInstance()->contentBase() + "/" + image, DynamicButton::kNoVersion,
                                  true);
        if (entry.locked) {
            picture->applyGreyShader();
            picture->startDownload();
        }
        picture->addSpinningWheel();
    }
    row->setLocalizedText("txt_title", currency.titleKey, Fit::Shrink);
    row->setText("txt_subtitle", amountText(currency.glyph, currency.amount), Fit::Shrink);
    return row;
}

// Climbs from the tapped node's parent to the nearest PlacableLayout and returns its tag, or
// kNoEntry when there is no sender or no such layout. The tag may be any number, so callers check
// it with isValidEntry before use.
int LevelProgressionPopup::entryIndexOf(engine::Node* sender)
{
    for (engine::Node* node = sender ? sender->getParent() : nullptr; node; node = node->getParent()) {
        if (dynamic_cast<PlacableLayout*>(node))
            return node->getTag();
    }
    return kNoEntry;
}

bool LevelProgressionPopup::isValidEntry(int index) const
{
    return index >= 0 && index < static_cast<int>(entries.size());
}

void LevelProgressionPopup::expandTapHandler(engine::Node* sender)
{
    const int index = entryIndexOf(sender);
    if (isValidEntry(index) && index != expandedIndex)
        expandedIndex = index;
    // The rebuild clears the list, and the tapped cell with it, so it is posted as work instead of
    // being run inside the tap's own handler. It is posted even when the index did not change.
    postWork(this, "event_create_story_module", &LevelProgressionPopup::clearScrollViewWorkorder);
}

void LevelProgressionPopup::colapseTapHandler(engine::Node* sender)
{
    const int index = entryIndexOf(sender);
    // Only the expanded level can be collapsed. Its index is kept in `lastCollapsedIndex`, since
    // `expandedIndex` no longer tells where the player was.
    if (isValidEntry(index) && index == expandedIndex) {
        expandedIndex = kNoEntry;
        lastCollapsedIndex = index;
    }
    postWork(this, "event_create_story_module", &LevelProgressionPopup::clearScrollViewWorkorder);
}

void LevelProgressionPopup::clearScrollViewWorkorder()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    // The maps are emptied along with the list, so that they describe just the cells
    // addNullModules adds next.
    list->clearData(0, true);
    cellEntries.clear();
    cellTypes.clear();
    addNullModules();
    // After entry 4 is collapsed, `expandedIndex` is -1 and `lastCollapsedIndex` is 4, so the list
    // returns to entry 4. The remembered index serves one rebuild and is then reset.
    scrollToDataIndex(expandedIndex != kNoEntry ? expandedIndex : lastCollapsedIndex);
    lastCollapsedIndex = kNoEntry;
}

void LevelProgressionPopup::scrollToDataIndex(int index)
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    // An index that no cell carries as its tag leaves the list where it is.
    if (ScrollCell* cell = list->getCellWithTag(index))
        list->moveCellToVisibility(cell, true, true);
}

// loadCell takes a cell without children as one to be filled, so removing them is what lets the
// cell be built again later.
void LevelProgressionPopup::unloadCell(ScrollCell* cell)
{
    // The first cell keeps its content.
    if (cell->getChildrenCount() > 0 && cell->index != 0)
        cell->removeAllChildren();
}

void LevelProgressionPopup::activateBtnClose(engine::Node*)
{
    // Buttons go off first, so that another tap cannot run the close handler a second time. The
    // handler runs before the popups are taken down, while the popup's data is still in place.
    enableButtons(false);
    popupData().getCloseHandler()(nullptr);
    sceneStack().popAllPopup(false, true);
}

} // namespace velloquin
