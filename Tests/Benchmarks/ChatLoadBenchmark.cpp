#include "Chat/ChatClient.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Text/Label.h"
#include "Layouts/Chat/ClanChatLayout.h"
#include "Tests/Benchmarks/FrameTimes.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/ChatRoom.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"

#include <GLES2/gl2.h>
#include <fmt/format.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace velloquin;

// Fifty clan mates post ten messages a second each for a minute through the real chat server, while the player
// scrolls the chat; the same minute in the empty room is the yardstick. Frames are paced as a screen's refresh paces
// them, since the messages come in real time.
namespace {

constexpr int kMates = 50;
constexpr double kMessagesASecond = 10;
constexpr double kSeconds = 60;
constexpr double kFrameSeconds = 1.0 / 60;
/// The player flings the list once a second, up and down in turn.
constexpr int kFramesBetweenFlings = 60;
/// The room's history has filled, and the memory that the first messages need is taken, after these seconds.
constexpr int kWarmSeconds = 10;
/// How long the room may take to tell how far it passed on what the mates posted: the crowd's own five minutes more.
constexpr double kPassingSeconds = 420;
/// How long the last messages may take to reach the game once the room has passed them on.
constexpr double kDrainSeconds = 60;

ChatClient& chat()
{
    return *ChatClient::getInstance();
}

ClanChatLayout& chatView(test::GameDriver& game)
{
    auto* view = game.find<ClanChatLayout>("ClanChatLayout");
    if (!view)
        throw std::runtime_error("The chat is not open");
    return *view;
}

/// What a minute of play showed and cost.
struct Minute {
    std::vector<frame_times::Frame> frames;
    /// The messages that the chat client took in during each frame, in its tick.
    std::vector<std::size_t> arrived;
    /// The processor time of the game's thread in each frame, which the machine's load leaves as it is: the game's
    /// work, and with `LP_NUM_THREADS=0` the software drawing too.
    std::vector<double> processor;
    /// The resident memory at the end of each second.
    std::vector<double> resident;
    /// The messages that the client held at the end of each second.
    std::vector<std::size_t> buffered;
    /// The rows that hold their content at the end, and the rows in view then.
    int rowsWithContent = 0;
    int rowsInView = 0;
};

int rowsWithContent(ClanChatLayout& view)
{
    int built = 0;
    for (const auto& cell : view.getList()->getCells())
        built += cell->getTag() > 0 && cell->getCellData() != nullptr;
    return built;
}

int rowsInView(ClanChatLayout& view)
{
    int shown = 0;
    for (const ScrollCell* cell : view.getList()->getVisibleCells())
        shown += cell->getTag() > 0;
    return shown;
}

double threadProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Plays frames for the length of the minute at the pace of a screen, flinging the chat now and then.
Minute playAMinute(test::GameDriver& game)
{
    using Clock = std::chrono::steady_clock;
    Minute minute;
    const auto start = Clock::now();
    const auto framesInAMinute = static_cast<int>(kSeconds / kFrameSeconds);
    for (int frame = 0; frame < framesInAMinute; ++frame) {
        if (frame % kFramesBetweenFlings == 0)
            game.fling("chat.content", {0, frame / kFramesBetweenFlings % 2 == 0 ? -900.0f : 900.0f});
        engine::renderer().setScreenDrawingEnabled(true);
        const std::size_t before = chat().getMessageBuffer().size();
        const double processorBefore = threadProcessorSeconds();
        minute.frames.push_back(frame_times::timeShown());
        minute.processor.push_back(threadProcessorSeconds() - processorBefore);
        minute.arrived.push_back(chat().getMessageBuffer().size() - before);
        engine::renderer().setScreenDrawingEnabled(false);
        if ((frame + 1) % 60 == 0) {
            minute.resident.push_back(yardstick::residentBytes());
            minute.buffered.push_back(chat().getMessageBuffer().size());
        }
        std::this_thread::sleep_until(start + std::chrono::duration<double>((frame + 1) * kFrameSeconds));
    }
    minute.rowsWithContent = rowsWithContent(chatView(game));
    minute.rowsInView = rowsInView(chatView(game));
    return minute;
}

/// The crowd of mates: a program of the local server's, fed their sessions, that prints "ready" once all are in the
/// room and a line of what each sent at the end.
class Crowd {
public:
    Crowd(test::TestServer& server, std::int64_t now)
    {
        const test::TestServer::ChatServer chatServer = server.chatServer();
        std::string sessions = "[";
        for (int mate = 0; mate < kMates; ++mate) {
            const auto login = server.createAccount(R"({"clan_id": 1})");
            sessions += fmt::format(R"({}{{"user_id": {}, "sid": "{}", "name": "Mate {}"}})", mate ? ", " : "",
                                    login.userId, login.sessionId, mate + 1);
        }
        std::ofstream(folder_.path() / "sessions.json") << sessions << "]";
        const std::string command =
            fmt::format("cd '{}' && exec /usr/bin/python3 -m LocalServer.chat.crowd --port {} --anchor '{}' "
                        "--sessions '{}' --rate {} --seconds {} --now {}",
                        test::sourceFolder().string(), chatServer.port, chatServer.trustAnchor,
                        (folder_.path() / "sessions.json").string(), kMessagesASecond, kSeconds, now);
        // "ready" is read through the stream's buffer; the crowd writes nothing more until its end, which
        // `finished` reads from the descriptor itself.
        output_ = popen(command.c_str(), "r");
        if (!output_ || readLine() != "ready")
            throw std::runtime_error("The crowd did not enter the room");
    }
    ~Crowd()
    {
        if (output_)
            pclose(output_);
    }

    struct Posted {
        /// How many messages each mate sent, and how many of them the room passed on, by user id.
        std::map<std::int32_t, int> sent;
        std::map<std::int32_t, int> passed;
        int total = 0;
        int totalPassed = 0;
        /// From the first message until the room had passed on the last: the posting's minute when the chat server
        /// keeps up.
        double seconds = 0;
    };

    /// Whether the crowd has told of its end, once the room passed on its last message. Reads without waiting, so
    /// that the game runs on meanwhile.
    bool finished()
    {
        pollfd waiting{.fd = fileno(output_), .events = POLLIN, .revents = 0};
        while (summary_.find('\n') == std::string::npos && ::poll(&waiting, 1, 0) > 0) {
            char bytes[4096];
            const ssize_t got = ::read(fileno(output_), bytes, sizeof bytes);
            if (got <= 0)
                throw std::runtime_error("The crowd ended without a word: " + summary_);
            summary_.append(bytes, static_cast<std::size_t>(got));
        }
        return summary_.find('\n') != std::string::npos;
    }

    /// What the crowd told at its end.
    Posted posted() const
    {
        Posted posted;
        const std::size_t passedAt = summary_.find("\"passed\"");
        static const std::regex kCount(R"re("(\d+)": (\d+))re");
        for (auto match = std::sregex_iterator(summary_.begin(), summary_.end(), kCount);
             match != std::sregex_iterator(); ++match) {
            const bool passed = static_cast<std::size_t>(match->position()) > passedAt;
            (passed ? posted.passed : posted.sent)[std::stoi((*match)[1])] = std::stoi((*match)[2]);
            (passed ? posted.totalPassed : posted.total) += std::stoi((*match)[2]);
        }
        static const std::regex kSeconds(R"re("seconds": ([0-9.]+))re");
        std::smatch seconds;
        if (passedAt == std::string::npos || posted.sent.size() != kMates || posted.passed.size() != kMates ||
            !std::regex_search(summary_, seconds, kSeconds))
            throw std::runtime_error("The crowd ended with: " + summary_);
        posted.seconds = std::stod(seconds[1]);
        return posted;
    }

private:
    std::string readLine()
    {
        char line[65536];
        if (!fgets(line, sizeof line, output_))
            return "";
        std::string read = line;
        if (!read.empty() && read.back() == '\n')
            read.pop_back();
        return read;
    }

    test::TemporaryFolder folder_;
    FILE* output_ = nullptr;
    std::string summary_;
};

/// What the chat's rows show of the mates' messages, in the list's order.
struct Shown {
    /// Messages missing, shown more than once, and shown before one that a mate had posted earlier.
    int lost = 0;
    int twice = 0;
    int outOfOrder = 0;
    int total = 0;
};

/// The texts of the labels below the node, shown or not: rows out of view are hidden.
std::vector<std::string> textsOf(engine::Node& node)
{
    std::vector<std::string> texts;
    if (const auto* label = dynamic_cast<const engine::Label*>(&node))
        texts.push_back(label->getString());
    for (engine::Node* child : node.getChildren()) {
        const std::vector<std::string> below = textsOf(*child);
        texts.insert(texts.end(), below.begin(), below.end());
    }
    return texts;
}

Shown readRows(ClanChatLayout& view, const std::map<std::int32_t, int>& sent)
{
    static const std::regex kMessage(R"(#(\d+) from (\d+):)");
    std::map<std::int32_t, std::map<int, int>> seen; // mate, number, times
    std::map<std::int32_t, int> last;
    Shown shown;
    test::readRowsOfWords(view, [&](ScrollCell& cell) {
        std::smatch match;
        for (const std::string& text : textsOf(cell)) {
            if (!std::regex_search(text, match, kMessage))
                continue;
            const int number = std::stoi(match[1]);
            const std::int32_t mate = std::stoi(match[2]);
            if (!sent.contains(mate))
                continue;
            ++shown.total;
            shown.twice += ++seen[mate][number] > 1;
            shown.outOfOrder += number < last[mate];
            last[mate] = std::max(last[mate], number);
        }
    });
    for (const auto& [mate, count] : sent) {
        for (int number = 1; number <= count; ++number)
            shown.lost += !seen[mate].contains(number);
    }
    return shown;
}

/// Resident memory taken after the warm seconds to the end of the minute, for each message that arrived meanwhile.
double growthForEachMessage(const Minute& minute)
{
    const double arrived = static_cast<double>(minute.buffered.back() - minute.buffered.at(kWarmSeconds - 1));
    return (minute.resident.back() - minute.resident.at(kWarmSeconds - 1)) / std::max(arrived, 1.0);
}

/// How many of the minute's frames took longer than a screen's frame to be shown.
int framesOverAFrame(const Minute& minute)
{
    return static_cast<int>(std::ranges::count_if(frame_times::shownTimes(minute.frames),
                                                  [](double shown) { return shown > kFrameSeconds; }));
}

/// Tells on standard error what the late frames of the minute did: how many took in messages in their chat tick, and
/// the game's work and the wait for the drawing in the late frames and in the others, on average.
void tellLateFrames(const char* minuteName, const Minute& minute)
{
    struct Share {
        int frames = 0;
        int withMessages = 0;
        double messages = 0;
        double game = 0;
        double drawing = 0;
    };
    Share late;
    Share inTime;
    for (std::size_t frame = 0; frame < minute.frames.size(); ++frame) {
        const frame_times::Frame& times = minute.frames[frame];
        Share& share = times.shown > kFrameSeconds ? late : inTime;
        ++share.frames;
        share.withMessages += minute.arrived[frame] > 0;
        share.messages += static_cast<double>(minute.arrived[frame]);
        share.game += times.game;
        share.drawing += times.shown - times.game;
    }
    const auto overAFrame =
        std::ranges::count_if(minute.processor, [](double seconds) { return seconds > kFrameSeconds; });
    fmt::print(stderr,
               "{}: the game's thread took {:.2f} s of processor time, {:.2f} ms a frame on average and {:.2f} ms "
               "in the 99th percentile; {} frames took more than a frame's time of it\n",
               minuteName, std::accumulate(minute.processor.begin(), minute.processor.end(), 0.0),
               1000 * std::accumulate(minute.processor.begin(), minute.processor.end(), 0.0) /
                   static_cast<double>(std::max<std::size_t>(minute.processor.size(), 1)),
               1000 * frame_times::percentile(minute.processor, 0.99), overAFrame);
    for (const auto& [name, share] : {std::pair{"late", late}, std::pair{"in time", inTime}}) {
        const double frames = std::max(share.frames, 1);
        fmt::print(stderr,
                   "{}: {} frames {}, {} of them taking in messages ({:.1f} a frame); on average {:.2f} ms of the "
                   "game's work and {:.2f} ms waiting for the drawing\n",
                   minuteName, share.frames, name, share.withMessages, share.messages / frames,
                   1000 * share.game / frames, 1000 * share.drawing / frames);
    }
}

/// The mean length of the messages' bodies.
double meanBodyBytes()
{
    double total = 0;
    for (const MessageData& message : chat().getMessageBuffer())
        total += static_cast<double>(message.json.size());
    return total / std::max<double>(static_cast<double>(chat().getMessageBuffer().size()), 1);
}

} // namespace

YARDSTICK(ChatUnderLoad)
{
    test::TestServer server({.chat = true});
    test::GameDriver game(&server);
    game.launch({.account = R"({"clan_id": 1, "closet_level": 5})"});
    game.waitUntilInRealTime([] { return chat().getIfConnectedAndInRoom(); }, "the clan's room");
    game.tap("nav_2.btn");
    game.waitForScene("ClanScene");
    game.tap("tabs_3.btn_3");
    game.waitUntilInRealTime([&] { return !chatView(game).getRequestRunning(); }, "the history", 60);
    game.settle();
    glFinish();

    const Minute empty = playAMinute(game);

    Crowd crowd(server, server.now());
    const std::size_t buffered = chat().getMessageBuffer().size();
    const Minute busy = playAMinute(game);
    game.waitUntilInRealTime([&] { return crowd.finished(); }, "the room to pass the mates' messages on",
                             kPassingSeconds);
    const Crowd::Posted posted = crowd.posted();
    game.waitUntilInRealTime([&] { return chat().getMessageBuffer().size() >= buffered + posted.totalPassed; },
                             "the mates' messages", kDrainSeconds);
    game.waitUntil([&] { return chatView(game).getWaitingMessageCount() == 0; }, "the chat to show what waits");
    game.settle();
    tellLateFrames("The empty room", empty);
    tellLateFrames("The busy room", busy);
    const std::size_t received = chat().getMessageBuffer().size() - buffered;
    const Shown shown = readRows(chatView(game), posted.passed);

    using yardstick::Unit;
    yardstick::report("chat_load_99th_percentile", frame_times::percentile(frame_times::shownTimes(busy.frames), 0.99),
                      kFrameSeconds, 1);
    yardstick::report("chat_empty_room_99th_percentile",
                      frame_times::percentile(frame_times::shownTimes(empty.frames), 0.99), kFrameSeconds, 1);
    // Of each minute, no more than one frame in a hundred may be shown late.
    yardstick::report("chat_load_frames_over_a_frame", framesOverAFrame(busy), static_cast<double>(busy.frames.size()),
                      0.01, Unit::Count);
    yardstick::report("chat_empty_room_frames_over_a_frame", framesOverAFrame(empty),
                      static_cast<double>(empty.frames.size()), 0.01, Unit::Count);
    // The room passes the messages on within the minute only if the chat server keeps up with them.
    yardstick::report("chat_load_room_passing_time", posted.seconds, kSeconds, 1.05);
    yardstick::report("chat_load_messages_the_server_did_not_pass_on", posted.total - posted.totalPassed, posted.total,
                      0, Unit::Count);
    // Of those that the room passed on: the game's own share. The client keeps each once, and the rows show each.
    yardstick::report("chat_load_messages_received", static_cast<double>(received), posted.totalPassed, 1, Unit::Count);
    yardstick::report("chat_load_messages_shown", shown.total, posted.totalPassed, 1, Unit::Count);
    yardstick::report("chat_load_messages_lost", shown.lost, posted.totalPassed, 0, Unit::Count);
    yardstick::report("chat_load_messages_shown_twice", shown.twice, posted.totalPassed, 0, Unit::Count);
    yardstick::report("chat_load_messages_out_of_order", shown.outOfOrder, posted.totalPassed, 0, Unit::Count);
    // Rows out of view hold no content, however long the room talks.
    yardstick::report("chat_load_rows_with_content", busy.rowsWithContent, busy.rowsInView, 1.2, Unit::Count);
    // What stays of each message: its body in the client's buffer and in its row's record, the row's cell and the
    // spacer that opens each sender's group, which keeps its content.
    yardstick::report("chat_load_memory_bytes_for_each_message", growthForEachMessage(busy), meanBodyBytes(), 8,
                      Unit::Count);
    // The resident memory at each tenth second after the warm ones, against that at their end, within what the
    // messages that arrived meanwhile may take by the line above.
    const double warm = busy.resident.at(kWarmSeconds - 1);
    for (int second = 2 * kWarmSeconds; second <= static_cast<int>(busy.resident.size()); second += kWarmSeconds) {
        const auto arrived = static_cast<double>(busy.buffered.at(second - 1) - busy.buffered.at(kWarmSeconds - 1));
        yardstick::report(fmt::format("chat_load_resident_memory_at_{}s", second), busy.resident.at(second - 1), warm,
                          1 + 8 * meanBodyBytes() * arrived / warm, Unit::Bytes);
    }
}
