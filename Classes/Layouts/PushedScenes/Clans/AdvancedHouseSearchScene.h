#pragma once

#include "Layouts/Clans/ClanSearchState.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Network/DroppedCalls.h"

#include <string>
#include <vector>

namespace velloquin {

class GameJSONValue;

/// The clan search of the modern interface: a scene whose search row also opens the refine flyout, which narrows the
/// search by region, language and privacy. The results are the same paged clan cards as in the search popup.
class AdvancedHouseSearchScene : public LevelOne, public ClanSearchState {
public:
    AdvancedHouseSearchScene();
    ~AdvancedHouseSearchScene() override;

    std::string getObjectType() const override { return "AdvancedHouseSearchScene"; }
    void onEnter() override;
    void onExit() override;
    void onApplicationWillEnterForeground() override;
    void sceneRegainedFocus() override;
    void sceneLostFocus() override;

    // Taps
    void searchPressed(engine::Node* sender = nullptr);
    void searchNext() override { searchPressed(nullptr); }
    void activateRefineSearch(engine::Node* sender = nullptr);

    // The list
    void loadCell(ScrollCell* cell) { loadResultCell(cell); }
    void unloadCell(ScrollCell* cell) { unloadResultCell(cell); }
    void loadData();

    void searchClanCB(const GameJSONValue& data, bool success, bool handled);
    /// The refine button's badge: how many choices of the flyout are on.
    void updateHeaderCount();

    /// How a selection of the refine flyout travels: one region as it is listed, several in lower case.
    static std::string regionParameter(const std::vector<std::string>& codes, const std::vector<bool>& selected);
    static std::string languageParameter(const std::vector<std::string>& codes, const std::vector<bool>& selected);

    // The refine selection, which the flyout changes in place.
    std::vector<std::string> refineRegionCodes;
    std::vector<std::string> refineLanguageCodes;
    std::vector<std::string> refineStatusKeys;
    std::vector<bool> refineRegionFlags;
    int refineStatusIndex = 0;
    std::vector<bool> refineLanguageFlags;

private:
    void onBackKey(engine::Event* event) override;
    void enableSearchButton(bool enabled) override;

    void createClanModules();
    void addSearchHeader();
    void removeSearchHeader();
    void startSearch(bool initialSearch);
    void sendSearch(bool initialSearch);
    void endDroppedSearch();

    /// Hears of the search that a notice on another call drops.
    DroppedCalls droppedSearch_;
};

} // namespace velloquin
