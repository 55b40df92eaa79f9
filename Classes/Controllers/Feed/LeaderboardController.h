#pragma once

#include <string>

namespace velloquin {

class PlacableLayout;
class PlacableScrollView;

/// Adds the server's leaderboards to the what's-hot list: for each a title and subtitle, then a strip of its rows.
class LeaderboardController {
public:
    static LeaderboardController* getInstance();
    static void tearDown();

    /// Adds the cells of one leaderboard of the model cache. A board that has no row, or is not cached, adds none.
    void addLeaderboard(PlacableScrollView* list, long id);
    void destroyAllLeaderboards() {}

    // The filler cells, parsed and autoreleased.
    static PlacableLayout* addSpacer();
    static PlacableLayout* addTitle(const std::string& text);
    static PlacableLayout* addSubTitle(const std::string& text);
    static PlacableLayout* addDivider();
};

} // namespace velloquin
