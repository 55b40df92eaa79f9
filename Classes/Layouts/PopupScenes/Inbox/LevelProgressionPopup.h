#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velloquin {

class PlacableScrollView;
class ScrollCell;

/// One closet level as the level progression lists it.
struct LevelProgressionEntry {
    std::string image;
    std::string status;
    std::int32_t closetLevel = 0;
    std::int64_t unlockValue = 0;
    std::vector<std::int32_t> hairIds;
    std::vector<std::int32_t> makeupIds;
    std::vector<std::int32_t> garmentIds;
    std::int32_t cash = 0;
    std::int32_t diamonds = 0;
    std::int32_t tickets = 0;
    bool locked = false;
    float styleBonus = 0;
};

/// Every closet level with its picture, number and state, one of them opened to show what it pays and unlocks. The
/// list is of cells of fixed sizes, filled as they come into view.
class LevelProgressionPopup : public GenericPopup {
public:
    /// The kind of a cell. 4 is not used.
    enum class Type : int {
        image = 0,
        spacer = 1,
        levelText = 2,
        statusText = 3,
        hairPrize = 5,
        makeupPrize = 6,
        styleBonus = 7,
        showRewardsButton = 8,
        hideRewardsButton = 9,
        garmentPrize = 10,
        cashPrize = 11,
        diamondPrize = 12,
        ticketPrize = 13,
    };

    LevelProgressionPopup();
    ~LevelProgressionPopup() override;

    void onEnter() override;
    void activateBtnClose(engine::Node* sender = nullptr) override;

    void expandTapHandler(engine::Node* sender);
    void colapseTapHandler(engine::Node* sender);
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);

    const std::vector<LevelProgressionEntry>& getEntries() const { return entries; }
    int getExpandedIndex() const { return expandedIndex; }
    /// The kind of each cell, by its index.
    const std::map<int, Type>& getCellTypes() const { return cellTypes; }

private:
    void collectData();
    void getSizeInfo();
    void addNullModules();
    /// The cells of an expanded entry between its level's lines and its hide button, each with its tag.
    std::vector<std::pair<Type, int>> rewardCells(const LevelProgressionEntry& entry) const;
    void addDataToScrollView(PlacableScrollView* view, Type type, int entry, int tag);
    void clearScrollViewWorkorder();
    void scrollToDataIndex(int index);

    PlacableLayout* addModule(Type type, const LevelProgressionEntry& entry, std::int32_t garmentId);
    PlacableLayout* createGarmentPrize(Type type, const LevelProgressionEntry& entry, std::int32_t garmentId);
    PlacableLayout* createStyleBonus(const LevelProgressionEntry& entry);
    PlacableLayout* createCurrencyPrize(Type type, const LevelProgressionEntry& entry);
    /// The entry index that the tapped widget's row carries, or -1.
    static int entryIndexOf(engine::Node* sender);
    bool isValidEntry(int index) const;

    std::vector<LevelProgressionEntry> entries;
    int expandedIndex = -1;
    int lastCollapsedIndex = -1;
    std::int64_t userClosetValue = 0;
    std::map<Type, engine::Size> typeSizes;
    std::map<int, int> cellEntries;
    std::map<int, Type> cellTypes;
};

} // namespace velloquin
