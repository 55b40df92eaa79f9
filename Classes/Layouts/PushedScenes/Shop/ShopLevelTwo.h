#pragma once

#include "Layouts/Filters/FilterDelegate.h"
#include "Layouts/PushedScenes/Framework/LevelTwo.h"
#include "Layouts/PushedScenes/Shop/ShopEventContext.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

namespace velloquin {

class FilterHeaderLayout;
class GarmentIconLayout;
class ScrollCell;

/// The shop's list of the garments that pass the filters. Rows out of view are empty, and their tiles are reused.
class ShopLevelTwo : public LevelTwo, public FilterDelegate {
public:
    static constexpr int kGarmentsPerPage = 1000;

    ShopLevelTwo();
    ~ShopLevelTwo() override;

    /// Builds the list afresh from the selection, unless the filter panel stands open.
    void refilter() override;
    /// For a selection that was made elsewhere while this scene is current.
    void reloadScene() override;
    void closeFilter(engine::Node* sender) override;
    /// The scene has no tabs to highlight.
    void highlighteFilterSelected() {}

    /// Whether the offer to earn cash heads the list.
    bool getShowingEarnAlert() const { return showingEarnAlert; }
    void setShowingEarnAlert(bool showing) { showingEarnAlert = showing; }

    void onEnter() override;
    void onExit() override;
    void setupTabBar() override;
    void sceneRegainedFocus() override;
    std::string getObjectType() const override { return "ShopLevelTwo"; }

    /// Set by a garment's popup after a purchase.
    bool refreshAfterPurchase = false;

private:
    void setUpList();
    void fitListUnderFilterHeader();
    void setUpHeader();

    // Filters
    FilterLayout* filterPanel();
    void openFilter(engine::Node* sender);
    void clearFilter(engine::Node* sender);

    // The list
    void emptyList();
    void addGarments();
    void garmentIconWorker(std::int32_t id);
    void addSeasonDivider();
    GarmentIconLayout* takeTile(std::int32_t id);
    GarmentIconLayout* createGarmentModule(std::int32_t id);
    void emptyTilePool();
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);
    void loadMoreData();
    void removeFirstRow();
    void createNullContentLayout();
    void checkShowEarnCashAlert();
    void garmentModalCloseCB(engine::Node* closeButton);

    // The event that the shop was opened for
    void adoptEvent(const LevelTwoData& data);
    void showTipPopup();
    void loadHiddenRequirementsUrl();
    void activateFilterFromRestictionPopup(engine::Node* requirement);
    void readStory();
    void closedEventDetails();

    ShopEventContext event_;
    bool showingEarnAlert = false;
    engine::Ref<FilterHeaderLayout> filterHeader;

    /// By the index of the row's cell.
    std::map<int, std::vector<std::int32_t>> rowGarments;
    std::deque<engine::Ref<GarmentIconLayout>> tilePool;
    engine::Size tileSize;
    /// How many garments the last of the empty rows stands for.
    int rowTileCount = 0;
    /// Where, among the shop's garments, the next page starts.
    std::size_t nextGarmentIndex = 0;

    bool outOfSeasonChecked = false;
    engine::Ref<PlacableLayout> seasonDivider;
};

} // namespace velloquin
