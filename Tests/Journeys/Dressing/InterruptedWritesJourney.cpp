// A run of the game killed, or its disk full, at a chosen moment of its first launch, of patching a catalogue, of
// fetching a garment, of saving the outfit in progress, of buying diamonds, of entering a look in an event, of
// claiming a gift from the inbox, of claiming the welcome's gift, which ends the welcome on the server, or of posting
// a request for advice while the chat is away. Whatever the moment, the next launch reaches the first scene with the
// same player, the same cash and the same closet, and with no unfinished file left behind; diamonds that the
// platform's store took payment for are granted once, and no purchase stays unfinished; an entry or a claim that the
// server took is known to the game and paid for once; the welcome goes on where the server has it; and a card that
// the game kept for the chat goes out once.
//
// A moment is a step of the game's file writes (see engine::WriteFaults), killed there, failed there or failing from
// there on, a frame, or a frame after which the server's replies wait unread. How many of them a phase has is
// measured in a run that nothing interrupts, once for each build, so the moments spread over the whole phase however
// its writes change, and no two of a phase fall alike. The everyday run tries a sample of them;
// `TIVRO_EVERY_MOMENT=1 ./check` runs the others too.
#include "Chat/ChatClient.h"
#include "Chat/ChatMessage.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Engine/Base/BackgroundWork.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Files/WriteFaults.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/ChatAdviceEditSceneData.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "Platform/Services/AppStore.h"
#include "Tests/Journeys/Dressing/EventRoomFixture.h"
#include "Tests/Support/ChatRoom.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Photographs.h"
#include "Tests/Support/TextEntries.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Widgets/TextEditBox.h"
#include "Utilities/StringUtil.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <ranges>
#include <regex>
#include <set>
#include <thread>

using namespace velloquin;

namespace {

using engine::WriteFaults;
using ::testing::HasSubstr;
using ::testing::Not;

enum class Phase {
    FirstLaunch,
    CataloguePatch,
    GarmentDownload,
    OutfitSave,
    Purchase,
    EventEntry,
    InboxClaim,
    WelcomeGift,
    OfflineAdvice
};
enum class Blow { KillAtStep, FailAtStep, FullFromStep, KillAtReplies, KillAtFrame };

constexpr Phase kPhases[] = {Phase::FirstLaunch, Phase::CataloguePatch, Phase::GarmentDownload,
                             Phase::OutfitSave,  Phase::Purchase,       Phase::EventEntry,
                             Phase::InboxClaim,  Phase::WelcomeGift,    Phase::OfflineAdvice};
constexpr const char* kPhaseNames[] = {"FirstLaunch", "CataloguePatch", "GarmentDownload", "OutfitSave",   "Purchase",
                                       "EventEntry",  "InboxClaim",     "WelcomeGift",     "OfflineAdvice"};
constexpr const char* kBlowNames[] = {"KillAtStep", "FailAtStep", "FullFromStep", "KillAtReplies", "KillAtFrame"};
constexpr const char* kBlowWords[] = {"kills at a step", "failed steps", "disks full from a step",
                                      "kills with replies unread", "kills at a frame"};

/// Set in the process that measures a phase: the file that its reach goes to.
constexpr const char* kMeasureInto = "TIVRO_MEASURE_MOMENTS_INTO";

/// The phases from the purchase on play the game's second half.
constexpr bool isOfTheSecondHalf(Phase phase)
{
    return phase >= Phase::Purchase;
}

/// 75 moments in a phase of the first half, 300 in all; 100 in a phase of the second half, 500 in all.
constexpr int momentsOf(Phase phase)
{
    return isOfTheSecondHalf(phase) ? 100 : 75;
}

/// The blows that a phase is tried with. The first half's phases take hundreds of steps, and plain kills and failures
/// at a step, and kills at a frame, give them as many distinct moments as they try. The second half's write seldom:
/// six steps or a few dozen. They are tried on a disk that stays full from a step on too, and killed once the replies
/// to what a frame asked of the server have come and before the game reads them, the moment between the server's
/// doing and the game's knowing.
std::vector<Blow> blowsOf(Phase phase)
{
    if (!isOfTheSecondHalf(phase))
        return {Blow::KillAtStep, Blow::FailAtStep, Blow::KillAtFrame};
    return {Blow::KillAtStep, Blow::FailAtStep, Blow::FullFromStep, Blow::KillAtReplies, Blow::KillAtFrame};
}

/// The everyday sample keeps every fifth moment; of the second half's phases, only every twentieth, as each of their
/// runs plays a longer road.
constexpr int kSampleEvery = 5;
constexpr int kSampleEveryOfLaterPhases = 20;

/// What a moment does: the blow, and the step, frame or replies that it comes at.
struct Plan {
    Blow blow;
    int number; ///< Counted from 1 since the phase began.
    /// Of a named case: the steps of a file whose path ends so, or the frames whose replies answer that call, are the
    /// only ones counted. Empty, all are.
    std::string what;
    auto operator<=>(const Plan&) const = default;
};

struct Moment {
    Phase phase;
    int index; ///< Among the momentsOf() its phase. Which blow and step or frame it is follows from the phase's reach.
    /// A named case gives its blow, and where it comes, itself.
    std::optional<Plan> plan;
    const char* name = nullptr;
};

bool isInTheSample(const Moment& moment)
{
    const bool later = isOfTheSecondHalf(moment.phase);
    const int every = later ? kSampleEveryOfLaterPhases : kSampleEvery;
    // The sample starts at a different moment for each phase, so that together they try early and late.
    const int start = later ? 3 * static_cast<int>(moment.phase) : static_cast<int>(moment.phase);
    return (moment.index + start) % every == 0;
}

/// Those of the everyday sample, or the others.
std::vector<Moment> moments(bool sample)
{
    std::vector<Moment> all;
    for (const Phase phase : kPhases) {
        for (int index = 0; index < momentsOf(phase); ++index) {
            if (isInTheSample({phase, index}) == sample)
                all.push_back({phase, index});
        }
    }
    return all;
}

/// How far a phase reaches, counted from 1 since it began: its file steps, its frames, and the frames after which
/// replies from the server had come that the game had not read yet.
struct Reach {
    int steps = 0;
    int frames = 0;
    int replies = 0;
};

/// Steps and replies come in the same number in every run, as the runs' clocks start alike (see startRunsAt) and the
/// clock waits for every request; frames may come up to five fewer, as work on other threads ends sooner or later, so
/// the last frame moment stays short of the measured end.
constexpr int kFramesThatMayNotCome = 8;

/// How many distinct moments of a blow the phase has. A disk that stays full from the last step on is the same as a
/// last step that fails.
int momentsOfBlowIn(Blow blow, const Reach& reach)
{
    switch (blow) {
    case Blow::KillAtStep:
    case Blow::FailAtStep:
        return reach.steps;
    case Blow::FullFromStep:
        return std::max(reach.steps - 1, 0);
    case Blow::KillAtReplies:
        return reach.replies;
    case Blow::KillAtFrame:
        return std::max(reach.frames - kFramesThatMayNotCome, 0);
    }
    return 0;
}

/// The distinct moments of a phase, as many as it tries, or fewer when it has no more: each blow takes an even share,
/// a blow that has fewer moments than its share takes all of them and leaves the rest to the others, and the moments
/// of each blow spread evenly from its first to its last. Ordered by blow, then by number.
std::vector<Plan> distinctMomentsOf(Phase phase, const Reach& reach)
{
    const std::vector<Blow> blows = blowsOf(phase);
    std::vector<int> has;
    for (const Blow blow : blows)
        has.push_back(momentsOfBlowIn(blow, reach));
    std::vector<int> takes(blows.size(), 0);
    for (int left = momentsOf(phase); left > 0;) {
        const auto withRoom = std::ranges::count_if(std::views::iota(std::size_t{0}, blows.size()),
                                                    [&](std::size_t blow) { return takes[blow] < has[blow]; });
        if (withRoom == 0)
            break;
        const int share = std::max(left / static_cast<int>(withRoom), 1);
        for (std::size_t blow = 0; blow < blows.size() && left > 0; ++blow) {
            const int more = std::min({share, has[blow] - takes[blow], left});
            takes[blow] += more;
            left -= more;
        }
    }
    std::vector<Plan> plans;
    for (std::size_t blow = 0; blow < blows.size(); ++blow) {
        const int taken = takes[blow];
        for (int index = 0; index < taken; ++index) {
            const int number = taken == 1 ? (has[blow] + 1) / 2 : 1 + index * (has[blow] - 1) / (taken - 1);
            plans.push_back({blows[blow], number});
        }
    }
    return plans;
}

std::string nameOf(const Moment& moment);

void PrintTo(const Moment& moment, std::ostream* stream)
{
    *stream << nameOf(moment);
}

std::string nameOf(const Moment& moment)
{
    if (moment.name)
        return moment.name;
    return fmt::format("{}_{:03}of{}", kPhaseNames[static_cast<int>(moment.phase)], moment.index + 1,
                       momentsOf(moment.phase));
}

/// The whole name of a test of the moment, as a filter gives it.
std::string testNameOf(const Moment& moment)
{
    return fmt::format("{}/InterruptedWrites.TheNextLaunchReachesTheFirstSceneWithTheAccountKept/{}",
                       isInTheSample(moment) ? "Sample" : "EveryMoment", nameOf(moment));
}

/// What decides how far a phase reaches: the test program, the game, the activity, the package and the server.
std::string buildFingerprint()
{
    namespace fs = std::filesystem;
    Dl_info library{};
    dladdr(reinterpret_cast<void*>(&GameApplication::getInstance), &library);
    std::string fingerprint;
    const auto add = [&](const fs::path& path) {
        std::error_code ignored;
        fingerprint += fmt::format("{} {} {}\n", path.string(), fs::file_size(path, ignored),
                                   fs::last_write_time(path, ignored).time_since_epoch().count());
    };
    for (const fs::path& path : {fs::read_symlink("/proc/self/exe"), fs::path(library.dli_fname),
                                 test::buildFolder() / "activity.jar", test::buildFolder() / "package.stamp"})
        add(path);
    std::error_code error;
    for (fs::recursive_directory_iterator entry(test::sourceFolder() / "LocalServer", error), end;
         !error && entry != end; entry.increment(error)) {
        if (entry->path().extension() == ".py")
            add(entry->path());
    }
    return fingerprint;
}

/// Runs the phase's first moment in a process of its own, with a server and a device of its own, to measure the phase.
Reach measureInAnotherProcess(Phase phase, const std::filesystem::path& into)
{
    const std::string filter = "--gtest_filter=" + testNameOf({phase, 0});
    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    const std::string setting = fmt::format("{}={}", kMeasureInto, into.string());
    std::vector<char*> environment{const_cast<char*>(setting.c_str())};
    for (char** variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    environment.push_back(nullptr);
    std::vector<char*> arguments{const_cast<char*>(program.c_str()), const_cast<char*>(filter.c_str()), nullptr};

    const std::string log = into.string() + ".log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (error != 0 || waitpid(child, &status, 0) != child || status != 0)
        throw std::runtime_error("The run that measures the phase failed: see " + log);
    Reach reach;
    std::ifstream(into) >> reach.steps >> reach.frames >> reach.replies;
    return reach;
}

/// Measured once for each phase and build; tests of one phase that run at once wait for the first to measure it.
Reach reachOf(Phase phase)
{
    const std::filesystem::path folder = test::buildFolder() / "moments";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / kPhaseNames[static_cast<int>(phase)];
    const int lock = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0)
        throw std::runtime_error("Cannot lock " + file.string());

    const std::string fingerprint = buildFingerprint();
    std::ifstream stored(file);
    const std::string storedFingerprint{std::istreambuf_iterator<char>(stored), {}};
    Reach reach;
    if (storedFingerprint == fingerprint) {
        std::ifstream(file.string() + ".reach") >> reach.steps >> reach.frames >> reach.replies;
    } else {
        reach = measureInAnotherProcess(phase, file.string() + ".reach");
        if (reach.steps > 0 && reach.frames > 0)
            engine::FileUtils::writeFile(file, fingerprint);
    }
    ::close(lock);
    if (reach.steps <= 0 || reach.frames <= 0)
        throw std::runtime_error("The phase was not measured: see " + file.string() + ".reach.log");
    return reach;
}

/// The files that a write cut short would have left below the folder.
std::vector<std::string> unfinishedWritesIn(const std::filesystem::path& folder)
{
    static const std::regex activitysOwn(R"(\.writing-\d+)");
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (engine::FileUtils::isTemporaryName(name) || std::regex_match(name, activitysOwn))
            found.push_back(entry.path().lexically_relative(folder));
    }
    return found;
}

/// The end of a trace of steps, enough to tell which of them a run lacked.
std::string lastLinesOf(const std::string& trace)
{
    constexpr int kLines = 12;
    std::size_t from = trace.size();
    for (int line = 0; line <= kLines && from > 0; ++line)
        from = trace.rfind('\n', from - 1);
    return from == std::string::npos || from == 0 ? trace : trace.substr(from + 1);
}

std::string preferencesIn(const std::filesystem::path& dataFolder)
{
    std::ifstream file(dataFolder / "preferences.properties");
    return {std::istreambuf_iterator<char>(file), {}};
}

/// The player that a device keeps, as its preferences name it; 0 when there is none. With the device's own id, which
/// is stored before it, that is enough to sign in again: a token that was not kept is asked of the server.
std::int32_t playerKeptIn(const std::filesystem::path& dataFolder)
{
    const std::string text = preferencesIn(dataFolder);
    std::smatch found;
    return std::regex_search(text, found, std::regex(R"(Tivro/UUID=(\d+))")) ? std::stoi(found[1]) : 0;
}

bool hasSealedToken(const std::filesystem::path& dataFolder)
{
    return preferencesIn(dataFolder).find("Tivro/UTK=sealed") != std::string::npos;
}

/// The purchases that the device's store holds as unfinished: paid for, or waiting for the payment, and not consumed.
int unfinishedPurchasesIn(const std::filesystem::path& dataFolder)
{
    std::ifstream file(dataFolder / "purchases");
    int lines = 0;
    for (std::string line; std::getline(file, line);)
        lines += line.empty() ? 0 : 1;
    return lines;
}

/// Whether the device keeps a text for the player's next login to the clan's chat.
bool keepsAChatTextIn(const std::filesystem::path& dataFolder, std::int32_t player)
{
    const std::string text = preferencesIn(dataFolder);
    return std::regex_search(text, std::regex(fmt::format(R"((^|\n)Tivro/chat_unsent_messages_{}=.)", player)));
}

/// The words of the request for advice that the player posts while the chat is away.
constexpr const char* kAdviceWords = "Brunch or gala?";

bool isTheRequestCard(const ChatMessage& message)
{
    return message.msgType == ChatMessage::Type::AdviceRequest && message.message == kAdviceWords;
}

ChatClient& chat()
{
    return *ChatClient::getInstance();
}

bool welcomeRuns()
{
    return GuidedFlowManager::singleton()->getGuidedFlow("nuf_main") != nullptr;
}

bool isLoaded()
{
    return GameApplication::getInstance()->getIsGameLoaded();
}

class InterruptedWrites : public test::EventRoomFixture, public ::testing::WithParamInterface<Moment> {
protected:
    InterruptedWrites() : EventRoomFixture({.chat = GetParam().phase == Phase::OfflineAdvice})
    {
        treatClosetsAsSmall();
        // The game stores times in whole seconds and writes a time only when it differs from the one stored, so the
        // runs start their clocks a fixed time apart, on the same day, for the phase to write as much as when it was
        // measured.
        constexpr std::int64_t kDay = 24 * 60 * 60;
        constexpr std::int64_t kApart = 60;
        const std::int64_t now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        game.startRunsAt(now % kDay < kDay - 10 * kApart ? now : now - 10 * kApart, kApart);
    }

    const Moment& moment() const { return GetParam(); }
    std::filesystem::path reportFile() const { return game.dataFolder() / "moment.txt"; }
    /// In the process that measures the phase, where its reach goes; else empty.
    static std::string measureInto()
    {
        const char* into = std::getenv(kMeasureInto);
        return into ? into : "";
    }
    bool isMeasuring() const { return !measureInto().empty(); }

    void waitUntilLoaded()
    {
        game.waitUntil(isLoaded, "the end of loading", 4 * test::GameDriver::kPatience);
        game.settle();
    }

    /// The moment's blow and where it comes. A named case gives its own; else it is the moment's among the distinct
    /// moments of its phase.
    Plan planOfTheMoment() const
    {
        if (moment().plan)
            return *moment().plan;
        const Reach reach = reachOf(moment().phase);
        const std::vector<Plan> plans = distinctMomentsOf(moment().phase, reach);
        if (moment().index >= static_cast<int>(plans.size()))
            throw std::runtime_error(fmt::format("the phase has only {} distinct moments: {} steps, {} frames and {} "
                                                 "replies",
                                                 plans.size(), reach.steps, reach.frames, reach.replies));
        return plans[moment().index];
    }

    bool isAFailure() const { return plan_.blow == Blow::FailAtStep || plan_.blow == Blow::FullFromStep; }

    /// The run that is interrupted. A phase that a failed write stops is left as the player would leave it.
    void interruptedRun(const std::function<void()>& before, const std::function<void()>& phase)
    {
        if (!isMeasuring())
            plan_ = planOfTheMoment();
        game.inEarlierRun([&] {
            before();
            arm();
            try {
                phase();
            } catch (const std::exception& problem) {
                if (!isAFailure() || isMeasuring())
                    throw;
                std::ofstream(reportFile(), std::ios::app) << "\nThe phase stopped: " << problem.what();
            }
            if (isMeasuring()) {
                std::ofstream(measureInto()) << WriteFaults::stepsSoFar() << ' ' << frames_ << ' ' << replies_;
                std::ofstream(measureInto() + ".steps") << WriteFaults::trace();
                std::ofstream(measureInto() + ".replies") << repliesTrace_;
            } else if (isAFailure() && !WriteFaults::hit().empty())
                report("failed " + WriteFaults::hit() +
                       (plan_.blow == Blow::FullFromStep ? " and every step after" : ""));
            else
                report(fmt::format("the moment never came: the phase took {} steps, {} frames and {} replies, not {} "
                                   "{}; its last steps:\n{}",
                                   WriteFaults::stepsSoFar(), frames_, replies_,
                                   kBlowNames[static_cast<int>(plan_.blow)], plan_.number,
                                   lastLinesOf(WriteFaults::trace())));
            WriteFaults::disarm();
        });
    }

    void arm()
    {
        if (countsReplies()) {
            const test::TestServer::CallsAndDownloads requests = server.callsAndDownloads();
            callsSoFar_ = requests.calls.size();
            downloadsSoFar_ = requests.downloads.size();
        }
        game.afterEachFrame([this] { afterEachFrame(); });
        const WriteFaults::Action action = isMeasuring()                    ? WriteFaults::Action::Count
                                           : plan_.blow == Blow::KillAtStep ? WriteFaults::Action::Kill
                                           : isAFailure()                   ? WriteFaults::Action::Fail
                                                                            : WriteFaults::Action::Count;
        const bool countsSteps = !isMeasuring() && plan_.blow != Blow::KillAtReplies && plan_.blow != Blow::KillAtFrame;
        WriteFaults::arm(
            {.action = action,
             .at = isMeasuring() ? 0 : plan_.number,
             .kill = [this](WriteFaults::Step, const std::string&) { dieHere("killed at " + WriteFaults::hit()); },
             .file = countsSteps ? plan_.what : "",
             .staysFull = plan_.blow == Blow::FullFromStep});
    }

    bool countsReplies() const { return isMeasuring() || plan_.blow == Blow::KillAtReplies; }

    void afterEachFrame()
    {
        ++frames_;
        if (!isMeasuring() && plan_.blow == Blow::KillAtFrame && frames_ == plan_.number)
            dieHere(fmt::format("killed after frame {}", frames_));
        if (!countsReplies())
            return;
        // What the frame asked of the server is under way. Once all work off the main thread has ended, the server
        // has done it, and its replies wait for the next frame to read them.
        if (!engine::BackgroundWork::waitUntilIdle())
            throw std::runtime_error("the work off the main thread never ended");
        const test::TestServer::CallsAndDownloads requests = server.callsAndDownloads();
        std::vector<std::string> names;
        for (std::size_t call = callsSoFar_; call < requests.calls.size(); ++call)
            names.push_back(requests.calls[call].name);
        for (std::size_t download = downloadsSoFar_; download < requests.downloads.size(); ++download)
            names.push_back(requests.downloads[download].name);
        callsSoFar_ = requests.calls.size();
        downloadsSoFar_ = requests.downloads.size();
        if (names.empty() || (!plan_.what.empty() && std::ranges::find(names, plan_.what) == names.end()))
            return;
        ++replies_;
        const std::string replies = fmt::format("{}", fmt::join(names, ", "));
        repliesTrace_ += fmt::format("{} after frame {}: {}\n", replies_, frames_, replies);
        if (!isMeasuring() && plan_.blow == Blow::KillAtReplies && replies_ == plan_.number)
            dieHere(fmt::format("killed after frame {} with the replies to {} unread", frames_, replies));
    }

    void report(const std::string& what) const
    {
        if (!what.empty())
            std::ofstream(reportFile(), std::ios::app) << what;
    }

    /// As a kill would: no destructor runs, and only what is on disk is left.
    [[noreturn]] void dieHere(const std::string& what) const
    {
        report(what);
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
    }

    /// What happened in the interrupted run, for the failure messages.
    std::string whatHappened() const
    {
        std::ifstream file(reportFile());
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        return text.empty() ? "the moment never came" : text;
    }

    std::int32_t storedPlayer() const { return playerKeptIn(game.dataFolder()); }

    /// The relaunch, which must come to the first scene with the account as the server has it.
    void expectAWholeGame(std::int32_t player)
    {
        SCOPED_TRACE(whatHappened());
        EXPECT_THAT(whatHappened(), Not(HasSubstr("never came"))) << "the phase is not the one that was measured";
        const bool keptAToken = hasSealedToken(game.dataFolder());
        const std::size_t tokensAskedFor = server.calls("GetUTK").size();
        if (moment().phase == Phase::FirstLaunch) {
            game.launch({.newInstall = true});
            waitUntilLoaded();
        } else {
            launch();
        }
        ASSERT_TRUE(isLoaded());
        EXPECT_THAT(unfinishedWritesIn(game.dataFolder()), ::testing::IsEmpty());
        if (keptAToken) {
            EXPECT_EQ(server.calls("GetUTK").size(), tokensAskedFor) << "the kept token did not open";
        }
        if (player != 0) {
            EXPECT_EQ(HudTopLayout::getCachedUserID(), player) << "the player was lost";
        }
        const std::int32_t shownPlayer = HudTopLayout::getCachedUserID();
        const auto account = server.account(shownPlayer);
        // The welcome shows a cash of its own until its gift is claimed.
        if (account["tutorial_state"].GetInt() != kSecondEventEntered) {
            EXPECT_EQ(game.cashShown(), account["cash"].GetInt());
        }

        std::set<std::int32_t> expected;
        for (const auto& id : account["garments"].elements())
            expected.insert(id.GetInt());
        const auto closet = readModel<UserGarmentsDataObject>(shownPlayer);
        ASSERT_TRUE(closet);
        const std::set<std::int32_t> shown(closet->garments.begin(), closet->garments.end());
        EXPECT_EQ(shown, expected);
        for (const std::string& problem : game.takeAssetProblems())
            ADD_FAILURE() << problem;
    }

    /// The look in progress comes back, or a part of it, and every piece of it is drawn from whole files.
    void expectTheRoomToDress()
    {
        SCOPED_TRACE(whatHappened());
        openEvent(kSignatureLook);
        const std::int32_t kept = moment().phase == Phase::OutfitSave ? owned("Tops") : garment_;
        if (moment().phase == Phase::OutfitSave) {
            EXPECT_TRUE(wornClothes().contains(kept));
        } else if (!wornClothes().contains(kept)) {
            tapGarment(kept);
        }
        game.advance(1);
        EXPECT_TRUE(wornClothes().contains(kept));
        EXPECT_TRUE(avatar().isTextureReady()) << "a picture or mesh of the look is missing";
        EXPECT_TRUE(avatar().isVisible());
    }

    /// A pack of the premium store, bought as the player does, up to the success dialog's button.
    void buyDiamonds(const std::string& pack)
    {
        game.tap("HudTopLayout.btn");
        test::waitForPopupUnphotographed(game, "IAPPlusEarnPopup");
        game.scrollTo("PremiumCurrencyLayout.[=" + pack + "]");
        game.tap("PremiumCurrencyLayout.[=" + pack + "]");
        test::waitForPopupUnphotographed(game, "ConfirmationPopup");
        game.tapText("OK");
        game.settle();
    }

    /// The pack of the phase was paid for when the store still holds it, or when the server granted it already; it
    /// was not when the run ended before the store took it. Either way the relaunch finishes what is unfinished.
    void expectThePackGrantedOnceWhenPaid(int diamondsBefore, bool paid)
    {
        SCOPED_TRACE(whatHappened());
        game.waitUntil([] { return !hasPendingTransactions(); }, "the unfinished purchase to be finished");
        game.settle();
        const int expected = diamondsBefore + (paid ? kPackDiamonds : 0);
        EXPECT_EQ(server.account(player_)["diamonds"].GetInt(), expected);
        EXPECT_EQ(game.diamondsShown(), expected);
        EXPECT_EQ(unfinishedPurchasesIn(game.dataFolder()), 0);
        EXPECT_THAT(server.calls("BuyDiamonds").size(), ::testing::Le(1u)) << "a purchase is sent once a launch";
    }

    static constexpr int kPackDiamonds = 1200;

    /// The room of the signature-look event, in a decent look of the player's own. The look that a run before kept
    /// comes back as the room opens, and a tap on a piece that is worn takes it off.
    void dressForTheSignatureLook()
    {
        openEvent(kSignatureLook);
        for (const std::int32_t garment : {owned("Dresses"), owned("Shoes")}) {
            if (!wornClothes().contains(garment))
                tapGarment(garment);
        }
        game.advance(1);
    }

    /// The look in the room entered, from the room's submit button to the server's answer and what the game keeps
    /// of it.
    void enterTheLook()
    {
        submitForCard(submitPath());
        // What the event's card does when its entry is confirmed.
        room().activateBtnSubmitYesHandler(nullptr, nullptr);
        game.settle();
        game.advance(1);
    }

    static constexpr int kEntryTickets = 10;

    static constexpr int kGiftCash = 500;

    void openInbox()
    {
        SwitchSceneManager::switchScene(SceneType::Inbox);
        test::waitForSceneUnphotographed(game, "InboxLevelOne");
        game.settle();
    }

    /// The message's claim, from the tap on its row to its prize shown.
    void claimTheGift()
    {
        game.tap("content.[#1].btn_action");
        test::waitForPopupUnphotographed(game, "InboxMessagePopup");
        game.settle();
    }

    /// The gift was paid when the server took the claim, and once: a claim again pays nothing more.
    void expectTheGiftPaidOnce(int cashBefore)
    {
        SCOPED_TRACE(whatHappened());
        const int cash = server.account(player_)["cash"].GetInt();
        EXPECT_TRUE(cash == cashBefore || cash == cashBefore + kGiftCash)
            << "the cash went up by " << cash - cashBefore;
        openInbox();
        claimTheGift();
        EXPECT_EQ(server.account(player_)["cash"].GetInt(), cashBefore + kGiftCash)
            << "the gift was paid twice, or not at all";
        EXPECT_EQ(game.cashShown(), cashBefore + kGiftCash);
    }

    /// The server took the entry or it did not; either way the tickets went once at most, and the game, once it has
    /// loaded, knows the entry as the server has it. Entering again then costs nothing more.
    void expectTheEntryKeptAndPaidOnce(int ticketsBefore)
    {
        SCOPED_TRACE(whatHappened());
        const int tickets = server.account(player_)["tickets"].GetInt();
        const bool entered = tickets == ticketsBefore - kEntryTickets;
        EXPECT_TRUE(entered || tickets == ticketsBefore) << "the tickets went " << ticketsBefore - tickets;
        EXPECT_EQ(game.ticketsShown(), tickets);

        server.clearJournal();
        dressForTheSignatureLook();
        {
            const auto event = readModel<EventDataObject>(kSignatureLook);
            ASSERT_TRUE(event) << "the room opened with no event";
            EXPECT_EQ(event->isEntered != 0, entered) << "the game does not know the entry as the server has it";
        }
        enterTheLook();
        EXPECT_THAT(server.calls("SubmitEvent"), ::testing::SizeIs(1)) << game.text("ConfirmationPopup");
        EXPECT_EQ(server.account(player_)["tickets"].GetInt(), ticketsBefore - kEntryTickets)
            << "the entry was paid for twice, or not at all";
    }

    /// The welcome's states on the server: its second event entered, which leads to its gift, and the welcome over.
    static constexpr int kSecondEventEntered = 4;
    static constexpr int kWelcomeOver = 6;
    static constexpr int kStartingCash = 1500;
    /// A player of the modern interface whom the welcome leads to its gift.
    static constexpr const char* kAtTheGift =
        R"({"tutorial_id": 1, "tutorial_state": 4, "instruction_set_ids": [904], "hide_nuf_videos": true})";

    int welcomeState() const { return server.account(player_)["tutorial_state"].GetInt(); }

    /// A launch that the welcome leads to its gift over the events hub.
    void launchToTheGift(const std::string& account = "{}")
    {
        game.launch({.account = account, .waitForFirstScene = false});
        game.waitUntil(welcomeRuns, "the welcome's flow");
        test::waitForSceneUnphotographed(game, "EventsScene");
        test::waitForPopupUnphotographed(game, "NufGiftPopup");
    }

    /// The gift's button, which the server records as the end of the welcome, up to the welcome's end.
    void claimTheStartingGift()
    {
        game.tapText(StringUtil::getUpperString(localized("nuf_gift_claim")));
        game.waitUntil([] { return !welcomeRuns(); }, "the welcome to end");
        game.settle();
    }

    /// The server ended the welcome or it did not: the relaunch goes on where the server has it, at the gift or
    /// past the welcome, and the starting cash is given once.
    void expectTheWelcomeToGoOnWhereTheServerHasIt(int cashBefore)
    {
        SCOPED_TRACE(whatHappened());
        const int state = welcomeState();
        EXPECT_EQ(GuidedFlowManager::serverNufState, state)
            << "the game does not know the welcome as the server has it";
        if (state == kSecondEventEntered) {
            test::waitForPopupUnphotographed(game, "NufGiftPopup");
            claimTheStartingGift();
            EXPECT_EQ(welcomeState(), kWelcomeOver);
        } else {
            EXPECT_EQ(state, kWelcomeOver);
            EXPECT_FALSE(welcomeRuns()) << "the welcome that the server ended began again";
            EXPECT_EQ(sceneStack().getPopupByName("NufGiftPopup"), nullptr);
        }
        EXPECT_EQ(server.account(player_)["cash"].GetInt(), cashBefore + kStartingCash)
            << "the starting cash was given twice, or not at all";
        EXPECT_EQ(game.cashShown(), cashBefore + kStartingCash);
    }

    /// The composer of a request for advice on the server's sample look, with the look in its first slot and the
    /// player's words typed, as the event's room opens it.
    void writeARequestForAdvice()
    {
        auto data = engine::make<ChatAdviceEditSceneData>();
        data->presetLookUrl = server.control("sample_look")["url"].GetString();
        data->presetEventId = kSignatureLook;
        sceneStack().pushPopup("ChatAdviceEditPopup", "chat_advice_edit", data);
        test::waitForPopupUnphotographed(game, "ChatAdviceEditPopup");
        game.settle();
        game.tap("btn_add_1");
        game.settle();
        TextEditBox* box = test::runningTextBox();
        if (!box)
            throw std::runtime_error("the composer has no text box");
        box->setText(kAdviceWords);
    }

    /// The request posted while the chat is away, the player told that its card waits, and the chat back: the card
    /// goes out once the room's history is in.
    void postTheRequestAndBringTheChatBack()
    {
        game.tap("btn_action_1");
        server.awaitCalls("Advice");
        test::waitForPopupUnphotographed(game, "ConfirmationPopup");
        report(kToldThatTheCardWaits);
        game.tapText("OK");
        game.waitUntil([] { return sceneStack().isCurrentPopup("ChatAdviceEditPopup"); }, "the composer");
        server.control("chat_server", R"({"action": "start"})");
        chat().start();
        runChatFrames([] { return requestCardsInTheBuffer() > 0; }, "the card's echo");
    }

    static constexpr const char* kToldThatTheCardWaits = "told that the card waits for the chat; ";

    /// The chat's traffic comes over a connection that the game's clock does not wait for. So that the phase has
    /// as many frames in every run, and its moments fall alike, it runs a fixed number of frames at a fixed pace of
    /// real time; the condition must hold by then, or a while later in a slow run.
    void runChatFrames(const std::function<bool()>& condition, const std::string& what)
    {
        constexpr int kFrames = 120;
        constexpr auto kPace = std::chrono::milliseconds(10);
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto next = std::chrono::steady_clock::now() + kPace;
            game.step();
            std::this_thread::sleep_until(next);
        }
        game.waitUntilInRealTime(condition, what);
    }

    /// The cards of the request among the messages of the room that the game has read.
    static int requestCardsInTheBuffer()
    {
        return static_cast<int>(std::ranges::count_if(chat().getMessageBuffer(), [](const MessageData& read) {
            ChatMessage message;
            message.init(read.json.c_str());
            return isTheRequestCard(message);
        }));
    }

    /// The cards of the request among the messages said in the room, once there are at least so many messages.
    int requestCardsInTheJournal(int atLeast = 0) const
    {
        return static_cast<int>(std::ranges::count_if(test::roomMessages(server, atLeast), isTheRequestCard));
    }

    /// A card that the run before sent, kept, or told the player that it would send is in the room once after the
    /// relaunch: a kept card that went out already is not sent again. Without any of these, the run ended before the
    /// card was made.
    void expectTheCardToGoOutOnce(bool kept, int cardsBefore)
    {
        SCOPED_TRACE(whatHappened());
        const bool promised =
            kept || cardsBefore > 0 || whatHappened().find(kToldThatTheCardWaits) != std::string::npos;
        EXPECT_LE(cardsBefore, 1) << "the card went out twice in the run that was interrupted";
        game.waitUntilInRealTime([] { return chat().getIfConnectedAndInRoom(); }, "the clan's room");
        const std::string keptKey = "chat_unsent_messages_" + std::to_string(player_);
        game.waitUntilInRealTime([&] { return getPrefsString(keptKey).empty(); }, "the kept card to go");
        if (promised) {
            game.waitUntilInRealTime([] { return requestCardsInTheBuffer() > 0; }, "the card in the room");
        }
        // Time for a second copy to come back too.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        game.waitUntilInRealTime([&] { return std::chrono::steady_clock::now() > until; }, "a while");
        const int cards = requestCardsInTheBuffer();
        EXPECT_LE(cards, 1) << "the card went out twice";
        if (promised) {
            EXPECT_EQ(cards, 1) << "the card that was to go out was lost";
        }
        EXPECT_EQ(requestCardsInTheJournal(cards), cards);
    }

    /// Buys through the game's own call, as the shop would.
    void buy(std::int32_t garmentId)
    {
        callServer(Owner(this), "BuyGarment", {{"garment_id", garmentId}});
        game.settle();
    }

    /// The moment's blow and where it comes; nothing comes while measuring.
    Plan plan_{.blow = Blow::KillAtFrame, .number = 0};
    /// Since the interrupted run began its phase.
    int frames_ = 0;
    /// The frames since then after which replies waited unread, and what they answered, one such frame a line.
    int replies_ = 0;
    std::string repliesTrace_;
    /// The server's journal as the last frame left it.
    std::size_t callsSoFar_ = 0;
    std::size_t downloadsSoFar_ = 0;
    /// The player who began the phase, when there was one.
    std::int32_t player_ = 0;
    /// The garment that the phase fetched.
    std::int32_t garment_ = 0;
};

TEST_P(InterruptedWrites, TheNextLaunchReachesTheFirstSceneWithTheAccountKept)
{
    int diamondsBefore = 0;
    int ticketsBefore = 0;
    int cashBefore = 0;
    bool keptACard = false;
    int cardsBefore = 0;
    switch (moment().phase) {
    case Phase::FirstLaunch:
        interruptedRun([] {},
                       [&] {
                           game.launch({.newInstall = true});
                           waitUntilLoaded();
                       });
        break;
    case Phase::CataloguePatch:
        game.inEarlierRun([&] { launch(); });
        player_ = server.account()["id"].GetInt();
        server.raiseVersion(test::TestServer::Catalogue::Garments);
        server.raiseVersion(test::TestServer::Catalogue::Silhouettes);
        interruptedRun([] {}, [&] { launch(); });
        break;
    case Phase::GarmentDownload: {
        const std::int32_t dress = garment_ = forSale("Dresses");
        const std::int32_t shoes = forSale("Shoes");
        game.inEarlierRun([&] { launch(); });
        player_ = server.account()["id"].GetInt();
        interruptedRun([&] { launch(); },
                       [&] {
                           buy(dress);
                           openEvent(kSignatureLook);
                           tapGarment(dress);
                           tapGarment(shoes);
                           game.advance(1);
                       });
        break;
    }
    case Phase::OutfitSave:
        game.inEarlierRun([&] {
            launch();
            openEvent(kSignatureLook);
            tapGarment(owned("Tops"));
            tapGarment(owned("Pants"));
        });
        player_ = server.account()["id"].GetInt();
        interruptedRun([&] { launch(); },
                       [&] {
                           buy(forSale("Bags"));
                           openEvent(kSignatureLook);
                           press("options.tuck");
                           tapGarment(owned("Shoes"));
                           press("[=Undo]");
                           game.advance(1);
                       });
        break;
    case Phase::Purchase:
        game.inEarlierRun([&] { launch(); });
        player_ = server.account()["id"].GetInt();
        diamondsBefore = server.account()["diamonds"].GetInt();
        interruptedRun([&] { launch(); }, [&] { buyDiamonds("1,200"); });
        break;
    case Phase::EventEntry:
        game.inEarlierRun([&] { launch(); });
        player_ = server.account()["id"].GetInt();
        ticketsBefore = server.account()["tickets"].GetInt();
        interruptedRun(
            [&] {
                launch();
                dressForTheSignatureLook();
            },
            [&] { enterTheLook(); });
        break;
    case Phase::InboxClaim:
        game.inEarlierRun([&] {
            launch(R"({"is_classic_ui": true})");
            server.control("clear_inbox");
            server.control(
                "send_message",
                fmt::format(
                    R"({{"message": {{"subject": "A gift from the studio", "item_type": "cash", "item_value": {}}}}})",
                    kGiftCash));
        });
        player_ = server.account()["id"].GetInt();
        cashBefore = server.account()["cash"].GetInt();
        interruptedRun(
            [&] {
                launch();
                openInbox();
            },
            [&] { claimTheGift(); });
        break;
    case Phase::WelcomeGift:
        game.inEarlierRun([&] { launchToTheGift(kAtTheGift); });
        player_ = server.account()["id"].GetInt();
        cashBefore = server.account()["cash"].GetInt();
        interruptedRun([&] { launchToTheGift(); }, [&] { claimTheStartingGift(); });
        break;
    case Phase::OfflineAdvice:
        game.inEarlierRun([&] { launch(R"({"clan_id": 1})"); });
        player_ = server.account()["id"].GetInt();
        server.control("chat_server", R"({"action": "stop"})");
        interruptedRun(
            [&] {
                launch();
                writeARequestForAdvice();
            },
            [&] { postTheRequestAndBringTheChatBack(); });
        break;
    }
    if (isMeasuring())
        return;
    if (moment().phase == Phase::OfflineAdvice) {
        keptACard = keepsAChatTextIn(game.dataFolder(), player_);
        server.control("chat_server", R"({"action": "start"})");
        cardsBefore = requestCardsInTheJournal();
    }
    const bool paid = moment().phase == Phase::Purchase &&
                      (unfinishedPurchasesIn(game.dataFolder()) > 0 ||
                       server.account(player_)["diamonds"].GetInt() == diamondsBefore + kPackDiamonds);
    if (moment().phase == Phase::Purchase)
        server.clearJournal();
    // A first launch may lose the player that it had not stored yet; later ones keep the one they began with.
    expectAWholeGame(moment().phase == Phase::FirstLaunch ? storedPlayer() : player_);
    if (moment().phase == Phase::Purchase)
        expectThePackGrantedOnceWhenPaid(diamondsBefore, paid);

    if (moment().phase == Phase::GarmentDownload || moment().phase == Phase::OutfitSave)
        expectTheRoomToDress();
    if (moment().phase == Phase::EventEntry)
        expectTheEntryKeptAndPaidOnce(ticketsBefore);
    if (moment().phase == Phase::InboxClaim)
        expectTheGiftPaidOnce(cashBefore);
    if (moment().phase == Phase::WelcomeGift)
        expectTheWelcomeToGoOnWhereTheServerHasIt(cashBefore);
    if (moment().phase == Phase::OfflineAdvice)
        expectTheCardToGoOutOnce(keptACard, cardsBefore);
    std::cout << "The run before: " << whatHappened() << '\n';
}

INSTANTIATE_TEST_SUITE_P(Sample, InterruptedWrites, ::testing::ValuesIn(moments(true)),
                         [](const auto& info) { return nameOf(info.param); });
INSTANTIATE_TEST_SUITE_P(EveryMoment, InterruptedWrites, ::testing::ValuesIn(moments(false)),
                         [](const auto& info) { return nameOf(info.param); });

/// The moment between the server's doing and the game's knowing, in each phase of the second half: killed once the
/// server has answered the call that buys, enters, claims, ends the welcome or posts, and before the game reads the
/// reply. Each is one of its phase's moments too; named, the everyday run tries it whatever the sample holds.
const Moment kBetweenTheServerAndTheGame[] = {
    {Phase::Purchase, 0, Plan{Blow::KillAtReplies, 1, "BuyDiamonds"}, "Purchase_KilledWithTheGrantUnread"},
    {Phase::EventEntry, 0, Plan{Blow::KillAtReplies, 1, "SubmitEvent"}, "EventEntry_KilledWithTheEntryUnread"},
    {Phase::InboxClaim, 0, Plan{Blow::KillAtReplies, 1, "ClaimUserMessage"}, "InboxClaim_KilledWithTheClaimUnread"},
    {Phase::WelcomeGift, 0, Plan{Blow::KillAtReplies, 1, "FinalizeUser"}, "WelcomeGift_KilledWithTheEndUnread"},
    {Phase::OfflineAdvice, 0, Plan{Blow::KillAtReplies, 1, "Advice"}, "OfflineAdvice_KilledWithTheRequestUnread"},
};
INSTANTIATE_TEST_SUITE_P(Named, InterruptedWrites, ::testing::ValuesIn(kBetweenTheServerAndTheGame),
                         [](const auto& info) { return nameOf(info.param); });

/// Every phase has as many distinct moments as it tries; the counts of each phase, and of each blow in it, are printed.
TEST(InterruptedWritesMoments, EachPhaseHasAsManyDistinctMomentsAsItTries)
{
    for (const Phase phase : kPhases) {
        const Reach reach = reachOf(phase);
        const std::vector<Plan> plans = distinctMomentsOf(phase, reach);
        std::vector<std::string> blows;
        for (const Blow blow : blowsOf(phase))
            blows.push_back(
                fmt::format("{} {}", std::ranges::count(plans, blow, &Plan::blow), kBlowWords[static_cast<int>(blow)]));
        const std::string counts =
            fmt::format("{}: {} distinct moments of {} ({}), of {} steps, {} frames and {} frames with replies",
                        kPhaseNames[static_cast<int>(phase)], std::set(plans.begin(), plans.end()).size(),
                        momentsOf(phase), fmt::join(blows, ", "), reach.steps, reach.frames, reach.replies);
        std::cout << counts << '\n';
        EXPECT_EQ(std::set(plans.begin(), plans.end()).size(), momentsOf(phase)) << counts;
    }
}

/// The device key cannot be stored during the first launch: once, or for as long as it runs.
class FullDiskJourney : public test::Journey, public ::testing::WithParamInterface<bool> {};

TEST_P(FullDiskJourney, ADeviceKeyThatCannotBeStoredLosesNoPlayerAndSealsNothing)
{
    game.inEarlierRun([&] {
        WriteFaults::arm(
            {.action = WriteFaults::Action::Fail, .at = 1, .file = "/device.key", .staysFull = GetParam()});
        game.launch({.newInstall = true});
        game.waitUntil(isLoaded, "the end of loading", 4 * test::GameDriver::kPatience);
        game.settle();
        EXPECT_THAT(WriteFaults::hit(), HasSubstr("device.key"));
        WriteFaults::disarm();
    });
    const std::int32_t player = playerKeptIn(game.dataFolder());
    ASSERT_NE(player, 0) << "the player was never stored";
    const bool keptAToken = hasSealedToken(game.dataFolder());

    game.launch({.newInstall = true});
    game.waitUntil(isLoaded, "the end of loading", 4 * test::GameDriver::kPatience);
    EXPECT_EQ(HudTopLayout::getCachedUserID(), player);
    // A token that was kept opens with the key that was kept, so the server need not be asked for it again.
    EXPECT_EQ(server.calls("GetUTK").size(), keptAToken ? 0 : 1);
    EXPECT_TRUE(hasSealedToken(game.dataFolder())) << "once the key is stored, so is the token";
}

INSTANTIATE_TEST_SUITE_P(Key, FullDiskJourney, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FailsForTheWholeRun" : "FailsOnce"; });

} // namespace
