/*
 * Lets the player tick style and colour tags for hair or for makeup, writing each tick straight
 * into the id lists that setData() was given. A tap on a tag goes from its row to the list of
 * ticked ids, then to the static summary and count, and last to the footer. A tap on a group
 * header flips that group and rebuilds all rows from the same lists, so the rows hold no state of
 * their own. Applying asks the dressing scene to show its refined list and then slides the flyout
 * out.
 */
#include "Layouts/PopupScenes/Filters/RefineHairAndMakeupOverlay.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Engine/Base/Log.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/FilterRows.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <span>

namespace velloquin {

using filter_rows::Row;

namespace {

constexpr std::size_t kMostColors = 3;
constexpr float kGapAfterGroup = 20;

// Pairs a tag with an asset spelled differently. The match is exact and case-sensitive, and the
// asset is used exactly as spelled here.
struct Alias {
    std::string_view name;
    const char* asset;
};

/// By a tag's resource name.
constexpr Alias kGlyphAliases[] = {
    {"Shoulder Length", "shoulder-length"}, {"Half Updo", "half-updo"}, {"full-lashes", "lashes"}};
/// By a tag's own name.
constexpr Alias kSwatchAliases[] = {
    {"Burgundy", "burgandy"}, {"Neutral", "nuetral"}, {"Cold Tone", "cold"}, {"Jewel Tone", "jewel"}};

// With kSwatchAliases, "Burgundy" gives "burgandy", while a name that is not in the table gives
// the fallback.
std::string aliasOr(std::span<const Alias> aliases, std::string_view name, const std::string& fallback)
{
    const auto found = std::ranges::find(aliases, name, &Alias::name);
    return found == aliases.end() ? fallback : found->asset;
}

/// Null, with a line in the log, when the flyout has outlived its scene.
FilteredDressingScene* expectDressingScene()
{
    FilteredDressingScene* scene = FilteredDressingScene::current();
    if (!scene)
        engine::logWarning("Assert failed: the hair and makeup flyout is not over a dressing scene");
    return scene;
}

void logApplyIfAsked(FilteredDressingScene& scene, bool hair)
{
    if (!scene.takeApplyPixelRequest(hair))
        return;
    Pixlog::logEvent(hair ? "beauty_ftue_apply_6" : "beauty_makeup_ftue_apply_6",
                     {{"type", "styling_screen_v4"},
                      {"item_type", hair ? "tip_hair_filter_refine_styles" : "tip_makeup_filter_refine_styles"}});
}

} // namespace

RefineHairAndMakeupOverlay::RefineHairAndMakeupOverlay() : RefineFlyout("RefineHairAndMakeupOverlay")
{
    // The tags are copied, so later changes to the model do not show here. Without a model the
    // groups stay empty and only their headers appear.
    const auto closet = readModel<UserGarmentsDataObject>(UIHost::current().cachedUserId());
    if (!closet)
        return;
    hair_.styles.tags = closet->hairStyleTags;
    hair_.colors.tags = closet->hairColorTags;
    makeup_.styles.tags = closet->makeupStyleTags;
    makeup_.colors.tags = closet->makeupColorTags;
    tagResources_ = closet->tagResources;
}

void RefineHairAndMakeupOverlay::setData(TagIds* hairStyles, TagIds* makeupStyles, TagIds* hairColors,
                                         TagIds* makeupColors, FilteredDressingScene* scene, bool hair)
{
    // Only the pointers are kept, and ticked() dereferences them unchecked, so those of the shown
    // kind must not be null. There is no working copy: a tick is in the caller's list before
    // anything is applied.
    hair_.styles.ticked = hairStyles;
    hair_.colors.ticked = hairColors;
    makeup_.styles.ticked = makeupStyles;
    makeup_.colors.ticked = makeupColors;
    dressScene = scene;
    hairShowing = hair;

    // The count depends on the pointers and on hairShowing, so it must follow them. With nothing
    // ticked, a reset flag left by an earlier opening is dropped before the footer reads it. The
    // "all" text set below is provisional until the list is built and summary() replaces it.
    if (getTotalFilterCount() == 0)
        showReset = canResetShown() = false;
    (hair ? hairFilteringType : makeupFilteringType) = localized("hair_makeup_ui_all");
}

const RefineHairAndMakeupOverlay::Group& RefineHairAndMakeupOverlay::shown(int kind) const
{
    const Groups& groups = hairShowing ? hair_ : makeup_;
    // Every kind other than kColor falls through to the styles, which is why getIsFilterSelected()
    // checks the kind first.
    return kind == kColor ? groups.colors : groups.styles;
}

int RefineHairAndMakeupOverlay::getTotalFilterCount() const
{
    // Counts the shown side only: ticked makeup tags do not matter while hair is showing.
    return static_cast<int>(ticked(kStyle).size() + ticked(kColor).size());
}

bool RefineHairAndMakeupOverlay::getIsFilterSelected(int kind, std::int32_t id) const
{
    return (kind == kStyle || kind == kColor) && std::ranges::count(ticked(kind), id) > 0;
}

std::string RefineHairAndMakeupOverlay::title() const
{
    return localized("refine_filters_refine");
}

void RefineHairAndMakeupOverlay::onEnter()
{
    RefineFlyout::onEnter();
    // didOpen() builds the list again. That adds no duplicates, because each build clears the rows
    // and the headers first.
    createBaseFilterLook(FilterLayoutController::kNoScroll);
}

void RefineHairAndMakeupOverlay::didClose()
{
    if (FilteredDressingScene* scene = FilteredDressingScene::current())
        scene->setHairAndMakeupOverlay(nullptr);
}

void RefineHairAndMakeupOverlay::createBaseFilterLook(int)
{
    clearScrollViewData();
    // Headers of the previous build must go too, or updateFilterCategoryCount() would keep
    // numbering them.
    groupHeaders_.clear();
    addGroup("makeup_styles", kStyle, stylesShowing);
    addGroup(hairShowing ? "hair_colors_header" : "lip_color", kColor, colorsShowing);
    updateFilterCategoryCount();
}

void RefineHairAndMakeupOverlay::addGroup(const std::string& titleKey, TagKind kind, bool open)
{
    PlacableLayout* header = filter_rows::createGroupHeader(
        localized(titleKey), kind, open, {this, &RefineHairAndMakeupOverlay::activateDropDownFilters});
    // The tag carries the kind back to activateDropDownFilters() and updateFilterCategoryCount().
    header->setTag(kind);
    groupHeaders_.emplace_back(header);
    getScrollView()->addRow(header);
    // A closed group shows its header alone. Its ticks live in the id list, so they survive and
    // still count.
    if (!open)
        return;
    addTypesFromVector(shown(kind).tags, kind);
    filter_rows::addSpacer(*getScrollView(), kGapAfterGroup);
}

void RefineHairAndMakeupOverlay::addTypesFromVector(const Tags& tags, TagKind kind)
{
    const TapHandler onTagTap{this, &RefineHairAndMakeupOverlay::activateFilterbutton};
    int count = 0;
    for (const auto& [name, id] : tags) {
        Row* row = filter_rows::createRow(kind == kColor ? "style_filter_group_item_1" : "style_filter_type_item_1",
                                          name, kind);
        // In these rows parentTypeIndex holds the tag's id and typeIndex its kind; the tap
        // handlers rely on both.
        row->parentTypeIndex = id;
        row->showSelected(getIsFilterSelected(kind, id));
        row->setText("txt", name, Fit::Shrink);
        if (kind == kColor) {
            row->onTap("img", onTagTap);
            addImageToButton(row->find<DynamicButton>("img"), name, id);
        } else {
            row->onTap("btn", onTagTap);
            const std::string resource = resourceName(id);
            // The alias is looked up before lowercasing, since the table's keys keep their
            // capitals: "Half Updo" gives "half-updo", and a resource "Bob" would give "bob".
            row->setGlyph("txt_icn", aliasOr(kGlyphAliases, resource, StringUtil::strtolower(resource)));
        }

        filter_rows::addToBlock(*getScrollView(), row, filter_rows::kNoBlock, name);
        // Adds a gap after each full line. If a line held 3 tiles, 7 tags would get gaps after the
        // 3rd and the 6th.
        if (++count % filter_rows::kTilesPerLine == 0)
            filter_rows::addSpacer(*getScrollView(), filter_rows::kSmallGap);
    }
}

void RefineHairAndMakeupOverlay::addImageToButton(DynamicButton* button, const std::string& name, std::int32_t id) const
{
    filter_rows::showSwatch(button, filter_rows::swatchFile("color", aliasOr(kSwatchAliases, name, resourceName(id))));
}

std::string RefineHairAndMakeupOverlay::resourceName(std::int32_t id) const
{
    const auto found = tagResources_.find(id);
    return found == tagResources_.end() ? std::string() : found->second;
}

void RefineHairAndMakeupOverlay::activateFilterbutton(Node* sender)
{
    // Set even when the tag ends up as it began, so closing after any tap applies.
    anyChange = true;
    if (Row* row = Row::containing(sender)) {
        row->showSelected(!row->isSelected);
        // New ids go to the end, so the list stays in the order of ticking, which
        // removeFirstColorTag() depends on.
        if (row->isSelected)
            ticked(row->typeIndex).push_back(row->parentTypeIndex);
        else
            removeTag(row->typeIndex, row->parentTypeIndex);
        // With colours 4, 7 and 9 ticked, ticking 12 makes four, more than kMostColors, so 4 is
        // dropped and 7, 9 and 12 remain. Styles have no such limit.
        if (row->isSelected && ticked(kColor).size() > kMostColors)
            removeFirstColorTag();
        // Runs after the trimming, so the header shows 3 and not 4.
        updateFilterCategoryCount();
    }
    modifyReset();
}

void RefineHairAndMakeupOverlay::removeTag(int kind, std::int32_t id)
{
    TagIds& ids = ticked(kind);
    if (const auto found = std::ranges::find(ids, id); found != ids.end())
        ids.erase(found);
}

void RefineHairAndMakeupOverlay::removeFirstColorTag()
{
    // Copied before the erase, because the row is still to be found by this id. The list must not
    // be empty.
    const std::int32_t oldest = ticked(kColor).front();
    removeTag(kColor, oldest);
    for (Row* row : filter_rows::rowsIn(*getScrollView())) {
        if (row->typeIndex == kColor && row->parentTypeIndex == oldest) {
            row->showSelected(false);
            return;
        }
    }
}

void RefineHairAndMakeupOverlay::activateDropDownFilters(Node* sender)
{
    // The kind is read before the rebuild, which clears the rows and headers the sender came from.
    bool& open = sender->getTag() == kColor ? colorsShowing : stylesShowing;
    open = !open;
    createBaseFilterLook(FilterLayoutController::kNoScroll);
}

void RefineHairAndMakeupOverlay::modifyReset()
{
    const bool anyTicked = getTotalFilterCount() > 0;
    // "Reset" is already on offer, so a further tick leaves the footer alone.
    if (anyTicked && showReset)
        return;
    // The static flag outlives the flyout, so the next opening can offer "Reset" from the start.
    showReset = canResetShown() = anyTicked;
    updateFooterButtons(false);
}

void RefineHairAndMakeupOverlay::updateFilterCategoryCount()
{
    // Only the shown side's summary and number are written below; the other side keeps its last
    // values.
    for (PlacableLayout* header : groupHeaders_)
        filter_rows::updateNumber(*header, static_cast<int>(ticked(header->getTag()).size()));
    (hairShowing ? hairFilteringType : makeupFilteringType) = summary();
    (hairShowing ? numberOfHairFilters : numberOfMakeupFilters) = getTotalFilterCount();
}

std::string RefineHairAndMakeupOverlay::summary() const
{
    if (getTotalFilterCount() == 0)
        return localized("hair_makeup_ui_all");
    if (getTotalFilterCount() > 1)
        return "Custom";

    // Exactly one id is ticked by now, so if no style is, it must be a colour, and front() has an
    // element.
    const Group& group = shown(ticked(kStyle).empty() ? kColor : kStyle);
    const auto tag = std::ranges::find(group.tags, group.ticked->front(), &Tags::value_type::second);
    // An id can be ticked without being among the closet's tags; the summary is then empty.
    return tag == group.tags.end() ? std::string() : tag->first;
}

void RefineHairAndMakeupOverlay::resetTags()
{
    ticked(kStyle).clear();
    ticked(kColor).clear();
}

void RefineHairAndMakeupOverlay::resetFilters(Node*)
{
    anyChange = true;
    resetTags();
    // Must follow resetTags(): the count is then 0, which withdraws "Reset". The scene is not told
    // yet; that waits for applying or closing.
    modifyReset();
    createBaseFilterLook(FilterLayoutController::kNoScroll);
}

void RefineHairAndMakeupOverlay::applyFilters(Node*)
{
    if (FilteredDressingScene* scene = expectDressingScene()) {
        if (!hairShowing)
            scene->showRefinedMakeup();
        // Makeup may log whenever it is applied, hair only when showRefinedHair() returns true.
        if (!hairShowing || scene->showRefinedHair())
            logApplyIfAsked(*scene, hairShowing);
    }
    closeHairAndMakeupOverlay();
}

void RefineHairAndMakeupOverlay::activateCloseBtn(Node* sender)
{
    setChildEnabled("header.btn", false);
    // Unticking the last tag leaves a count of 0, yet the scene must still refresh; anyChange
    // covers that case.
    if (expectDressingScene() && (getTotalFilterCount() > 0 || anyChange))
        applyFilters(sender);
    else
        closeHairAndMakeupOverlay();
}

} // namespace velloquin
