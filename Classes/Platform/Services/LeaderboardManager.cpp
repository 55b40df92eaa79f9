/*
 * Passes scores and requests for leaderboard screens to the Amazon calls, naming each board by its
 * kind. The build is checked once, in the constructor, and that answer gates every call to the
 * platform after it.
 */
#include "Platform/Services/LeaderboardManager.h"

#include "Platform/Jni/Activity.h"

namespace velloquin {

LeaderboardManager* LeaderboardManager::getInstance()
{
    // Never destroyed, like every manager: a late call at exit still finds it.
    static auto* manager = new LeaderboardManager;
    return manager;
}

LeaderboardManager::LeaderboardManager() : isAmazonBuild_(android_is_amazon_build())
{
    // Every kind gets an entry first, so on Amazon StyleStars and Unused keep the empty name.
    for (const Kind kind : {Kind::ClosetValue, Kind::StyleStars, Kind::Unused, Kind::Likes, Kind::Friends})
        boardNames_[kind] = "";
    if (isAmazonBuild_) {
        boardNames_[Kind::ClosetValue] = "global_top_closet_values";
        boardNames_[Kind::Likes] = "global_top_likes";
        boardNames_[Kind::Friends] = "global_top_friends";
    }
}

const std::string& LeaderboardManager::boardName(Kind kind) const
{
    // Static because the method returns a reference: a value outside the enum, such as 7, gets
    // this lasting empty string. find() also adds no entry, which operator[] would.
    static const std::string none;
    const auto found = boardNames_.find(kind);
    return found == boardNames_.end() ? none : found->second;
}

void LeaderboardManager::submitScore(Kind kind, std::int64_t score)
{
    if (isAmazonBuild_)
        amazon_leaderboardSubmitScore(boardName(kind), score);
}

void LeaderboardManager::showLeaderboard(Kind kind)
{
    if (isAmazonBuild_)
        amazon_leaderboardShow(boardName(kind));
}

void LeaderboardManager::showAllLeaderboards()
{
    if (!isAmazonBuild_)
        return;
    if (amazon_is_leaderboards_enabled())
        amazon_leaderboardShowAll();
    else
        amazon_show_gamecircle();
}

} // namespace velloquin
