#pragma once

#include "Controllers/Framework/BaseController.h"
#include "Network/DroppedCalls.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velloquin {

class GameJSONValue;
class PlacableLayout;
class ScrollCell;

/// The tour tab of the events hub: one module for each tier of the tour, open once the player's career stars reach
/// its threshold and greyed until then.
class JetSetController : public BaseController {
public:
    // Cell tags by module kind.
    static constexpr int kAvailableTierTag = 5;
    static constexpr int kLockedTierTag = 6;

    JetSetController(PushedSceneBase* scene, SceneDataBase* data);
    ~JetSetController() override;

    void initialize() override;
    void prepareSceneForPreservation() override;
    void onApplicationWillEnterForeground() override { inForeground_ = true; }
    void reloadScene() override { runRequests(); }
    void runRequests() override;

    const std::map<int, std::vector<std::int64_t>>& getCellContents() const { return cellContents_; }

private:
    void userEventStoriesCallback(const GameJSONValue& data, bool success, bool handled);
    void rebuild();
    void clearedScrollViewData();
    void buildModules();
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);
    void installListHooks();

    std::vector<std::int64_t> pendingTierIds_;
    std::map<int, std::vector<std::int64_t>> cellContents_;
    /// Held, because a module leaves the list with its cell while the controller may still have to tend it.
    std::vector<engine::Ref<PlacableLayout>> createdModules_;
    bool inForeground_ = false;
    /// The tiers are out, and the tab takes no touch until they come or are given up on.
    bool tiersAwaited_ = false;
    DroppedCalls droppedTiers_;
    /// "header_title" and "header_description" of the last reply, which the tab keeps without showing.
    std::string headerTitle_;
    std::string headerDescription_;
};

} // namespace velloquin
