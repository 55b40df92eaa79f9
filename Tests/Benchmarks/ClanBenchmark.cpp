/*
 * Measures the clan screens: flinging through fifty pages of search results, showing the about tab
 * with ten and then a hundred members, and opening clan screens two hundred times. Each yardstick
 * starts its own test server and game, so none depends on another having run. Where growth is the
 * question, a smaller run of the same work comes first and serves as the yardstick.
 */
#include "Engine/Render/TextureCache.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Clans/ClanSearchHeaderLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Clans/ClanSearchPopup.h"
#include "Layouts/PushedScenes/Clans/ClanScene.h"
#include "Network/ServerCall.h"
#include "Tests/Benchmarks/FrameTimes.h"
#include "Tests/Benchmarks/ReplyCatcher.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>
#include <string>
#include <utility>

using namespace velloquin;

namespace {

constexpr int kOwnClan = 1;
constexpr int kOtherClan = 2;
// The id has to stay equal to kOwnClan, since opening the clan scene relies on the player being in
// that clan.
constexpr const char* kMember = R"({"clan_id": 1, "closet_level": 5})";

// Sends the call and keeps the game running until the reply has come. The catcher lives on this
// stack, so the wait has to end before the function returns. The cache is bypassed because the
// about tab asks the same question twice, and the second answer must hold the members added in
// between.
GameJSONValue clanReply(test::GameDriver& game, const ActionParams& params)
{
    ReplyCatcher catcher;
    callServer(&catcher, "Clan", params, ServerCallback(&catcher, &ReplyCatcher::caught), CacheUse::Bypass);
    game.waitUntil([&] { return catcher.arrived; }, "the clan reply");
    return catcher.data;
}

/// The search's cards that show a clan now.
int liveCards(const PlacableScrollView& list)
{
    return static_cast<int>(std::ranges::count_if(list.getCells(), [](const auto& cell) {
        return dynamic_cast<const ClanSearchHeaderLayout*>(cell->getCellData()) != nullptr;
    }));
}

/// The game's objects and textures after so many openings and closings of a clan screen: the own clan opens in the
/// clan scene, another in the clan popup.
std::pair<double, double> afterOpenings(test::GameDriver& game, int openings, int clanId)
{
    for (int opening = 0; opening < openings; ++opening) {
        goToClanPopup(clanId, kClanAboutTab, true);
        if (clanId == kOwnClan)
            game.waitForScene("ClanScene");
        else
            game.waitForPopup("ClanPopup");
        sceneStack().popAllPopup(false, true);
        SwitchSceneManager::switchScene(SceneType::Stories);
        game.settle();
    }
    engine::textureCache().removeUnusedTextures();
    // The added byte keeps the texture figure above zero, since the figure of the first run is the
    // yardstick for the second.
    return {static_cast<double>(engine::Node::liveCount()), engine::textureCache().getTotalBytes() + 1.0};
}

} // namespace

YARDSTICK(FlingClanSearchResults)
{
    constexpr size_t kPages = 50;
    constexpr size_t kPageSize = 10;
    constexpr int kMostFlings = 400;
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch();

    // Every page that the search asks for is the server's first, which lists ten clans of the world.
    const GameJSONValue firstPage =
        clanReply(game, {{"operation", "search"}, {"keywords", ""}, {"page", "1"}, {"initialSearch", "false"}});
    // Set only after the first page has been fetched, because that call needs the server's own
    // answer.
    server.reply("Clan", firstPage.WriteToString(), test::TestServer::kAlways);
    auto data = engine::make<ClanSearchSceneData>();
    data->setSuppressJoinPopup(true);
    goToClanSearch(data);
    game.waitForPopup("ClanSearchPopup");
    auto& search = *sceneStack().currentPopupAs<ClanSearchPopup>();
    const PlacableScrollView& list = *search.getScrollView();

    int mostLiveInTwoPages = 0;
    int mostLive = 0;
    size_t mostKept = 0;
    // Passed to each fling to sample the list. While the list has at most 20 rows, the live cards
    // also raise the two-page maximum, which is the yardstick later: fifty pages may keep no more
    // cards live than two did.
    const auto count = [&] {
        const int live = liveCards(list);
        mostLive = std::max(mostLive, live);
        if (search.getRowClanIds().size() <= 2 * kPageSize)
            mostLiveInTwoPages = std::max(mostLiveInTwoPages, live);
        mostKept = std::max(mostKept, search.getKeptCardCount());
    };
    std::vector<frame_times::Frame> frames;
    for (int fling = 0; fling < kMostFlings && search.getRowClanIds().size() < kPages * kPageSize; ++fling) {
        const auto flung = frame_times::fling(game, "ClanSearchPopup.clan_search_scrollview", {0, 700}, 1, count);
        frames.insert(frames.end(), flung.begin(), flung.end());
    }
    server.clearFaults();

    yardstick::report("clan_search_fling_99th_percentile",
                      frame_times::percentile(frame_times::shownTimes(frames), 0.99), 1.0 / 60, 1);
    yardstick::report("clan_search_live_cards_50_pages", mostLive, mostLiveInTwoPages, 1, yardstick::Unit::Count);
    yardstick::report("clan_search_kept_cards", static_cast<double>(mostKept), ClanSearchState::kKeptCards, 1,
                      yardstick::Unit::Count);
    yardstick::report("clan_search_pages_flung", static_cast<double>(search.getRowClanIds().size() / kPageSize), kPages,
                      1, yardstick::Unit::Count);
}

YARDSTICK(ShowClanAboutTab)
{
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch({.account = kMember});
    // Adding zero members only tells how many there are, so the next call can fill the clan up to
    // ten: with 3 members it adds 7.
    const int members = server.control("add_clan_members", R"({"clan_id": 1, "count": 0})")["members"].GetInt();
    server.control("add_clan_members", R"({"clan_id": 1, "count": )" + std::to_string(10 - members) + "}");
    game.tap("nav_2.btn");
    game.waitForScene("ClanScene");

    const ActionParams getinfo{{"operation", "getinfo"}, {"clan_id", kOwnClan}, {"pending_request", "true"}};
    // Fetches the reply untimed, then times only the scene taking it in and one drawn frame. The
    // game settles after the clock has stopped, so leftover work isn't counted.
    const auto showAbout = [&] {
        // The reply's models are in the cache once it is handed to the scene.
        const GameJSONValue reply = clanReply(game, getinfo);
        auto* scene = sceneStack().currentSceneAs<ClanScene>();
        const double seconds = yardstick::seconds([&] {
            scene->clanCallback(reply, true, false);
            game.engine().drawFrame();
        });
        game.settle();
        return seconds;
    };
    // Has to be timed before the 90 are added, which make a hundred. Ten times the members may
    // take three times as long.
    const double ten = showAbout();
    server.control("add_clan_members", R"({"clan_id": 1, "count": 90})");
    const double hundred = showAbout();
    yardstick::report("clan_about_tab_100_members", hundred, ten, 3);
}

YARDSTICK(OpenClanScreens)
{
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch({.account = kMember});

    // Five openings load whatever stays loaded, which sets the level. The next 195 make 200, and
    // the factor of 1 allows no growth.
    const auto [sceneNodesAfterFive, sceneTexturesAfterFive] = afterOpenings(game, 5, kOwnClan);
    const auto [sceneNodes, sceneTextures] = afterOpenings(game, 195, kOwnClan);
    yardstick::report("clan_scene_nodes_after_200_openings", sceneNodes, sceneNodesAfterFive, 1,
                      yardstick::Unit::Count);
    yardstick::report("clan_scene_textures_after_200_openings", sceneTextures, sceneTexturesAfterFive, 1,
                      yardstick::Unit::Bytes);

    const auto [popupNodesAfterFive, popupTexturesAfterFive] = afterOpenings(game, 5, kOtherClan);
    const auto [popupNodes, popupTextures] = afterOpenings(game, 195, kOtherClan);
    yardstick::report("clan_popup_nodes_after_200_openings", popupNodes, popupNodesAfterFive, 1,
                      yardstick::Unit::Count);
    yardstick::report("clan_popup_textures_after_200_openings", popupTextures, popupTexturesAfterFive, 1,
                      yardstick::Unit::Bytes);
}
