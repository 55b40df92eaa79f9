// A long random game on a failing network. TIVRO_MONKEY_STEPS sets how long, and TIVRO_MONKEY_SEED the seed of the
// first run; each further run takes the next seed.

#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Tests/Journeys/Monkey/Monkey.h"
#include "Tests/Support/Journey.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace velloquin {
namespace {

constexpr int kDefaultSteps = 600;
constexpr std::uint64_t kDefaultSeed = 1;
/// Enough to buy what the shop sells, so that the purchases are part of the game.
constexpr const char* kWallet = R"("cash": 40000, "diamonds": 400, "tickets": 40)";
/// The older interface's screens.
constexpr const char* kClassicInterface = R"("is_classic_ui": true, "is_classic_layout": true,
    "is_classic_style": true, "style_screen_version": 2, "multiple_persons_enabled": false)";

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

/// Downloads that the server spoiled on purpose, and the game found unreadable.
bool isSpoiledDownload(const std::string& problem)
{
    return problem.starts_with("damaged file: ") && problem.find("/Assets/") != std::string::npos;
}

std::vector<std::int32_t> sorted(std::vector<std::int32_t> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

/// Each run is a seed; odd ones play the classic screens of the older interface.
class MonkeyJourney : public test::Journey, public testing::WithParamInterface<int> {
protected:
    std::string account() const
    {
        return std::string("{") + kWallet + (GetParam() % 2 == 0 ? "" : std::string(", ") + kClassicInterface) + "}";
    }

    std::uint64_t seed() const { return fromEnvironment("TIVRO_MONKEY_SEED", kDefaultSeed) + GetParam(); }
    int steps() const { return static_cast<int>(fromEnvironment("TIVRO_MONKEY_STEPS", kDefaultSteps)); }

    std::vector<std::int32_t> closetOnServer() const
    {
        std::vector<std::int32_t> ids;
        for (const auto& garment : server.account()["garments"].elements())
            ids.push_back(garment.GetInt());
        return sorted(ids);
    }
};

TEST_P(MonkeyJourney, RandomPlayOnAFailingNetworkBreaksNothing)
{
    game.launch({.account = account()});
    test::Monkey monkey(game, server, seed());
    try {
        monkey.play(steps());
        monkey.finish();
    } catch (const std::exception& problem) {
        FAIL() << problem.what();
    }

    std::printf("The monkey saw %s.\n", monkey.reach().c_str());
    const std::string where =
        StringUtil::format("after %d steps of the seed %s", monkey.stepsTaken(), std::to_string(seed()));
    const GameJSONValue account = server.account();
    EXPECT_EQ(game.cashShown(), account["cash"].GetInt()) << where;
    EXPECT_EQ(game.diamondsShown(), account["diamonds"].GetInt()) << where;
    EXPECT_EQ(game.ticketsShown(), account["tickets"].GetInt()) << where;

    const std::int64_t userId = HudTopLayout::getCachedUserID();
    EXPECT_EQ(userId, account["id"].GetInt()) << where;
    const auto user = copyModel<UserDataObject>(userId);
    ASSERT_TRUE(user) << where;
    EXPECT_EQ(user->cash, account["cash"].GetInt()) << where;
    EXPECT_EQ(user->diamonds, account["diamonds"].GetInt()) << where;
    EXPECT_EQ(user->tickets, account["tickets"].GetInt()) << where;
    const auto closet = copyModel<UserGarmentsDataObject>(userId);
    ASSERT_TRUE(closet) << where;
    EXPECT_EQ(sorted(closet->garments), closetOnServer()) << where;
    for (const std::string& problem : game.takeAssetProblems()) {
        if (!isSpoiledDownload(problem))
            ADD_FAILURE() << problem << ", " << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyJourney, testing::Range(0, 2));

} // namespace
} // namespace velloquin
