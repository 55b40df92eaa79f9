#pragma once

#include "Data/Models/Feed/LeaderboardDataObject.h"
#include "UI/Layout/PlacableLayout.h"

#include <map>

namespace velloquin {

class DynamicButton;
class GameJSONValue;
class ScrollCell;

/// One leaderboard's rows as a horizontal strip. Once the strip has filled its width, rows are cells of the last
/// row's size that are built as they come into view; at its end the strip asks once for a further page.
class LeaderboardListLayout : public PlacableLayout {
public:
    explicit LeaderboardListLayout(long id);

    virtual long getLeaderboardID() const { return leaderboardId_; }
    virtual void setLeaderboardID(long id) { leaderboardId_ = id; }

    std::string getObjectType() const override { return "LeaderboardListLayout"; }
    void onEnter() override;
    void onExit() override;

    static PlacableLayout* addSpacer();
    /// Gives a cell to each row of the model beyond those that have one.
    void addModules();
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);
    /// The strip has reached its end.
    void getLeaderboardData();
    void getLeaderboardsCallback(const GameJSONValue& data, bool success, bool handled);

    unsigned int getRowsAdded() const { return rowsAdded_; }
    bool isDone() const { return done_; }

private:
    long leaderboardId_;
    unsigned int rowsAdded_ = 0;
    bool done_ = false;
    engine::Size rowSize_;
    std::map<int, std::size_t> cellRows_;
};

/// One row of a leaderboard: picture, rank, level, name, place and score. A row with a link opens it.
class LeaderboardItemLayout : public PlacableLayout {
public:
    using LeaderBoardItem = LeaderboardDataObject::LeaderBoardItem;

    explicit LeaderboardItemLayout(LeaderBoardItem item);

    virtual const LeaderBoardItem& getLeaderBoardItem() const { return item_; }
    virtual void setLeaderBoardItem(const LeaderBoardItem& item) { item_ = item; }

    std::int64_t getObjectDataId() const override { return item_.id; }
    std::string getObjectType() const override { return "LeaderboardItemLayout"; }
    void onEnter() override;
    void onExit() override;

    void profileImageLoaded(DynamicButton* picture);
    void activateBtn(engine::Node* sender);

private:
    LeaderBoardItem item_;
};

} // namespace velloquin
