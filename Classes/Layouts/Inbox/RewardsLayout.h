#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velloquin {

class RewardsLevelTwoPopup;
class ScrollCell;
class StoreTypeLayout;

/// The list of the rewards story: a heading, a perk line and a grid of the unlocked hair and makeup for each closet
/// level. Rows past the first screenful are empty cells of remembered sizes, built when they come into view.
class RewardsLayout : public PlacableLayout {
public:
    struct TRowData {
        enum Type : int { kTiles = 0, kStory = 1, kHeading = 2, kSpacer = 3, kNothing = 4 };

        int type = kNothing;
        std::string text;
        std::vector<std::int64_t> ids;
        std::vector<std::string> names;
        int unlockValue = -1;
        int level = -1;
        bool locked = true;
    };

    explicit RewardsLayout(RewardsLevelTwoPopup* owner);

    void onEnter() override;

    void addSpacer();
    void addStoryItem(const std::string& text);
    void addHeader(int level, bool locked, int value);
    /// The tile, or null in placeholder mode.
    StoreTypeLayout* createGarmentModules(std::int64_t id, const std::string& name, int value);

    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);

    /// What each cell shows, or will show once it comes into view, by the cell's index.
    const std::map<int, TRowData>& getRows() const { return rows; }

    /// Tiles in the current grid row.
    int rowModuleCount = 0;

private:
    static PlacableLayout* createSpacer();
    static PlacableLayout* createStoryItem(const std::string& text);
    static StoreTypeLayout* createModule(std::int64_t id, const std::string& name);
    static PlacableLayout* createHeader(int level, bool locked, int value);

    /// Switches to placeholders once the list's visible area is filled; they stay.
    bool usePlaceholders();
    void storeRow(TRowData row);
    void addRow(engine::Node* node, engine::Size& remembered);

    RewardsLevelTwoPopup* popup;
    std::map<int, TRowData> rows;
    engine::Size moduleSize;
    engine::Size storySize;
    engine::Size spacerSize;
    engine::Size headerSize;
};

} // namespace velloquin
