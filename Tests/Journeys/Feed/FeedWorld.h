#pragma once

#include "Network/ServerCall.h"
#include "Tests/Support/GameDriver.h"

namespace test {

// Stories of the sample feed that tests rely on.
inline constexpr int kSpringStory = 9001;
inline constexpr int kShopStory = 9002;
inline constexpr int kGardenPartyStory = 9003;
inline constexpr int kPicturedStory = 9004;
inline constexpr int kColourStory = 9010;
inline constexpr int kStoriesOnAPage = 6;
inline constexpr int kSampleStories = 20;

/// Brings every story of the sample feed into the model cache, as the feed's pages would.
inline void cacheAllStories(GameDriver& game)
{
    static const char owner = 0;
    for (const char* lastId : {"", "9006", "9012", "9018"}) {
        velloquin::ActionParams params;
        if (*lastId)
            params = velloquin::ActionParams({{"last_id", lastId}, {"index", "0"}});
        velloquin::callServer(&owner, "GetUserStories", params);
    }
    game.settle();
}

} // namespace test
