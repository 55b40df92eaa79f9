// Starts and stops the device and the game, and does to them what the system would.

#include "Data/Json/GameJSONDocument.h"
#include "Desktop/Host/AlertView.h"
#include "Engine/Base/Application.h"
#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Engine/Files/FileUtils.h"
#include "Platform/DeviceInfo.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Settings.h"
#include "Platform/UUIDManagerCPP.h"
#include "Platform/UpdateHelper.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/GameDriver/TextCheck.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "Tests/Support/TestServer.h"
#include "UI/Layout/PlacableLayout.h"
#include "Utilities/StringUtil.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace test {
namespace {

using namespace velloquin;

/// What the server would send with the game data.
void loadServerTexts(const std::string& language)
{
    // For the language "en" this is textmap_en.json.
    const std::filesystem::path file = buildFolder() / "package-server" / ("textmap_" + language + ".json");
    for (const auto& [key, text] : parseJson(engine::fileUtils().getStringFromFile(file)).members())
        LocalizationManager::mgr.setString(key, text.GetString(), language, false);
}

bool isTabSceneShown()
{
    bool shown = false;
    widgets::forEachVisible([&](engine::Node& node) {
        const auto* layout = dynamic_cast<const PlacableLayout*>(&node);
        shown = shown || (layout && layout->isTabScene());
    });
    return shown;
}

// Undoes the journal's escapes, which keep tabs and line breaks inside a field from splitting it.
// A backslash before n or t gives a line break or a tab; before another character it gives that
// character.
std::string unescaped(const std::string& field)
{
    std::string text;
    for (size_t at = 0; at < field.size(); ++at) {
        if (field[at] != '\\') {
            text += field[at];
            continue;
        }
        // Stepping past the code here keeps an escaped backslash from starting another escape: two
        // backslashes and an n give one backslash and an n.
        const char code = field[++at];
        text += code == 'n' ? '\n' : code == 't' ? '\t' : code;
    }
    return text;
}

} // namespace

// The server may be null: start() works without one, while launch() and server() throw.
GameDriver::GameDriver(TestServer* server) : server_(server) {}

GameDriver::~GameDriver()
{
    stop();
}

// Builds the engine first, then the text check, then the phone; stop() takes them down in the
// reverse order.
void GameDriver::startDevice(const Device& device)
{
    if (engine_)
        throw std::logic_error("A process can run the game only once: see inEarlierRun()");
    profile_ = device.profile;
    engine_ = std::make_unique<EngineDriver>(profile_.pixels);
    // Each earlier run moves the clock on: with a first second of 1000 and 86400 between runs, the
    // third run starts at 1000 + 2 * 86400 = 173800. A first second of 0 leaves the clock alone.
    if (firstRunSecond_ > 0)
        engine::Clock::setWallSeconds(firstRunSecond_ + runsBefore_ * secondsBetweenRuns_);
    textCheck_ = std::make_unique<TextCheck>();

    desktop::Phone::Options options{.device = profile_,
                                    .dataFolder = dataFolder(),
                                    .activityJar = buildFolder() / "activity.jar",
                                    .language = device.language,
                                    .javaOptions = {"-Xcheck:jni", "-Dtivro.freeMegabytes=4096"}};
    options.javaOptions.insert(options.javaOptions.end(), device.javaOptions.begin(), device.javaOptions.end());
    if (server_)
        options.settingsFile = server_->settingsFile();
    phone_ = std::make_unique<desktop::Phone>(options);
    if (server_)
        Settings::set(Settings::fromFile(server_->settingsFile()));
}

// Sets up texts and an empty scene without launching the game itself, for tests that build their
// own screen. The server's texts go in after init(), on top of what it loads.
void GameDriver::start(const Device& device)
{
    startDevice(device);
    DeviceInfo::calcType();
    LocalizationManager::mgr.init();
    loadServerTexts(device.language);
    UpdateHelper::install();
    engine::director().runScene(engine::make<engine::Scene>());
}

void GameDriver::launch(const Launch& options)
{
    // Called for its exception alone, so that a driver without a server fails before anything is
    // built.
    server();
    startDevice(options.device);
    // Has to come between startDevice() and launchGame(), so that the game finds the account when
    // it starts. An ID already on the device is left as it is.
    if (!options.newInstall && UUIDManagerCPP::getInstance()->isNewUUID("UUID"))
        signIn(options.account);
    phone_->launchGame();
    if (!options.link.empty())
        phone_->openDeepLink(options.link);
    // A new install is not waited for even when the options ask for it, so the caller has to wait
    // for the screen it expects.
    if (!options.waitForFirstScene || options.newInstall)
        return;
    waitUntil(isTabSceneShown, "the first scene", 4 * kPatience);
    settle();
}

// Creates the account on the server and stores its identity on the device: user 42 gets the game
// ID "42" and a UTK of "42:" and the login's token.
void GameDriver::signIn(const std::string& account)
{
    const TestServer::Login login = server().createAccount(account, android_getAndroidID());
    UUIDManagerCPP::getInstance()->setGameID(std::to_string(login.userId));
    UUIDManagerCPP::getInstance()->setUTK(std::to_string(login.userId) + ":" + login.token);
}

// Does nothing without a phone, so the destructor may call it after a test already has.
void GameDriver::stop()
{
    if (!phone_)
        return;
    // A problem here becomes a test failure, so that the teardown below still runs and nothing
    // escapes when the destructor is the caller.
    try {
        if (!heldReplies_.empty())
            releaseReplies();
        checkTexts();
        phone_->setInBackground(true);
    } catch (const std::exception& problem) {
        ADD_FAILURE() << problem.what();
    }
    // Work still running could add asset problems, so it is waited for before they are taken.
    // Taking them also fills in the failed look-ups, which is why the report comes after.
    EXPECT_TRUE(engine::BackgroundWork::waitUntilIdle()) << "Background work outlived the test";
    for (const std::string& problem : takeAssetProblems())
        ADD_FAILURE() << problem;
    writeLookUpReport();

    // The scene goes while the phone and the engine that its nodes may use still stand.
    engine::director().runScene(nullptr);
    phone_.reset();
    textCheck_.reset();
    engine_.reset();
}

// Runs the body in a forked child, which starts and stops a game of its own, so that this process
// can still start one afterwards. What passes from run to run is what the child leaves outside its
// memory, such as the data folder's files.
void GameDriver::inEarlierRun(const std::function<void()>& body)
{
    if (engine_)
        throw std::logic_error("An earlier run must come before this process's own");
    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        try {
            body();
        } catch (const std::exception& problem) {
            ADD_FAILURE() << problem.what();
        }
        stop();
        // The folders and the server belong to the parent, so no destructor may run here.
        killEarlierRun();
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        throw std::runtime_error("The earlier run did not start");
    // A crash is told apart from a failed check, which reaches the parent as a plain exit status
    // other than 0.
    if (WIFSIGNALED(status))
        throw std::runtime_error(crashOfEarlierRun(child, WTERMSIG(status)));
    if (status != 0)
        throw std::runtime_error("The earlier run failed");
    // Counted in the parent and only after success; startDevice() sets the next run's clock by it.
    ++runsBefore_;
}

// Gives the message for the exception and keeps the crash report if there is one. Failing to copy
// it is told in the message, so the signal itself is not lost. The child's process ID in the name
// sets several crashes of one test apart.
std::string GameDriver::crashOfEarlierRun(int child, int signal) const
{
    std::string what = fmt::format("The earlier run crashed of signal {} ({})", signal, strsignal(signal));
    // The Java machine writes its report of a fatal signal into the data folder, which goes with this test.
    const std::filesystem::path report = dataFolder() / "crash.log";
    std::error_code error;
    if (!std::filesystem::exists(report, error))
        return what;
    const std::filesystem::path folder = outputFolder("crashes");
    const std::filesystem::path kept = folder / fmt::format("{}-{}.log", currentTestName(), child);
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::copy_file(report, kept, std::filesystem::copy_options::overwrite_existing, error))
        return fmt::format("{}; its report in {} could not be kept: {}", what, report.string(), error.message());
    return fmt::format("{}; its report is kept in {}", what, kept.string());
}

// Takes effect in startDevice(), so it has to be called before the game or an earlier run starts.
void GameDriver::startRunsAt(std::int64_t first, std::int64_t apart)
{
    firstRunSecond_ = first;
    secondsBetweenRuns_ = apart;
}

void GameDriver::killEarlierRun()
{
    // _exit() flushes no streams and runs no destructors, so the output has to be flushed by hand.
    std::fflush(nullptr);
    _exit(::testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
}

TestServer& GameDriver::server() const
{
    if (!server_)
        throw std::logic_error("This driver has no server: use the Journey fixture");
    return *server_;
}

desktop::Phone& GameDriver::phone() const
{
    if (!phone_)
        throw std::logic_error("Call start() or launch() first");
    return *phone_;
}

EngineDriver& GameDriver::engine() const
{
    // Asked for its exception: the phone is made after the engine, so where there is a phone there
    // is an engine.
    phone();
    return *engine_;
}

void GameDriver::background()
{
    phone().setInBackground(true);
    step();
}

void GameDriver::foreground()
{
    phone().setInBackground(false);
    step();
}

// Cuts both ends: the server, if there is one, drops every request, and the phone reports no
// network.
void GameDriver::goOffline()
{
    if (server_)
        server_->fault("*", TestServer::Fault::Drop, TestServer::kAlways);
    phone().setOnline(false);
    step();
}

void GameDriver::goOnline()
{
    if (server_)
        server_->clearFaults();
    phone().setOnline(true);
    step();
}

void GameDriver::openLink(const std::string& query)
{
    phone().openDeepLink(query);
    step();
}

bool GameDriver::hasExited() const
{
    return phone().hasFinished();
}

// Gives a copy, which stays usable after the alert closes.
std::optional<desktop::Alert> GameDriver::alert() const
{
    const desktop::AlertView* view = phone().alertView();
    return view ? std::optional(view->alert()) : std::nullopt;
}

desktop::Alert GameDriver::waitForAlert()
{
    waitUntil([this] { return alert().has_value(); }, "an alert");
    return *alert();
}

void GameDriver::answerAlert(const std::string& button)
{
    const desktop::Alert shown = waitForAlert();
    const std::optional<engine::Vec2> center = phone().alertView()->buttonCenter(button);
    if (!center)
        fail(StringUtil::format("The alert \"%s\" has no button \"%s\"", shown.title, button));
    // Goes straight to tapAt(), as waitForTouches() would fail with the alert still open.
    tapAt(*center);
}

void GameDriver::script(OutsideService service, Outcome outcome)
{
    phone().script(service, outcome);
}

// A journal line holds a method and its arguments, parted by tabs. Each matching line gives one
// call, in journal order: "pay", "gold" and "3" become a call of "gold" and "3". A call without
// arguments gives an empty entry.
std::vector<GameDriver::ServiceCall> GameDriver::serviceCalls(const std::string& method) const
{
    std::vector<ServiceCall> calls;
    std::ifstream journal(phone().journalFile());
    for (std::string line; std::getline(journal, line);) {
        const std::vector<std::string> fields = StringUtil::split(line, "\t");
        // Fields are unescaped after the split, so a tab inside an argument does not part it.
        if (fields.front() == method)
            std::transform(fields.begin() + 1, fields.end(), std::back_inserter(calls.emplace_back()), unescaped);
    }
    return calls;
}

} // namespace test
