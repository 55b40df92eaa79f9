/*
 * Runs the network layer frame by frame against a test server, with the fixture installed as its
 * three hosts. start() sends a call, frame() moves the clock and the managers on, and the reply
 * lands in `replies`; settle() repeats frames until all is quiet. The hosts' methods write to the
 * fixture's own fields, which tests then read. The constructor sets up the process-wide clock,
 * settings and hosts, and the destructor takes the hosts away again.
 */
#include "Tests/Support/ChannelFixture.h"

#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Scheduler.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionManager.h"
#include "Network/NetworkManager.h"
#include "Network/WorkQueue.h"
#include "Platform/Pixlog.h"
#include "Platform/Settings.h"
#include "Utilities/SimpleFileIO.h"

using namespace velloquin;

namespace test {
namespace {

constexpr float kFrameSeconds = 1.0F / 60;

} // namespace

// The phone takes its path from `dataFolder`, which must therefore stay declared before it.
ChannelFixture::ChannelFixture(std::vector<std::string> javaOptions)
    : phone({.dataFolder = dataFolder.path(),
             .activityJar = buildFolder() / "activity.jar",
             .javaOptions = std::move(javaOptions)})
{
    engine::Clock::freeze();
    engine::BackgroundWork::runJobsInOrder();
    Settings::set(Settings::fromFile(server.settingsFile()));
    NetworkHost::install(this);
    NetworkScreenHost::install(this);
    PlatformHost::install(this);
    Pixlog::getInstance()->initialize("tivro_android");
    ActionDataManager::singleton()->setRestartDelegate(
        [this](const std::string&, const std::string& message) { shellLog.push_back("offer restart: " + message); });
}

ChannelFixture::~ChannelFixture()
{
    // The order matters: background work may still reach the hosts, so they stay installed until
    // the server has stopped and the workers are idle.
    server.stop();
    engine::BackgroundWork::waitUntilIdle();
    NetworkHost::install(nullptr);
    NetworkScreenHost::install(nullptr);
    PlatformHost::install(nullptr);
}

// The clock moves first, so everything updated in the frame sees the new time. Scheduler callbacks
// run before the network and the work queue, which can thus take up in the same frame what those
// callbacks started.
void ChannelFixture::frame()
{
    engine::Clock::advance(kFrameSeconds);
    engine::scheduler().update(kFrameSeconds);
    if (workersFinishWithinTheFrame) {
        ASSERT_TRUE(engine::BackgroundWork::waitUntilIdle());
    }
    NetworkManager::GetInstance()->update(kFrameSeconds);
    WorkQueue::getInstance()->update(kFrameSeconds);
    ActionDataManager::singleton()->update(kFrameSeconds);
}

void ChannelFixture::runFor(double seconds)
{
    // Half a second makes 30 frames. The settle() at the end may add more, so the clock can move
    // further than asked.
    for (double elapsed = 0; elapsed < seconds; elapsed += kFrameSeconds) {
        ASSERT_TRUE(engine::BackgroundWork::waitUntilIdle());
        frame();
    }
    settle();
}

void ChannelFixture::settle()
{
    while (true) {
        // A failed wait leaves only this function, not the test that called it.
        ASSERT_TRUE(engine::BackgroundWork::waitUntilIdle());
        // Work can wait in three places besides the workers: the scheduler, the work queue and the
        // network manager. A frame may pass it from one to another, so all of them are asked again
        // each time.
        if (!engine::scheduler().hasPendingMainThreadWork() && WorkQueue::getInstance()->isEmpty() &&
            NetworkManager::GetInstance()->isIdle())
            return;
        frame();
    }
}

void ChannelFixture::logIn()
{
    const TestServer::Login login = server.createAccount("{}", Pixlog::getInstance()->getDeviceId());
    fields.userId = login.userId;
    fields.userToken = login.token;
    ActionManager::singleton()->setSessionId(login.sessionId);
    ActionDataManager::singleton()->retryFirstPoll(false);
    settle();
    // Drops the requests of the login, so that a test finds only its own in the journal.
    server.clearJournal();
}

void ChannelFixture::start(const std::string& action, const ActionParams& params, const void* owner)
{
    // The action is captured by copy, since the reply comes after start() has returned. The owner
    // defaults to the fixture.
    callServer(owner ? owner : this, action, params, [=, this](const GameJSONValue& data, bool success, bool handled) {
        replies.push_back({data, success, handled});
        answered.push_back(action);
    });
}

ChannelFixture::Reply ChannelFixture::call(const std::string& action, const ActionParams& params)
{
    // The reply is found by the place it will take, so no earlier start() may still be waiting for
    // its own. If none comes, at() throws.
    const std::size_t index = replies.size();
    start(action, params);
    settle();
    return replies.at(index);
}

void ChannelFixture::updateUserData()
{
    callServer(this, "GetUserData", {}, [this] {
        // Adds to `answered` but not to `replies`, so after this call the two lists no longer
        // match index by index.
        answered.emplace_back("GetUserData");
        ActionDataManager::singleton()->resume();
    });
}

std::vector<std::string> ChannelFixture::pixelValues(const std::string& actionItem, const std::string& key)
{
    engine::BackgroundWork::waitUntilIdle();
    std::vector<std::string> values;
    for (const TestServer::Request& pixel : server.pixels()) {
        if (pixel["action_item"] == actionItem)
            values.push_back(pixel[key]);
    }
    return values;
}

std::string ChannelFixture::servicesJournal() const
{
    return simple_file_io::readFile(phone.journalFile()).value_or("");
}

std::optional<NetworkScreenHost::ConnectionErrorType> ChannelFixture::shownConnectionError() const
{
    // Any error being shown is reported as Retryable, whatever was passed to
    // showConnectionError().
    return connectionError ? std::optional(ConnectionErrorType::Retryable) : std::nullopt;
}

} // namespace test
