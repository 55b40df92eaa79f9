#pragma once

#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/GameApplication.h"
#include "Tests/Support/Journey.h"

#include <string>
#include <vector>

namespace test {

/// A journey through the start of the game, which takes its steps one at a time.
class ShellJourney : public Journey {
protected:
    using Texts = std::vector<std::string>;

    using Journey::Journey;

    static velloquin::GameApplication& application() { return *velloquin::GameApplication::getInstance(); }
    static std::int32_t userId() { return velloquin::HudTopLayout::getCachedUserID(); }

    /// Launches as a returning player and returns at once.
    void beginLaunch(const std::string& account = "{}")
    {
        game.launch({.account = account, .waitForFirstScene = false});
    }

    void waitUntilLoaded()
    {
        game.waitUntil([] { return application().getIsGameLoaded(); }, "the end of loading");
        game.settle();
    }

    void launchAndLoad(const std::string& account = "{}")
    {
        beginLaunch(account);
        waitUntilLoaded();
    }

    /// Waits for a load that has been set off, but may not have begun.
    void waitForNextLoad()
    {
        game.waitUntil([] { return !application().getIsGameLoaded(); }, "the start of loading");
        waitUntilLoaded();
    }

    /// Goes away while the held first user data is on its way, lets it go there or only after the return, and checks
    /// that the load ends and that the next return is quiet.
    void returnWhileTheUserDataIsHeld(bool releasedInTheBackground)
    {
        waitForCalls("GetUserData");
        game.background();
        if (releasedInTheBackground)
            game.releaseReplies();
        game.foreground();
        game.releaseReplies();

        waitUntilLoaded();
        expectAQuietReturn();
    }

    /// Once the first load is done, nothing may count as outstanding: another return must not load again.
    void expectAQuietReturn()
    {
        EXPECT_FALSE(velloquin::HudTopLayout::getInstance()->getRunningGetUserData());
        server.clearJournal();
        game.background();
        game.foreground();
        game.waitUntil([&] {
            EXPECT_FALSE(game.find("LoadScene"));
            EXPECT_FALSE(game.find("LoadingScene"));
            return !server.calls("GetStoreData").empty();
        });
        game.settle();
        EXPECT_TRUE(application().getIsGameLoaded());
        EXPECT_EQ(server.calls("GetUserData").size(), 1U);
    }

    void waitForCalls(const std::string& action, std::size_t count = 1)
    {
        game.waitUntil([&] { return server.calls(action).size() >= count; }, action);
    }

    /// The "Event" pixels with this "action_item".
    std::vector<TestServer::Request> events(const std::string& actionItem)
    {
        game.step();
        std::vector<TestServer::Request> found = server.pixels("Event");
        std::erase_if(found, [&](const TestServer::Request& pixel) { return pixel["action_item"] != actionItem; });
        return found;
    }

    /// One field of each of those pixels.
    Texts eventFields(const std::string& actionItem, const std::string& key)
    {
        Texts values;
        for (const TestServer::Request& pixel : events(actionItem))
            values.push_back(pixel[key]);
        return values;
    }
};

/// The same against a server that gives new players the older login flow.
class OlderFlowJourney : public ShellJourney {
protected:
    OlderFlowJourney() : ShellJourney({.interfaceVersion = 2}) {}
};

} // namespace test
