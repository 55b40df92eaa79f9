#pragma once

#include "Desktop/Host/Phone.h"
#include "Network/ActionParams.h"
#include "Network/NetworkHost.h"
#include "Network/NetworkScreenHost.h"
#include "Platform/PlatformHost.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/TestServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

/// The game's foundation without the game: the real activity, a real server and a frozen clock, with the fixture in
/// the place of the shell and the screens. What is asked of those two is written down in `shellLog`.
class ChannelFixture : public testing::Test,
                       public velloquin::NetworkHost,
                       public velloquin::NetworkScreenHost,
                       public velloquin::PlatformHost {
protected:
    struct Reply {
        velloquin::GameJSONValue data;
        bool success = false;
        bool handled = false;
    };

    using Fault = TestServer::Fault;

    explicit ChannelFixture(std::vector<std::string> javaOptions = {});
    ~ChannelFixture() override;

    /// One frame, without waiting for what is in flight.
    void frame();
    /// Time stands still while anything is in flight.
    void runFor(double seconds);
    /// Runs frames until nothing is in flight or queued. Timers may still be running.
    void settle();

    /// Signs in as a new player and has the first poll answered.
    void logIn();

    /// Starts a call whose reply goes to `replies`, and its name to `answered`.
    void start(const std::string& action, const velloquin::ActionParams& params = {}, const void* owner = nullptr);
    /// Starts a call and waits for its reply, which must come.
    Reply call(const std::string& action, const velloquin::ActionParams& params = {});

    /// Of the pixel events with this "action_item": the values of one pair.
    std::vector<std::string> pixelValues(const std::string& actionItem, const std::string& key);
    /// What was asked of the outside services.
    std::string servicesJournal() const;

    velloquin::SessionFields session() const override { return fields; }
    std::int32_t cachedUserID() const override { return fields.userId; }
    void setUserUTK(const std::string& token, bool) override { fields.userToken = token; }
    void updateUserData() override;
    bool isComingFromBackground() const override { return comingFromBackground; }
    void internetConnectivity() override { shellLog.emplace_back("check connectivity"); }
    void handleException(const std::string& text) override { shellLog.push_back(text); }
    void reloadGame() override { shellLog.emplace_back("reload"); }
    void returnToWelcomeScene() override { shellLog.emplace_back("welcome"); }
    void logoutUserAddWelcomeScene() override { shellLog.emplace_back("log out"); }
    void facebookNewUserLoginFlow() override { shellLog.emplace_back("facebook login"); }
    void emailNewUserLoginFlow() override { shellLog.emplace_back("email login"); }

    void showConfirmation(const Confirmation& shown) override { confirmations.push_back(shown); }
    std::optional<ConnectionErrorType> shownConnectionError() const override;
    void showConnectionError(const ConnectionError& shown) override { connectionError = shown; }
    void updateTryInSeconds(int seconds) override { connectionError->tryInSeconds = seconds; }
    void hideConnectionError() override { connectionError.reset(); }

    TestServer server;
    TemporaryFolder dataFolder;
    desktop::Phone phone;

    velloquin::SessionFields fields{.locale = "en"};
    bool comingFromBackground = false;
    std::vector<Reply> replies;
    std::vector<std::string> answered;
    std::vector<std::string> shellLog;
    std::vector<Confirmation> confirmations;
    std::optional<ConnectionError> connectionError;
    /// Whether a frame waits for the workers that its callbacks started before it runs the work orders. Without the
    /// wait, which of the two comes first depends on how busy the machine is.
    bool workersFinishWithinTheFrame = false;
};

} // namespace test
