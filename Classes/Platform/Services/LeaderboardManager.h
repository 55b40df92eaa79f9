#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace velloquin {

/// The player's scores on the platform's own leaderboards, and the platform's screens that show them. Only the
/// Amazon build has them; elsewhere every call does nothing. Main thread only.
class LeaderboardManager {
public:
    /// What a score counts. Each kind has its board; a kind without one passes the empty name.
    enum class Kind : int { ClosetValue = 0, StyleStars = 1, Unused = 2, Likes = 3, Friends = 4 };

    static LeaderboardManager* getInstance();

    void submitScore(Kind kind, std::int64_t score);
    void showLeaderboard(Kind kind);
    /// Every board, or the platform's overview when its boards are switched off.
    void showAllLeaderboards();

    const std::string& boardName(Kind kind) const;

private:
    LeaderboardManager();

    std::map<Kind, std::string> boardNames_;
    bool isAmazonBuild_;
};

} // namespace velloquin
