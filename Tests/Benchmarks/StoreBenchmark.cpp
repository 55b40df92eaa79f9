#include "Data/Catalogue/Catalogues.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Layouts/PopupScenes/Framework/GenericSimpleTextPopupSceneData.h"
#include "Layouts/PopupScenes/Store/IAPHairAccessoryPopup.h"
#include "Layouts/PopupScenes/Store/IAPPlusEarnPopup.h"
#include "Layouts/PopupScenes/Store/IAPSaleItem.h"
#include "Layouts/Shop/StoreData.h"
#include "Network/ServerCall.h"
#include "Tests/Benchmarks/FrameTimes.h"
#include "Tests/Benchmarks/ReplyCatcher.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

using namespace velloquin;

namespace {

constexpr int kFlings = 8;
/// Three seconds: a countdown changes its text three times.
constexpr int kRestingFrames = 180;

GameJSONValue premiumStoreReply(test::GameDriver& game)
{
    ReplyCatcher catcher;
    callServer(&catcher, "GetPremiumStoreData", {}, ServerCallback(&catcher, &ReplyCatcher::caught));
    game.waitUntil([&] { return catcher.arrived; }, "the store's data");
    return catcher.data;
}

void openStore(test::GameDriver& game)
{
    game.tap("HudTopLayout.btn");
    game.waitForPopup("IAPPlusEarnPopup");
}

/// The cells of a list that hold their rows now; a placeholder or an unloaded cell holds none.
int liveRows(const PlacableScrollView& list)
{
    return static_cast<int>(std::ranges::count_if(
        list.getCells(), [](const auto& cell) { return !cell->isSectionHeader() && cell->getChildrenCount() > 0; }));
}

/// From the store's reply to its first frame, drawn: the popup is open and waits for the reply, which the server
/// holds back.
double showStoreFromReply(test::GameDriver& game, const GameJSONValue& reply, int& rows)
{
    IAPPlusEarnPopup* store = nullptr;
    const auto openWaiting = [&] {
        game.holdReply("GetPremiumStoreData");
        sceneStack().pushPopup("IAPPlusEarnPopup", "generic");
        game.step(2);
        store = sceneStack().currentPopupAs<IAPPlusEarnPopup>();
    };
    openWaiting();
    return yardstick::seconds(
        [&] {
            store->premiumStoreDataCB(reply, true, false);
            game.engine().drawFrame();
            rows = store->getScrollView()->getCellCount();
        },
        [&] {
            sceneStack().popAllPopup(false, true);
            game.releaseReplies();
            game.settle();
            openWaiting();
        });
}

/// The same for a generic popup that is given as many plain rows of text.
double showPlainRows(test::GameDriver& game, int rows)
{
    GenericPopup* popup = nullptr;
    const auto openEmpty = [&] {
        auto data = engine::make<GenericSimpleTextPopupSceneData>();
        data->setText("PREMIUM STORE");
        sceneStack().pushPopup("GenericSimpleTextPopup", "generic", data);
        game.step(2);
        popup = sceneStack().currentPopupAs<GenericPopup>();
    };
    openEmpty();
    return yardstick::seconds(
        [&] {
            PlacableScrollView* list = popup->getScrollView();
            for (int row = 0; row < rows; ++row) {
                PlacableLayout* text = PlacableLayout::createAndParseLayout("generic_msg");
                text->setText("txt_message", "Earn diamonds with our partners' deals", Fit::Shrink);
                list->addRow(text);
            }
            popup->resizePopupToContent();
            game.engine().drawFrame();
        },
        [&] {
            sceneStack().popAllPopup(false, true);
            game.settle();
            openEmpty();
        });
}

/// Garments of the catalogue under that many names, none named twice: the accessory store lists one accessory a name.
StoreData::Ids garmentsOfDistinctNames(test::TestServer& server, size_t count)
{
    StoreData::Ids ids;
    std::set<std::string> names;
    const auto garments = readGarments();
    for (const auto& product : server.products("{}", 5000)) {
        if (ids.size() == count)
            break;
        if (garments && garments->isValidIndex(product.id) && names.insert(product.name).second)
            ids.push_back(product.id);
    }
    return ids;
}

/// The game's work in a frame of a screen whose node has work every frame, and in a frame of the same screen with that
/// work stopped: the screen idle. Each is the best of a few rounds taken in turns, since a frame takes some hundredths
/// of a millisecond and the machine's other work comes and goes.
std::pair<double, double> framesLiveAndAtRest(engine::Node& live)
{
    constexpr int kRounds = 5;
    double working = 0;
    double resting = 0;
    for (int round = 0; round < kRounds; ++round) {
        const double withWork = frame_times::meanGameFrame(kRestingFrames);
        live.unscheduleUpdate();
        const double withoutWork = frame_times::meanGameFrame(kRestingFrames);
        live.scheduleUpdate();
        working = round == 0 ? withWork : std::min(working, withWork);
        resting = round == 0 ? withoutWork : std::min(resting, withoutWork);
    }
    return {working, resting};
}

} // namespace

YARDSTICK(ShowPremiumStoreFromReply)
{
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch();
    const GameJSONValue reply = premiumStoreReply(game);

    int rows = 0;
    const double store = showStoreFromReply(game, reply, rows);
    sceneStack().popAllPopup(false, true);
    game.releaseReplies();
    game.settle();
    const double plain = showPlainRows(game, rows);
    yardstick::report("premium_store_from_reply", store, plain, 2);
}

YARDSTICK(FlingPremiumStore)
{
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch();
    openStore(game);
    std::vector<frame_times::Frame> frames = frame_times::fling(game, "IAPPlusEarnPopup.content", {0, 500}, kFlings);
    const auto back = frame_times::fling(game, "IAPPlusEarnPopup.content", {0, -500}, kFlings);
    frames.insert(frames.end(), back.begin(), back.end());
    yardstick::report("premium_store_fling_99th_percentile",
                      frame_times::percentile(frame_times::shownTimes(frames), 0.99), 1.0 / 60, 1);
}

YARDSTICK(FlingHairAccessoryStore)
{
    constexpr int kAccessories = 300;
    constexpr int kMostLiveRows = 30;
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch();
    // Each garment stands for an accessory that fits the hair styles of the world's first one.
    StoreData& store = storeData();
    const std::vector<std::string> styles = store.accessoryNameToHairs.begin()->second;
    store.hairAccessoryIds = garmentsOfDistinctNames(server, kAccessories);
    const auto garments = readGarments();
    for (const std::int32_t id : store.hairAccessoryIds) {
        store.accessoryNameToHairs[std::string(garments->getName(id))] = styles;
        store.hairAccessoryStartDates[id] = 1;
    }
    openStore(game);
    game.tap("IAPPlusEarnPopup.btn_2");
    game.settle();
    game.scrollTo("[=HAIR ACCESSORIES]");
    game.tap("[=HAIR ACCESSORIES]");
    game.waitForPopup("IAPHairAccessoryPopup");

    const auto& list = *sceneStack().currentPopupAs<IAPHairAccessoryPopup>()->getScrollView();
    int mostLive = 0;
    const auto count = [&] { mostLive = std::max(mostLive, liveRows(list)); };
    std::vector<frame_times::Frame> frames =
        frame_times::fling(game, "IAPHairAccessoryPopup.content", {0, 600}, 3 * kFlings, count);
    const auto back = frame_times::fling(game, "IAPHairAccessoryPopup.content", {0, -600}, kFlings, count);
    frames.insert(frames.end(), back.begin(), back.end());
    yardstick::report("accessory_store_fling_99th_percentile",
                      frame_times::percentile(frame_times::shownTimes(frames), 0.99), 1.0 / 60, 1);
    yardstick::report("accessory_store_live_rows_300_accessories", mostLive, kMostLiveRows, 1, yardstick::Unit::Count);
}

YARDSTICK(EarnListAndSaleFrames)
{
    test::TestServer server;
    server.control("start_store_sale",
                   R"({"package_name": "diamonds_t5", "sale_package_name": "diamonds_t5_t3", "seconds": 3600})");
    server.advanceClock(1);
    test::GameDriver game(&server);
    game.launch();

    // The sale opens over the first tab scene, and counts down every frame.
    game.waitForPopup("IAPSalePopup");
    auto* countdown = game.find<IAPSaleItem>("IAPSaleItem");
    const auto [sale, saleAtRest] = framesLiveAndAtRest(*countdown);
    sceneStack().popAllPopup(false, true);
    game.settle();
    const double tabScene = frame_times::meanGameFrame(kRestingFrames);

    // The video row of the earn list checks its partners and its alert every frame.
    openStore(game);
    game.tap("IAPPlusEarnPopup.btn_3");
    game.waitUntil([&] { return game.showsText("WATCH A VIDEO"); }, "a ready video");
    game.settle();
    auto& earn = *sceneStack().currentPopupAs<IAPPlusEarnPopup>()->getEarnDiamondsController();
    const auto [earnList, earnListAtRest] = framesLiveAndAtRest(earn);

    yardstick::report("earn_list_frame_with_video_row", earnList, earnListAtRest, 1.1);
    yardstick::report("sale_popup_frame", sale, saleAtRest, 1.1);
    yardstick::report("earn_list_frame_against_tab_scene", earnList, tabScene, 1.1);
    yardstick::report("sale_popup_frame_against_tab_scene", sale, tabScene, 1.1);
}
