#pragma once

#include "Layouts/Filters/Model/FilterDataInfo.h"
#include "UI/Layout/PlacableLayout.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velloquin {

class FilterCategoryItem;
class FilterDelegate;
class FilterLayoutItem;
class Quad;
class ScrollCell;
class VQAnimation;

/// The slide-in filter panel: the categories on the left, and on the right the values of the chosen one or the
/// sub-values of one value. Taps change the filter model at once; the owner refilters when the panel has closed.
class FilterLayout : public PlacableLayout {
public:
    /// Made by FilterDelegate::createFilters.
    FilterLayout(FilterDelegate* owner, bool withWearing);
    ~FilterLayout() override;

    /// Adds the panel to `parent`, cut to its height, with the body waiting above it.
    void placeIn(engine::Node* parent);
    /// Null leaves the panel with nobody to refilter.
    void setOwner(FilterDelegate* owner) { owner_ = owner; }

    /// Ignored while the panel is open or moving.
    void playShowEffect();
    /// Ignored unless the panel is open.
    void playHideEffect();
    /// The close of an owner's button: when the panel is open and still, disables the button that was tapped and slides
    /// the panel out. False when the panel cannot close now.
    bool closeByTapOf(engine::Node* sender);
    /// From the end of the slide in to the end of the slide out. See also getisAnimating().
    bool isOpen() const { return open_; }

    /// Shows the values of the category at that position in the model.
    void selectCategory(int index);
    /// Presses the category buttons, or the rows, that show this text, also while the panel is closed.
    void forceActivateCategoryFilter(const std::string& label);
    void forceActivateSubFilter(const std::string& text);
    void externallyApplyCategory(const std::string& valueName, const std::string& categoryName, bool openSubList,
                                 bool refilter);
    /// Toggles the row's value.
    void processFilterPressed(FilterLayoutItem* row);

    /// Shows each row as the model has it.
    void updateSelectedItems();
    /// Shows the rows of that text as selected, without changing the model.
    void makeSubFilterShowSelected(const std::string& text);

    void clearFilters();
    void clearUsedFilter();
    void removedWearingFilter();

    // Tap handlers that owners bind or call.
    void categoryPressed(engine::Node* sender);
    void clearPressed(engine::Node* sender);
    void pillSelectPressed(engine::Node* pill);

    // The panel has no default selection, summary text or highlights of its own.
    void selectDefaultFilter() {}
    void updateFilterText() {}
    void setupSlideInEffect() {}
    void clearFilterHighlights() {}
    static void setIsDefaultFilterSelected(bool selected) { isDefaultFilterSelected = selected; }

    void parseLayout() override;
    void onEnter() override;
    void onExit() override;
    void updateTweenAction(float value, const std::string& key) override;

    /// Called with a pill that is tapped while the panel is closed.
    TapHandler openHandler;
    static inline bool isDefaultFilterSelected = false;

private:
    // Structure and effects.
    void clipBodyToPanel();
    void setupUIElements();
    void setupCategoryBtns();
    FilterCategoryItem* addCategoryButton(int index, const std::string& name, const std::string& label,
                                          const TapHandler& handler);
    void selectCategoryButton();
    void highlightSelectedCategories();
    void showBackBtn(bool shown);
    void clearHorizontalScrollView();
    void setListsActive(bool active);
    void disableTouchOnCloseOfFilters();
    void playEffect(const std::string& file, const std::string& widget, const std::string& label,
                    void (FilterLayout::*finished)(VQAnimation*));
    void animationInFinished(VQAnimation* animation);
    void animationOutFinished(VQAnimation* animation);
    void addTouchBlocker();
    void removeTouchBlocker();
    void runSceneEffects();

    // The value list.
    void showCategoryValues(int index);
    void showSubValues(const FilterDataInfo& value);
    void addFilterButtons(const FilterInfo& category, bool isBrand);
    void addLazyRow(const FilterDataInfo& value, int index, bool isBrand);
    void addSubFilterButtons(const FilterDataInfo* value);
    void addBackRow(const std::string& layout, const std::string& text, const TapHandler& handler,
                    const FilterDataInfo* value);
    FilterLayoutItem* addItem(const std::string& layout, const std::string& text, int index, const TapHandler& handler,
                              const FilterDataInfo* value, ScrollCell* cell = nullptr);
    FilterLayoutItem* getItemLayout(const std::string& layout, const FilterDataInfo* value);
    TapHandler handlerFor(const FilterDataInfo& value);
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);
    void clearScrollView();
    void removeFilterItems();
    void resetPositioning() { rowPosition_ = {}; }

    // Taps.
    void filterPressed(engine::Node* sender);
    void subFilterPressed(engine::Node* sender);
    void subItemPressed(engine::Node* sender);
    void clearFilterItem(engine::Node* sender);
    void removeCategory(engine::Node* sender);
    void usedSelected();
    void backPressed();
    void closePressed();
    bool acceptsTaps() const { return open_ || forced_; }
    bool isSeasonCategory() const;
    void selectionChanged();
    void refilterNowOrOnClose();

    PlacableScrollView* valueList_ = nullptr;
    PlacableScrollView* categoryList_ = nullptr;
    /// Only in layouts that carry their own pills.
    PlacableScrollView* pillRow_ = nullptr;
    engine::Vec2 rowPosition_;
    FilterDelegate* owner_;
    bool withWearing_;
    bool open_ = false;
    /// An owner is pressing a button from code.
    bool forced_ = false;
    bool subListShown_ = false;
    bool refilterPending_ = false;
    int selectedCategoryIndex_ = -1;
    int selectedValueIndex_ = -1;
    int selectedSubValueIndex_ = -1;

    engine::Ref<FilterCategoryItem> wearingButton_;
    /// One slot for each category of the model; null where it has no button.
    std::vector<engine::Ref<FilterCategoryItem>> categoryButtons_;
    std::vector<engine::Ref<FilterLayoutItem>> rows_;
    /// What each cell of the value list shows, by its row.
    std::map<int, FilterValueKey> cellValues_;
    engine::Ref<Quad> touchBlocker_;
    engine::Ref<VQAnimation> slide_;
    engine::Ref<VQAnimation> fade_;
};

} // namespace velloquin
