#include "Chat/ChatClient.h"
#include "Chat/ChatMessage.h"
#include "Data/Json/JsonBuilder.h"
#include "Layouts/Chat/ChatLookLayout.h"
#include "Layouts/Chat/ClanChatLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Tests/Benchmarks/FrameTimes.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace velloquin;

namespace {

constexpr int kMate = 2;
constexpr int kTimedTicks = 200;

ChatClient& chat()
{
    return *ChatClient::getInstance();
}

void launchInRoom(test::GameDriver& game)
{
    game.launch({.account = R"({"clan_id": 1, "closet_level": 5})"});
    game.waitUntilInRealTime([] { return chat().getIfConnectedAndInRoom(); }, "the clan's room");
}

/// What the room's messages are: the sample mix of a clan's day, or a burst of pictures and looks.
enum class Mix { Day, Pictures };

/// The sample mix of a clan's day: mostly words, now and then a picture, a look, a notice or a purchase. A burst of
/// pictures is every other message a picture and the rest looks, each with its words.
std::string sampleBody(int index, std::int32_t senderId, const std::string& picture, std::int64_t now, Mix mix)
{
    const std::string text = "Message " + std::to_string(index) + " of the day, about shoes and the gala";
    const auto ts = static_cast<std::int32_t>(now - 5000 + index * 40);
    ChatMessage message;
    message.senderUserId = senderId;
    message.senderUsername = "Imani Cole";
    message.message = text;
    message.closetLevel = message.senderClosetLevel = 3;
    // A burst takes the day's picture and look by turns.
    const int slot = mix == Mix::Pictures ? (index % 2 == 0 ? 3 : 6) : index % 10;
    switch (slot) {
    case 3:
        message.imageURL = picture;
        break;
    case 6:
        message.lookShareAvatarURL = picture;
        message.lookID = 7;
        message.lookUserID = senderId;
        message.lookEventName = "Gala";
        message.lookUsername = "Imani";
        break;
    case 8:
        message.msgType = ChatMessage::Type::Broadcast;
        message.senderUserId = 0;
        message.senderUsername = "";
        break;
    case 9:
        message.msgType = ChatMessage::Type::PurchaseNotice;
        break;
    default:
        break;
    }
    std::string body = message.toJSONString();
    // Sent now, but dated through the day.
    const std::size_t at = body.rfind("\"ts\": ");
    return body.substr(0, at) + "\"ts\": " + std::to_string(ts) + " }";
}

/// Fills the room with that many messages of the mix, and waits until the client has them all.
void fillRoom(test::TestServer& server, test::GameDriver& game, int count, Mix mix = Mix::Day)
{
    server.control("chat_mate", JsonObject().add("user_id", kMate).text());
    const std::string picture = server.control("sample_look")["url"].GetString();
    const std::int64_t now = server.now();
    const std::size_t wanted = chat().getMessageBuffer().size() + static_cast<std::size_t>(count);
    for (int index = 0; index < count; ++index) {
        server.control(
            "chat_say",
            JsonObject().add("user_id", kMate).add("body", sampleBody(index, kMate, picture, now, mix)).text());
    }
    game.waitUntilInRealTime([&] { return chat().getMessageBuffer().size() >= wanted; }, "the room's messages", 120);
}

/// A view of the room on the stage, as a chat tab makes it, before its history is shown.
engine::Ref<ClanChatLayout> newView(engine::Node& parent)
{
    auto view = engine::make<ClanChatLayout>(&parent, nullptr);
    view->initialize();
    return view;
}

} // namespace

YARDSTICK(ChatTickIdle)
{
    test::TestServer server({.chat = true});
    test::GameDriver game(&server);
    launchInRoom(game);
    game.settle();

    const double tick = yardstick::seconds([] {
                            for (int round = 0; round < kTimedTicks; ++round) {
                                chat().pollReceive();
                                static_cast<void>(chat().getIfConnectedAndInRoom());
                            }
                        }) /
                        kTimedTicks;

    int ends[2] = {-1, -1};
    socketpair(AF_UNIX, SOCK_STREAM, 0, ends);
    const double bareWait = yardstick::seconds([&] {
                                for (int round = 0; round < kTimedTicks; ++round) {
                                    pollfd idle{.fd = ends[0], .events = POLLIN, .revents = 0};
                                    const timespec wait{.tv_sec = 0, .tv_nsec = 100'000};
                                    ppoll(&idle, 1, &wait, nullptr);
                                }
                            }) /
                            kTimedTicks;
    close(ends[0]);
    close(ends[1]);
    yardstick::report("chat_tick_connected_idle", tick, bareWait, 1.2);
}

namespace {

/// Opens the chat over 100 buffered messages of the mix, five times, as the view's replay shows them.
double replayHundred(Mix mix)
{
    constexpr int kMessages = 100;
    test::TestServer server({.chat = true});
    test::GameDriver game(&server);
    launchInRoom(game);
    fillRoom(server, game, kMessages, mix);
    game.settle();

    engine::Node& stage = *sceneStack().currentScene;
    std::vector<engine::Ref<ClanChatLayout>> views{newView(stage)};
    const double replay = yardstick::seconds(
        [&] {
            ClanChatLayout& view = *views.back();
            for (const MessageData& message : chat().getMessageBuffer())
                view.addMessage(message.senderUserId, message.senderUsername.c_str(), message.json.c_str());
            // As the replay ends: the rows in view are built, which the rows wait for.
            for (ScrollCell* cell : view.getList()->getVisibleCells())
                view.loadCell(cell);
        },
        [&] {
            views.back()->removeFromParent();
            views.push_back(newView(stage));
        },
        5);
    return replay;
}

} // namespace

YARDSTICK(ReplayHundredMessages)
{
    yardstick::report("chat_replay_100_messages", replayHundred(Mix::Day), 1.0 / 60, 1);
}

YARDSTICK(ReplayHundredPicturesAndLooks)
{
    yardstick::report("chat_replay_100_pictures_and_looks", replayHundred(Mix::Pictures), 1.0 / 60, 1);
}

YARDSTICK(FlingThousandMessages)
{
    test::TestServer server({.chat = true});
    test::GameDriver game(&server);
    launchInRoom(game);

    struct Counts {
        int rowsWithContent = 0;
        int lookRows = 0;
    };
    const auto flingRoom = [&](int messages, std::vector<frame_times::Frame>& frames) {
        fillRoom(server, game, messages);
        game.tap("nav_2.btn");
        game.waitForScene("ClanScene");
        game.tap("tabs_3.btn_3");
        game.waitUntilInRealTime(
            [&] {
                auto* view = game.find<ClanChatLayout>("ClanChatLayout");
                return view && !view->getRequestRunning() && view->getList()->getCellCount() > messages;
            },
            "the history", 60);
        game.settle();
        Counts most;
        const auto count = [&] {
            auto* view = game.find<ClanChatLayout>("ClanChatLayout");
            int withContent = 0;
            int looks = 0;
            for (const auto& cell : view->getList()->getCells()) {
                // Spacers keep their few nodes, as the view means them to; the message rows are what may pile up.
                withContent += cell->getTag() > 0 && cell->getCellData() != nullptr;
                looks += dynamic_cast<ChatLookLayout*>(cell->getCellData()) != nullptr;
            }
            most.rowsWithContent = std::max(most.rowsWithContent, withContent);
            most.lookRows = std::max(most.lookRows, looks);
        };
        const auto flung = frame_times::fling(game, "chat.content", {0, -900}, 12, count);
        frames.insert(frames.end(), flung.begin(), flung.end());
        game.tap("tabs_3.btn_1");
        game.settle();
        return most;
    };

    std::vector<frame_times::Frame> few;
    const Counts hundred = flingRoom(100, few);
    std::vector<frame_times::Frame> many;
    const Counts thousand = flingRoom(1000, many);
    yardstick::report("chat_fling_1000_99th_percentile", frame_times::percentile(frame_times::shownTimes(many), 0.99),
                      1.0 / 60, 1);
    yardstick::report("chat_fling_rows_with_content_1000", thousand.rowsWithContent, hundred.rowsWithContent, 1.2,
                      yardstick::Unit::Count);
    yardstick::report("chat_fling_look_rows_1000", thousand.lookRows, hundred.lookRows, 1.2, yardstick::Unit::Count);
}
