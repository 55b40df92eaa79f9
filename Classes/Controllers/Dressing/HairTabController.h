#pragma once

#include "Controllers/Framework/BaseController.h"
#include "Engine/Math/Geometry.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/HairState.h"
#include "UI/Layout/PlacableLayout.h"

#include <map>
#include <set>

namespace velloquin {

class BaseDressScene;
class ScrollCell;
class StyleListRefine;

/// Fills the dressing room's list with the sectioned hair tab: favourite and recent hair, styles, and accessories,
/// under a bar of three buttons.
///
/// In filter mode, when the room shows hair and makeup filters, the buttons are sub-tabs and one section shows at a
/// time. In jump mode the three share the list, and the buttons scroll to them.
class HairTabController : public BaseController {
public:
    /// The accessories that `eventId` features are listed first.
    HairTabController(PlacableScrollView* list, std::int32_t eventId, BaseDressScene& scene);
    ~HairTabController() override;

    void initialize() override {}
    /// Fills the emptied list, and scrolls to that accessory if there is one.
    void createBaseHairLook(GarmentId focusAccessoryId = kNoGarment);
    void clearScrollViewData();
    /// Takes the bar and the refine header out of the list.
    void removeSectionHeaders();
    void refineLayoutSelectButton(int button);

    /// Appends a note that stands for an empty section.
    static void addStyleEmptyText(PlacableScrollView* list, const std::string& text);

    /// Runs before the list is cleared.
    FastDelegate0 clearDataDelegate;
    bool showLockedHair = true;
    bool showLockedAccessories = true;

private:
    /// The buttons of the bar. In jump mode their numbers also tag the cells at which the bar changes.
    enum Button { kAccessoriesButton = 1, kStylesButton = 2, kRecentButton = 3 };

    enum class Tile { Style, LockedStyle, Colour, Accessory };
    struct RowItem {
        GarmentId id;
        Tile tile;
    };
    using RowItems = std::vector<RowItem>;

    bool isFilterMode() const;
    bool shows(HairSection section) const;

    // The bar
    void creatHairListRefine();
    void activateHairTab(HairSection section);
    void activateRefineBtn(engine::Node* button);
    void markSection(Button button, int headerRow);
    void followLoadedCell(const ScrollCell& cell);
    void followUnloadedCell(const ScrollCell& cell);

    // Headers
    void addStyleListHeader(const std::string& title, int count, int maximum);
    void addRefineHeader(const std::string& title);

    // Hair
    void addRecentHair();
    void addRecentandFavoriteHair();
    void addHair();
    RowItems listUnlockedHair() const;
    RowItems listLockedHair() const;
    PlacableLayout* createStyleTile(GarmentId id, bool locked);
    PlacableLayout* createColourTile(GarmentId id);

    // Accessories (HairTabAccessories.cpp)
    GarmentIds createAccessoriesVector() const;
    void sortAccessories(GarmentIds& ids) const;
    bool isFeatured(const std::string& name) const;
    void addAccessories(GarmentId focusAccessoryId);
    PlacableLayout* createAccessoryRow(GarmentId id);
    void updateAccessoryTags(PlacableLayout& row, const std::string& name) const;
    void activateBuyAccessory(engine::Node* button);

    // Rows, most of which get their tiles only while they are in view
    void addTiles(const RowItems& items);
    PlacableLayout* createTile(const RowItem& item);
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);

    BaseDressScene& scene_;
    std::int32_t eventId_;
    HairLists hair_;
    /// By the index of the row.
    std::map<int, RowItems> rowItems;
    engine::Ref<StyleListRefine> refineLayout;
    engine::Ref<PlacableLayout> refineHeader;
};

} // namespace velloquin
