#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Inbox/RewardsLayout.h"
#include "Layouts/PopupScenes/Inbox/RewardsLevelTwoPopup.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace velloquin;

namespace {

/// The closet levels of the sample world.
constexpr int kSampleLevels = 12;
constexpr int kManyLevels = 100;

std::string idsOf(const std::vector<std::int32_t>& ids)
{
    return fmt::format("[{}]", fmt::join(ids, ", "));
}

/// A tier as the server sends it: the level and what it needs, and the hair and makeup of `like`.
std::string tierModel(int level, std::int32_t unlockValue, int nextTier, const ClosetValueTierDataObject& like)
{
    return fmt::format(R"({{"$": "ClosetValueTierData", "id": {0}, "closet_level": {0}, "unlock_value": {1},
        "next_tier_id": {2}, "ticket_bonus": 0, "ticket_cap": {3}, "production_ready": true,
        "level_up_msg": "Your closet has reached level {0}.", "level_up_img": "level_up/{0}.jpg",
        "minimum_style_score_boost": {4}, "hair": {5}, "makeup": {6},
        "reward_prizes": {{"tickets": {7}, "cash": {8}, "diamonds": 0, "garments": ""}}}})",
                       level, unlockValue, nextTier, like.ticketCap, like.minimumStyleScoreBoost, idsOf(like.hair),
                       idsOf(like.makeup), 5 + level, 500 * level);
}

/// Lengthens the ladder that the game holds to `levels`: each level past the last of the sample world unlocks what
/// the sample level of its place in the twelve unlocks, at a closet value 100,000 above the level before it.
void lengthenLadderTo(int levels)
{
    std::vector<std::string> models;
    std::optional<ClosetValueTierDataObject> last = copyModel<ClosetValueTierDataObject>(kSampleLevels);
    if (!last)
        throw std::runtime_error("the game holds no closet levels");
    std::int32_t unlockValue = last->unlockValue;
    models.push_back(tierModel(kSampleLevels, unlockValue, kSampleLevels + 1, *last));
    for (int level = kSampleLevels + 1; level <= levels; ++level) {
        const auto like = copyModel<ClosetValueTierDataObject>((level - 1) % kSampleLevels + 1);
        unlockValue += 100'000;
        models.push_back(tierModel(level, unlockValue, level < levels ? level + 1 : 0, *like));
    }
    test::FrameworkRig::storeModels(fmt::format("[{}]", fmt::join(models, ", ")));
}

bool isOpen()
{
    const auto* story = sceneStack().currentPopupAs<RewardsLevelTwoPopup>();
    return story && story->isReady;
}

struct Opening {
    double seconds = 0;
    int cells = 0;
};

/// The best of a few openings, from the push until its first screen is built, and the cells of its list.
Opening openStory(test::GameDriver& game)
{
    constexpr int kOpenings = 5;
    Opening story;
    for (int opening = 0; opening < kOpenings; ++opening) {
        const double seconds = yardstick::seconds(
            [&] {
                sceneStack().pushPopup("RewardsLevelTwoPopup", "modal");
                game.waitUntil(isOpen, "the rewards story");
            },
            1);
        story.seconds = opening == 0 ? seconds : std::min(story.seconds, seconds);
        game.settle();
        story.cells =
            sceneStack().currentPopupAs<RewardsLevelTwoPopup>()->getRewardsLayout()->getScrollView()->getCellCount();
        sceneStack().popAllPopup(false, true);
        game.settle();
    }
    return story;
}

} // namespace

YARDSTICK(OpenRewardsStory)
{
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch({.account = R"({"closet_level": 1})"});

    const Opening few = openStory(game);
    lengthenLadderTo(kManyLevels);
    const Opening many = openStory(game);
    if (many.cells <= few.cells)
        throw std::runtime_error("the story did not grow with the levels");
    yardstick::report("open_rewards_story_100_levels", many.seconds, few.seconds, 2);
}
