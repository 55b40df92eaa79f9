#include "Engine/Render/TextureCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/Profiles/ProfileLayout.h"
#include "Layouts/PushedScenes/Profiles/ProfileLevelOne.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace velloquin;

namespace {

/// A classic player of the large world, on the own profile.
class Profile {
public:
    Profile() : server({.large = true}), game(&server) { game.launch({.account = R"({"is_classic_ui": true})"}); }

    /// Opens the profile anew, so that its closet is asked for again.
    ProfileLayout& open()
    {
        SwitchSceneManager::switchScene(SceneType::Profile);
        game.waitForScene("ProfileLevelOne");
        game.settle();
        return *sceneStack().currentSceneAs<ProfileLevelOne>()->getProfileLayout();
    }

    void leave()
    {
        SwitchSceneManager::switchScene(SceneType::Stories);
        game.settle();
    }

    test::TestServer server;
    test::GameDriver game;
};

/// The best of a few openings of the closet page, until its first batch is placed; the first downloads the art.
double openClosetOf(Profile& profile, int garments, int visits = 5)
{
    profile.server.setAccount(fmt::format(R"({{"closet_size": {}}})", garments));
    double best = 0;
    for (int visit = 0; visit < visits; ++visit) {
        ProfileLayout& page = profile.open();
        const double seconds = yardstick::seconds(
            [&] {
                page.tabActionTwo();
                profile.game.waitUntil([&] { return !page.getPlacedModules().empty(); });
            },
            1);
        best = visit == 0 ? seconds : std::min(best, seconds);
        profile.game.settle();
        profile.leave();
    }
    return best;
}

struct Fling {
    double slowestButOnePercent = 0;
    double textureBytes = 0;
};

/// Flings through the likes page of that many liked garments, and what the textures hold afterwards.
Fling flingLikesOf(Profile& profile, int garments)
{
    std::vector<std::int32_t> ids;
    for (const auto& product : profile.server.products("{}", garments))
        ids.push_back(product.id);
    profile.server.reply(
        "GetUserLikes",
        fmt::format(R"({{"UserGarmentLikes": [{}], "UserLikes": [], "UserBrandLikes": []}})", fmt::join(ids, ", ")));
    profile.open();
    profile.game.tap("content.[#0].btn_4");
    profile.game.settle();
    PlacableScrollView& list = *sceneStack().currentScene->getScrollView();

    std::vector<double> times;
    for (int fling = 0; fling < 8; ++fling) {
        profile.game.fling("content", {0, 300});
        while (list.isScrolling)
            times.push_back(yardstick::seconds([&] { profile.game.engine().step(); }, 1));
        profile.game.settle();
    }
    std::ranges::sort(times);
    engine::textureCache().removeUnusedTextures();
    const Fling result{times.at(times.size() * 99 / 100), engine::textureCache().getTotalBytes() + 1.0};
    profile.leave();
    return result;
}

} // namespace

YARDSTICK(OpenProfileCloset)
{
    Profile profile;
    // The first opening of the profile in a run is unlike every later one, of either size: the game's threads but the
    // main one spend about 1 ms in it against 3 to 5 ms, and the yardstick's best was often that one. It is not timed.
    openClosetOf(profile, 100, 1);
    const double small = openClosetOf(profile, 100);
    const double large = openClosetOf(profile, 10'000);
    yardstick::report("open_profile_closet_10000_garments", large, small, 2);
}

YARDSTICK(FlingProfileLikes)
{
    Profile profile;
    const Fling few = flingLikesOf(profile, 100);
    const Fling many = flingLikesOf(profile, 2'000);
    yardstick::report("profile_likes_fling_99th_percentile", many.slowestButOnePercent, 1.0 / 60, 1);
    yardstick::report("profile_likes_textures_after_fling", many.textureBytes, few.textureBytes, 1,
                      yardstick::Unit::Bytes);
}
