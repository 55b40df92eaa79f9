// The accessories section of the hair tab: a row for each accessory, whatever the number of its variants.
#include "Controllers/Dressing/HairTabController.h"
#include "Data/Catalogue/Catalogues.h"
#include "Layouts/Dressing/BeautyRows.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/StoreData.h"
#include "Network/ActionDataManager.h"
#include "Network/NetworkManager.h"
#include "Platform/LocalizationManager.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>
#include <optional>

namespace velloquin {

using engine::Node;

namespace {

/// Nothing for an accessory of which the store has said neither.
std::optional<bool> lockFlagOf(const std::string& name)
{
    // Keeps three answers apart: locked, unlocked and not known. Callers pick their own default
    // for the last: the sort ranks it with the locked, while the rows treat it as not locked.
    const auto& flags = storeData().accessoryLockedByName;
    const auto found = flags.find(name);
    return found == flags.end() ? std::nullopt : std::optional(found->second);
}

// A name missing from the table counts as not new, just like one stored with false.
bool isNew(const std::string& name)
{
    const auto& tags = storeData().accessoryNewTagByName;
    const auto found = tags.find(name);
    return found != tags.end() && found->second;
}

// Counts names by their lock flag, so an accessory with five variants counts once and one without
// a flag counts in neither group.
int countAccessories(bool locked)
{
    return static_cast<int>(std::ranges::count_if(storeData().accessoryLockedByName,
                                                  [locked](const auto& flag) { return flag.second == locked; }));
}

// Leaves the picture as the layout made it when the garment data or its photo entry is missing.
// The path is copied out because `garments` ends with the if block, before the picture is
// requested.
void showAccessoryPicture(DynamicButton& picture, GarmentId id)
{
    std::string path;
    if (const auto garments = readGarments(id)) {
        const auto& metadata = garments->getGarmentMetadata(id);
        if (const auto photo = metadata.find("hair_accessory_real"); photo != metadata.end())
            path = photo->second.path;
    }
    if (!path.empty())
        picture.showPicture(NetworkManager::getURLforFile(path), garmentValue(id, &GarmentDataManager::getVersion));
}

} // namespace

/// The first variant stands for each accessory.
GarmentIds HairTabController::createAccessoriesVector() const
{
    GarmentIds ids;
    for (const auto& [name, variants] : storeData().accessoryIdsByName) {
        // An accessory can be listed without variants, and `front()` on an empty vector is
        // undefined.
        if (!variants.empty())
            ids.push_back(variants.front());
    }
    return ids;
}

// Featured depends on this tab's event: a name listed for other events only is not featured here.
bool HairTabController::isFeatured(const std::string& name) const
{
    const auto& eventsByName = storeData().accessoryFeaturedEventsByName;
    const auto events = eventsByName.find(name);
    return events != eventsByName.end() && std::ranges::find(events->second, eventId_) != events->second.end();
}

// Sorts by a pair of rank and name, so the name decides only within one rank: a featured "Zoe"
// comes before a new "Ann". The first test that holds gives the rank, so a locked accessory that
// is new ranks as New, above the unlocked ones.
void HairTabController::sortAccessories(GarmentIds& ids) const
{
    enum class Rank { Featured, New, Unlocked, Locked };
    std::ranges::sort(ids, {}, [this](GarmentId id) {
        const std::string name = garmentName(id);
        if (isFeatured(name))
            return std::pair(Rank::Featured, name);
        if (isNew(name))
            return std::pair(Rank::New, name);
        return std::pair(lockFlagOf(name).value_or(true) ? Rank::Locked : Rank::Unlocked, name);
    });
}

void HairTabController::addAccessories(GarmentId focusAccessoryId)
{
    PlacableScrollView* list = getScrollView();
    const std::string title = localized("hair_ui_accessories");
    if (!isFilterMode())
        addStyleListHeader(title, 0, kNoMaximum);
    // Read before any accessory row is added. It is the header's row in jump mode; in filter mode
    // no header exists yet and the value goes unused, as `markSection` returns at once.
    const int headerRow = list->getLastCell()->index;
    // This layout is made only to be measured, because placeholders need the size of a real row.
    const engine::Size rowSize = createLayout<PlacableLayout>("item_accessory")->getContentSize();

    GarmentIds ids = createAccessoriesVector();
    sortAccessories(ids);
    const std::string focusName = garmentName(focusAccessoryId);
    ScrollCell* focus = nullptr;
    // `insert` reports true only for the first accessory of each lock state, which gives each
    // group one header, and none to a group without rows.
    std::set<bool> headedGroups;
    for (const GarmentId id : ids) {
        const std::string name = garmentName(id);
        const bool locked = lockFlagOf(name).value_or(false);
        if (locked && !showLockedAccessories)
            continue;
        // Featured and new accessories stand above both headers.
        if (isFilterMode() && !isFeatured(name) && !isNew(name) && headedGroups.insert(locked).second)
            addStyleListHeader(locked ? withLockGlyph(title) : title, countAccessories(locked), kNoMaximum);

        // A placeholder holds no layout. The entry recorded in `rowItems` lets `loadCell` build
        // the row when its cell is loaded, so each row needs one, built or not.
        ScrollCell* cell = list->isRowFull() ? list->addPlaceholder(rowSize) : list->addRow(createAccessoryRow(id));
        rowItems[cell->index] = {{id, Tile::Accessory}};
        // Compared by name, not id: the row carries the first variant's id, while the accessory to
        // focus on may be given by another variant.
        if (name == focusName)
            focus = cell;
    }

    // With no accessory listed, an empty row still follows the header, so that `markSection` finds
    // a row at `headerRow + 1` to tag.
    if (!isFilterMode() && list->getLastCell()->index == headerRow)
        list->addPlaceholder(rowSize);
    markSection(kAccessoriesButton, headerRow);
    if (focus) {
        list->moveCellToVisibility(0, true, false);
        list->moveCellToVisibility(focus, true, true);
    }
}

// Runs at the first fill and again through `createTile` when an emptied cell is loaded, so the row
// must follow from the id and the present store data alone.
PlacableLayout* HairTabController::createAccessoryRow(GarmentId id)
{
    const std::string name = garmentName(id);
    const std::optional<bool> lockFlag = lockFlagOf(name);
    const bool locked = lockFlag.value_or(false);

    auto* row = createLayout<PlacableLayout>("item_accessory");
    row->setText("txt_item", name, Fit::Shrink);
    row->setText("txt_sub", locked ? withLockGlyph(localized("hair_ui_locked")) : "");
    row->setChildVisible("locked", locked);
    row->setVisibleAndEnabled("btn_buy", locked);
    if (locked) {
        row->setLocalizedText("btn_buy", "hair_ui_buy", Fit::Shrink, TextFlags::UpperCase);
        // The tag carries the garment id to `activateBuyAccessory`, which receives nothing but the
        // button.
        if (Node* button = row->onTap("btn_buy", {this, &HairTabController::activateBuyAccessory}))
            button->setTag(id);
    }

    if (auto* picture = row->find<DynamicButton>("img")) {
        showAccessoryPicture(*picture, id);
        // Only an accessory known to be unlocked reacts to a tap on its picture. One without a
        // flag gets neither this handler nor the buy button.
        if (lockFlag && !locked) {
            picture->setTag(id);
            picture->setActivateHandler([this](Node* tapped) { scene_.activateAccessoryFilter(tapped); });
        }
    }
    updateAccessoryTags(*row, name);
    return row;
}

void HairTabController::updateAccessoryTags(PlacableLayout& row, const std::string& name) const
{
    const bool featured = isFeatured(name);
    // Featured wins over new, so a row shows one alert at most.
    const bool shownAsNew = !featured && isNew(name);
    row.setChildVisible("alert_runway", featured);
    row.setChildVisible("alert_new", shownAsNew);
    if (featured)
        GarmentIconLayout::setAlertLabel(row.findLabel("alert_runway.txt"), localized("hair_ui_featured"), true);
    else if (shownAsNew)
        GarmentIconLayout::setAlertLabel(row.findLabel("alert_new.txt"), localized("hair_ui_new"), true);
}

void HairTabController::activateBuyAccessory(Node* button)
{
    // A tap is dropped, not queued, while the first poll is pending.
    if (!ActionDataManager::singleton()->isFirstPollPending())
        scene_.launchAHairAccessoryPopupOnLocked(button->getTag());
}

} // namespace velloquin
