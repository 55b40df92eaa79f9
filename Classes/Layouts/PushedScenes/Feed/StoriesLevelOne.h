#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velloquin {

class GameJSONValue;
class PlacableScrollView;
class ScrollCell;

/// The fashion feed: the server's stories as a column of cards, in the server's order, a page at a time as the
/// player reaches the bottom. Only the cards of the first screen are built at once; the others get cells of the same
/// size that are filled when they come into view and emptied when they leave it.
class StoriesLevelOne : public LevelOne {
public:
    /// What a card of the feed is made as.
    enum CardKind : int { kHeaderCard = 0, kStoryCard = 1, kFooterCard = 2 };

    StoriesLevelOne();
    ~StoriesLevelOne() override;

    void onEnter() override;
    void onExit() override;
    std::string getObjectType() const override { return "StoriesLevelOne"; }

    void setupTabBar() override;
    void createModules() override;
    void createHomePageModules() override;
    void runRequests() override;

    void loadMoreModules();
    void storyDataCallback(const GameJSONValue& data, bool success, bool handled);
    void clearedScrollViewData();
    /// The card of a story, or null for another kind or a story that is not cached.
    PlacableLayout* createHomeModules(std::int64_t storyId, int kind);
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);
    void showTipPopup(engine::Node* sender = nullptr);

    const std::string& getLastId() const { return lastId; }
    const std::string& getIndex() const { return index; }

private:
    static constexpr std::int64_t kNoStory = -1;

    void onBackKey(engine::Event* event) override;
    void releaseBuiltCards();
    /// The list's calls into the feed: its cells, its end, its pull to refresh and its clearing.
    void bindList(PlacableScrollView& list);

    /// The story ids that each cell shows, by the cell's index; a story cell holds one.
    std::map<int, std::vector<std::int64_t>> cellStories;
    bool loadingMore = false;
    bool firstPagePending = false;
    std::vector<std::int64_t> pendingStoryIds;
    // The paging cursors of the last reply, sent back as they came.
    std::string lastId;
    std::string index;
    /// Cards built at once in the current pass. They are held, so that one whose cell has been emptied meanwhile is
    /// not reached through a stale pointer.
    std::vector<engine::Ref<PlacableLayout>> builtCards;
    /// The size of the last card built at once, which the cells filled later take.
    engine::Size cardSize;
    std::int64_t goToStoryId = kNoStory;
    /// While the feed scrolls to the story it was asked for, the list's own loading of cells waits.
    bool suppressCellLoading = false;
};

} // namespace velloquin
