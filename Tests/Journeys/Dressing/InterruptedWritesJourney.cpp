// A run of the game killed, or its disk full, at a chosen moment of its first launch, of patching a catalogue, of
// fetching a garment, of saving the outfit in progress, of buying diamonds or of entering a look in an event.
// Whatever the moment, the next launch reaches the first scene with the same player, the same cash and the same
// closet, and with no unfinished file left behind; diamonds that the platform's store took payment for are granted
// once, and no purchase stays unfinished; an entry that the server took is known to the game and paid for once.
//
// A moment is a step of the game's file writes (see engine::WriteFaults) or a frame. How many of them a phase has is
// measured in a run that nothing interrupts, once for each build, so the moments spread over the whole phase however
// its writes change. The everyday run tries a sample of them; `TIVRO_EVERY_MOMENT=1 ./check` runs the others too.
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Files/WriteFaults.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/ServerCall.h"
#include "Platform/Services/AppStore.h"
#include "Tests/Journeys/Dressing/EventRoomFixture.h"
#include "Tests/Support/Folders.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>

using namespace velloquin;

namespace {

using engine::WriteFaults;
using ::testing::HasSubstr;
using ::testing::Not;

enum class Phase { FirstLaunch, CataloguePatch, GarmentDownload, OutfitSave, Purchase, EventEntry, InboxClaim };
enum class Blow { KillAtStep, FailAtStep, KillAtFrame };

constexpr const char* kPhaseNames[] = {"FirstLaunch", "CataloguePatch", "GarmentDownload", "OutfitSave",
                                       "Purchase",    "EventEntry",     "InboxClaim"};
constexpr const char* kBlowNames[] = {"KillAtStep", "FailAtStep", "KillAtFrame"};

/// Set in the process that measures a phase: the file that its reach goes to.
constexpr const char* kMeasureInto = "TIVRO_MEASURE_MOMENTS_INTO";

/// The moments of each blow in each phase spread evenly from its first step or frame to its last: 525 in all.
constexpr int kMomentsOfEachBlow = 25;
/// The everyday sample keeps every fifth of them; of the phases after the purchase, only every twelfth, as each of
/// their runs plays a longer road.
constexpr int kSampleEvery = 5;
constexpr int kSampleEveryOfLaterPhases = 12;

struct Moment {
    Phase phase;
    Blow blow;
    int index; ///< Among the kMomentsOfEachBlow of its blow: 0 is the first step or frame, the last is the last.
};

/// How far a phase reaches: its file steps and its frames, counted from 1 since it began.
struct Reach {
    int steps = 0;
    int frames = 0;
};

/// Those of the everyday sample, or the others.
std::vector<Moment> moments(bool sample)
{
    std::vector<Moment> all;
    for (const Phase phase : {Phase::FirstLaunch, Phase::CataloguePatch, Phase::GarmentDownload, Phase::OutfitSave,
                              Phase::Purchase, Phase::EventEntry, Phase::InboxClaim}) {
        const int every = phase > Phase::Purchase ? kSampleEveryOfLaterPhases : kSampleEvery;
        for (const Blow blow : {Blow::KillAtStep, Blow::FailAtStep, Blow::KillAtFrame}) {
            for (int index = 0; index < kMomentsOfEachBlow; ++index) {
                // The sample starts at a different moment for each phase (and, in the later phases, for each blow),
                // so that together they try early and late.
                const int start = static_cast<int>(phase) + (phase > Phase::Purchase ? 4 * static_cast<int>(blow) : 0);
                if (((index + start) % every == 0) == sample)
                    all.push_back({phase, blow, index});
            }
        }
    }
    return all;
}

/// Steps come in the same number in every run, as the runs' clocks start alike (see startRunsAt); frames may come up
/// to five fewer, as work on other threads ends sooner or later, so the last frame moment stays short of the measured
/// end.
constexpr int kFramesThatMayNotCome = 8;

/// The step or frame at which the moment comes.
int numberOf(const Moment& moment, const Reach& reach)
{
    const int last = moment.blow == Blow::KillAtFrame ? std::max(reach.frames - kFramesThatMayNotCome, 1) : reach.steps;
    return 1 + moment.index * (last - 1) / (kMomentsOfEachBlow - 1);
}

std::string nameOf(const Moment& moment);

void PrintTo(const Moment& moment, std::ostream* stream)
{
    *stream << nameOf(moment);
}

std::string nameOf(const Moment& moment)
{
    return fmt::format("{}_{}_{:02}of{}", kPhaseNames[static_cast<int>(moment.phase)],
                       kBlowNames[static_cast<int>(moment.blow)], moment.index + 1, kMomentsOfEachBlow);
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

/// Runs this very test in a process of its own, with a server and a device of its own, to measure the phase.
Reach measureInAnotherProcess(const std::filesystem::path& into)
{
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = fmt::format("--gtest_filter={}.{}", test.test_suite_name(), test.name());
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
    std::ifstream(into) >> reach.steps >> reach.frames;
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
        std::ifstream(file.string() + ".reach") >> reach.steps >> reach.frames;
    } else {
        reach = measureInAnotherProcess(file.string() + ".reach");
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

bool isLoaded()
{
    return GameApplication::getInstance()->getIsGameLoaded();
}

class InterruptedWrites : public test::EventRoomFixture, public ::testing::WithParamInterface<Moment> {
protected:
    InterruptedWrites()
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

    /// The run that is interrupted. A phase that a failed write stops is left as the player would leave it.
    void interruptedRun(const std::function<void()>& before, const std::function<void()>& phase)
    {
        if (!isMeasuring())
            number_ = numberOf(moment(), reachOf(moment().phase));
        game.inEarlierRun([&] {
            before();
            arm();
            try {
                phase();
            } catch (const std::exception& problem) {
                if (moment().blow != Blow::FailAtStep || isMeasuring())
                    throw;
                std::ofstream(reportFile(), std::ios::app) << "\nThe phase stopped: " << problem.what();
            }
            if (isMeasuring()) {
                std::ofstream(measureInto()) << WriteFaults::stepsSoFar() << ' ' << frames_;
                std::ofstream(measureInto() + ".steps") << WriteFaults::trace();
            } else if (moment().blow == Blow::FailAtStep && !WriteFaults::hit().empty())
                report("failed " + WriteFaults::hit());
            else
                report(fmt::format("the moment never came: the phase took {} steps and {} frames, not {}; its last "
                                   "steps:\n{}",
                                   WriteFaults::stepsSoFar(), frames_, number_, lastLinesOf(WriteFaults::trace())));
            WriteFaults::disarm();
        });
    }

    void arm()
    {
        game.afterEachFrame([this] {
            if (++frames_ == number_ && moment().blow == Blow::KillAtFrame)
                dieHere(fmt::format("killed after frame {}", frames_));
        });
        const WriteFaults::Action action = isMeasuring()                       ? WriteFaults::Action::Count
                                           : moment().blow == Blow::KillAtStep ? WriteFaults::Action::Kill
                                           : moment().blow == Blow::FailAtStep ? WriteFaults::Action::Fail
                                                                               : WriteFaults::Action::Count;
        WriteFaults::arm({.action = action, .at = number_, .kill = [this](WriteFaults::Step, const std::string&) {
                              dieHere("killed at " + WriteFaults::hit());
                          }});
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
        EXPECT_EQ(game.cashShown(), account["cash"].GetInt());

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
        game.waitForPopup("IAPPlusEarnPopup");
        game.scrollTo("PremiumCurrencyLayout.[=" + pack + "]");
        game.tap("PremiumCurrencyLayout.[=" + pack + "]");
        game.waitForPopup("ConfirmationPopup");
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
        game.waitForScene("InboxLevelOne");
        game.settle();
    }

    /// The message's claim, from the tap on its row to its prize shown.
    void claimTheGift()
    {
        game.tap("content.[#1].btn_action");
        game.waitForPopup("InboxMessagePopup");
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

    /// Buys through the game's own call, as the shop would.
    void buy(std::int32_t garmentId)
    {
        callServer(Owner(this), "BuyGarment", {{"garment_id", garmentId}});
        game.settle();
    }

    /// The step or frame of the moment, counted from 1 since the phase began; 0 while measuring.
    int number_ = 0;
    /// Since the interrupted run began its phase.
    int frames_ = 0;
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
    }
    if (isMeasuring())
        return;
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
}

INSTANTIATE_TEST_SUITE_P(Sample, InterruptedWrites, ::testing::ValuesIn(moments(true)),
                         [](const auto& info) { return nameOf(info.param); });
INSTANTIATE_TEST_SUITE_P(EveryMoment, InterruptedWrites, ::testing::ValuesIn(moments(false)),
                         [](const auto& info) { return nameOf(info.param); });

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
