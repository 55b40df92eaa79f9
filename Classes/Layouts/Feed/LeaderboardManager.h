#pragma once

#include <cstdint>

namespace velloquin {

/// The player's scores on the platform's own leaderboards, which only the Amazon build has.
// TODO: not built yet. No score is submitted.
class LeaderboardManager {
public:
    enum class Kind : int { ClosetValue = 0, StyleStars = 1, Likes = 3, Friends = 4 };

    static LeaderboardManager* getInstance()
    {
        static LeaderboardManager manager;
        return &manager;
    }

    void submitScore(Kind /*kind*/, std::int32_t /*score*/) {}
};

} // namespace velloquin
