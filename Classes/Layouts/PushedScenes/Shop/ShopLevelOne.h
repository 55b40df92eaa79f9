#pragma once

#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Layouts/Shop/StoreData.h"

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

namespace velloquin {

class ScrollCell;

/// The shop's home: the new arrivals, and the ways into its garment list by brand and by type.
class ShopLevelOne : public LevelOne {
public:
    enum Tab : int { kNewArrivals = 0, kByBrand = 1, kByType = 2 };

    ShopLevelOne();

    void onEnter() override;
    void onApplicationWillEnterForeground() override { skipNextReload = true; }
    std::int64_t getObjectDataId() const override { return currentTab; }

    void runRequests() override;
    void createModules() override;
    void setupTabBar() override;
    void createHomePageModules() override;
    void tabActionOne(engine::Node* sender) override;
    void tabActionTwo(engine::Node* sender) override;
    void tabActionThree(engine::Node* sender) override;

private:
    void loadData();
    void showTab(Tab tab);
    void loadByBrand();
    void loadByType();

    /// Builds the next section, and leaves the rest to later work orders.
    void loadNewGarment();
    void addSectionTitle(const std::string& title);
    void addNewArrival(std::int32_t garmentId);
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);

    void activateBrandIcon(engine::Node* sender);
    void activateStoreType(engine::Node* sender);
    void garmentModalCloseCB(engine::Node* closeButton);
    void showTipPopup();
    void onBackKey(engine::Event* event) override;

    int currentTab = kByBrand;
    bool isDataRequested = false;
    bool skipNextReload = false;

    std::deque<StoreData::Section> pendingNewestSections;
    /// The garments of the rows that have tiles only while in view, by the index of their cell.
    std::map<int, std::vector<std::int32_t>> lazyRowGarments;
    /// How many garments of the section being built have gone to such rows.
    int sectionTileCount = 0;
    engine::Size tileSize;
};

} // namespace velloquin
