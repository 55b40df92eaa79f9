#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Events/Results/EventResultsPrizeItemLayout.h"
#include "Layouts/Events/Results/EventShareLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Events/Results/EventResults.h"
#include "Layouts/PopupScenes/Events/Results/EventResultsData.h"
#include "Layouts/Profiles/ProfileModuleLayout.h"
#include "Tests/Benchmarks/TextPopup.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/EventEntries.h"
#include "Tests/Support/EventPopups.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace velloquin;

namespace {

/// An event that never closes, which the results are shown for.
constexpr std::int64_t kEnteredEvent = 4;
/// The same event, with a prize table that a look of 4.5 wins eight prizes of.
constexpr std::int64_t kEventOfEightPrizes = 904;
constexpr int kPrizeRows = 8;
constexpr double kRating = 4.5;

/// Enters a dress and shoes for the player and closes the event at the rating, so that the inbox has its result.
void enterAndClose(test::TestServer& server, std::int64_t eventId = kEnteredEvent)
{
    test::enterAndClose(server, eventId, kRating);
}

/// A copy of the event whose table has two prizes, a garment and diamonds, at each of four thresholds up to 4.5.
void storeEventOfEightPrizes(test::TestServer& server)
{
    std::vector<std::int32_t> garments;
    for (const auto& product : server.products(R"({"owned": false})", 4))
        garments.push_back(product.id);
    std::string prizes;
    const char* thresholds[] = {"3.0", "3.5", "4.0", "4.5"};
    for (std::size_t step = 0; step < 4; ++step) {
        prizes += fmt::format(R"({}"{}": {{"garment": ["{}"], "diamonds": ["{}"]}})", step ? ", " : "",
                              thresholds[step], garments[step], 5 * (step + 1));
    }
    test::FrameworkRig::storeModels(fmt::format(
        R"([{{"$": "EventData", "id": {}, "version": 1, "status": "completed", "event_que": "",
              "module_header_title": "Your Signature Look", "collection": "Fall", "year": 2026,
              "event_background_img_url": "background/studio.jpg", "score_prizes": {{{}}}}}])",
        kEventOfEightPrizes, prizes));
}

/// The inbox's result of the entered event, as it pushed it, for the copy of the event.
engine::Ref<EventResultsData> resultOfEightPrizes(const EventResultsData& fromInbox, bool messageRead)
{
    auto data = engine::make<EventResultsData>();
    data->eventId = kEventOfEightPrizes;
    data->messageId = fromInbox.messageId;
    data->messageData = fromInbox.messageData;
    data->messageRead = messageRead;
    return data;
}

void pushResult(const engine::Ref<EventResultsData>& data)
{
    sceneStack().pushPopup("EventResults", "modal", data,
                           {.removePrevious = true, .hidePrevious = true, .animate = true});
}

/// Opens the event's result from the inbox, read, and waits until the top bar's banners of what the closed event paid,
/// which the inbox's player data brings, have gone from over it.
void openReadResult(test::GameDriver& game, std::int64_t eventId)
{
    test::pushEventPopup(game, eventId, /*messageRead=*/true, 0);
    game.waitUntil([&] { return game.popupName() == "EventResults"; }, "the results");
    game.settle();
    game.waitUntil([&] { return !game.isShown("NotificationLayout"); }, "the banners to go");
    game.settle();
}

EventResults& results()
{
    auto* screen = sceneStack().currentPopupAs<EventResults>();
    if (!screen)
        throw std::runtime_error("the results are not on top");
    return *screen;
}

int prizeRowsIn(const engine::Node& node)
{
    int rows = dynamic_cast<const EventResultsPrizeItemLayout*>(&node) != nullptr;
    for (const engine::Node* child : node.getChildren())
        rows += prizeRowsIn(*child);
    return rows;
}

int prizeRows()
{
    return prizeRowsIn(results());
}

/// Until the look, read from the device, shows among every row: the first frame that is complete.
void drawWhenComplete(test::GameDriver& game)
{
    game.waitUntil([] { return results().getDidDownloadAvatar(); }, "the look", 5);
    game.engine().screenshot(); // Only a screenshot draws the frame.
}

/// A frame of the game and then its drawing, as a window's swap waits for it (see ShopBenchmark.cpp).
double timeShownFrame()
{
    engine::Clock::advance(test::EngineDriver::kFrameTime);
    const double work = yardstick::seconds([] { engine::director().runFrame(); }, 1);
    return work + yardstick::seconds([] { glFinish(); }, 1);
}

} // namespace

YARDSTICK(ShowEventResult)
{
    test::TestServer server;
    server.setGameData(R"({"one_time_offer_discount_percent": "0"})"); // No offer of a missed prize on closing.
    test::GameDriver game(&server);
    game.launch();
    enterAndClose(server);
    // Read once from the inbox, which leaves the rendered look on the device.
    openReadResult(game, kEnteredEvent);
    const engine::Ref<EventResultsData> fromInbox = results().sceneDataAs<EventResultsData>();
    sceneStack().popAllPopup(false, true);
    game.settle();
    storeEventOfEightPrizes(server);

    // The count-up of an unread result, every frame of it.
    pushResult(resultOfEightPrizes(*fromInbox, /*messageRead=*/false));
    game.step();
    engine::renderer().setScreenDrawingEnabled(true);
    glFinish();
    std::vector<double> frames;
    while (results().getNumberOfRunningActions() > 0 && frames.size() < 60 * 60)
        frames.push_back(timeShownFrame());
    engine::renderer().setScreenDrawingEnabled(false);
    if (prizeRows() != kPrizeRows)
        throw std::runtime_error(fmt::format("the result has {} prize rows", prizeRows()));
    sceneStack().popAllPopup(false, true);
    game.settle();
    std::ranges::sort(frames);
    yardstick::report("result_count_up_99th_percentile_frame", frames[frames.size() * 99 / 100], 1.0 / 60, 1);

    const auto close = [&] {
        sceneStack().popAllPopup(false, true);
        game.settle();
    };
    const double generic = yardstick::seconds(
        [&] {
            pushTextPopup();
            game.step();
            game.engine().screenshot();
        },
        close);
    const double result = yardstick::seconds(
        [&] {
            pushResult(resultOfEightPrizes(*fromInbox, /*messageRead=*/true));
            drawWhenComplete(game);
        },
        close);
    yardstick::report("read_result_with_8_prize_rows", result, generic, 3);
}

namespace {

/// Two events that never close, with the looks of the player and of 47 and 499 friends.
constexpr std::int64_t kEventOfFewFriends = 4;
constexpr std::int64_t kEventOfManyFriends = 3;

int liveLookCards(const PlacableScrollView& list)
{
    int cards = 0;
    for (const ScrollCell* cell : list.getCells()) {
        for (const engine::Node* child : cell->getChildren())
            cards += dynamic_cast<const ProfileModuleLayout*>(child) != nullptr;
    }
    return cards;
}

struct LooksFling {
    double slowestButOnePercent = 0;
    double liveCards = 0;
    double textureBytes = 0;
    double cards = 0;
};

/// Opens the event's read result on its friends' tab and flings the list to its end, page after page; then what
/// stays of its cards and their pictures.
LooksFling flingFriendsLooks(test::GameDriver& game, std::int64_t eventId)
{
    constexpr int kMostFlings = 400;
    constexpr int kFlingsAtTheEnd = 3;
    openReadResult(game, eventId);
    game.tap("tabs_4.btn_3");
    game.settle();
    PlacableScrollView& list = *game.find<PlacableScrollView>("event_results.content");

    std::vector<double> frames;
    int flingsWithoutMore = 0;
    for (int fling = 0; fling < kMostFlings && flingsWithoutMore < kFlingsAtTheEnd; ++fling) {
        // At the end of the list every fling asks for a further page, which comes back empty: only new rows count.
        const int cellsBefore = list.getCellCount();
        const float before = list.getContentLayer()->getPositionY();
        game.fling("event_results.content", {0, 900});
        engine::renderer().setScreenDrawingEnabled(true);
        glFinish(); // What was queued before is no frame's.
        while (list.isScrolling)
            frames.push_back(timeShownFrame());
        engine::renderer().setScreenDrawingEnabled(false);
        game.settle();
        const bool moved = list.getContentLayer()->getPositionY() != before;
        flingsWithoutMore = moved || list.getCellCount() > cellsBefore ? 0 : flingsWithoutMore + 1;
    }
    std::ranges::sort(frames);
    engine::textureCache().removeUnusedTextures();
    const LooksFling fling{frames.at(frames.size() * 99 / 100), static_cast<double>(liveLookCards(list)),
                           engine::textureCache().getTotalBytes() + 1.0, static_cast<double>(list.getCellCount())};
    sceneStack().popAllPopup(false, true);
    game.settle();
    return fling;
}

} // namespace

YARDSTICK(FlingFriendsLooks)
{
    test::TestServer server;
    server.setGameData(R"({"one_time_offer_discount_percent": "0"})");
    server.setAccount(R"({"facebook_id": 77})");
    test::GameDriver game(&server);
    game.launch();
    for (const auto& [eventId, friends] : {std::pair{kEventOfFewFriends, 47}, std::pair{kEventOfManyFriends, 499}}) {
        server.control("add_entries",
                       fmt::format(R"({{"event_id": {}, "count": {}, "relation": "friend"}})", eventId, friends));
        enterAndClose(server, eventId);
    }

    const LooksFling few = flingFriendsLooks(game, kEventOfFewFriends);
    const LooksFling many = flingFriendsLooks(game, kEventOfManyFriends);
    yardstick::report("friends_looks_fling_99th_percentile_frame", many.slowestButOnePercent, 1.0 / 60, 1);
    yardstick::report("friends_looks_live_cards_after_500", many.liveCards, few.liveCards, 1, yardstick::Unit::Count);
    yardstick::report("friends_looks_textures_after_500", many.textureBytes, few.textureBytes, 1,
                      yardstick::Unit::Bytes);
}

namespace {

/// Whether every picture that the card started has shown: the look's and the logos'.
bool hasAllPictures(EventShareLayout& card)
{
    for (int position = 0; position < 12; ++position) {
        const auto* logo = card.findOptional<DynamicButton>(fmt::format("logo_{}", position));
        if (logo && !logo->getImageURL().empty() && !logo->contentShown)
            return false;
    }
    const auto* look = card.findOptional<DynamicButton>("avatar_placeholder");
    return look && look->contentShown;
}

/// Starts an off-stage card, as the results' share button does, and counts the frames from the one in which its last
/// picture came in to the one that opened the share sheet.
double framesFromLastPictureToSheet(test::GameDriver& game, std::int64_t lookId)
{
    constexpr int kMostFrames = 600;
    const std::size_t sheetsBefore = game.serviceCalls("showShareOptions").size();
    bool done = false;
    const engine::Ref<EventShareLayout> card =
        EventShareLayout::create(lookId, kEnteredEvent, [&done] { done = true; });
    int readyAt = -1;
    int frame = 0;
    for (; frame < kMostFrames && game.serviceCalls("showShareOptions").size() == sheetsBefore; ++frame) {
        if (readyAt < 0 && hasAllPictures(*card))
            readyAt = frame;
        game.step();
    }
    if (readyAt < 0 || !done)
        throw std::runtime_error("the card was not shared, or shared before all its pictures were in");
    game.settle();
    return frame - readyAt;
}

} // namespace

YARDSTICK(ShareLookCard)
{
    test::TestServer server;
    server.setGameData(R"({"one_time_offer_discount_percent": "0"})");
    test::GameDriver game(&server);
    game.launch();
    // A designer's dress, whose house has a website and so a logo on the card, and shoes of the game's own label.
    const auto dress = server.product(R"({"type": "Dresses", "brand_id": 12})");
    const auto shoes = server.product(R"({"type": "Shoes", "brand_id": 261})");
    const std::int64_t look = test::enterLook(server, kEnteredEvent, dress.id, shoes.id);
    test::closeEvent(server, kEnteredEvent, look, 4);
    openReadResult(game, kEnteredEvent);

    double slowest = 0;
    for (int card = 0; card < 5; ++card)
        slowest = std::max(slowest, framesFromLastPictureToSheet(game, look));
    yardstick::report("share_card_frames_to_share_sheet", slowest, 3, 1, yardstick::Unit::Count);

    // Shared again and again from the results' button, each card once the sheet before it has closed.
    const auto shareTimes = [&](int cards) {
        for (int card = 0; card < cards; ++card) {
            const std::size_t sheetsBefore = game.serviceCalls("showShareOptions").size();
            game.tap("btn_set_2.btn_2");
            game.waitUntil([&] { return game.serviceCalls("showShareOptions").size() > sheetsBefore; },
                           "the share sheet");
            game.settle();
        }
        engine::textureCache().removeUnusedTextures();
        return engine::textureCache().getTotalBytes() + 1.0;
    };
    const double afterFive = shareTimes(5);
    const double afterFifty = shareTimes(45);
    yardstick::report("share_card_textures_after_50_cards", afterFifty, afterFive, 1, yardstick::Unit::Bytes);
}
