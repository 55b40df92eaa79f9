#pragma once

#include "Network/ServerCall.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"

#include <functional>

namespace test {

/// Another screen's call meets a server notice that only informs, while the calls that `makeCalls` starts (by taps or
/// otherwise) wait in the client's queue behind it: the notice takes them with it, and no return from the background
/// follows whose hook could end their wait. The player answers the notice, and the game settles.
///
/// A first call of the other screen is held while `makeCalls` runs, so that the notice's reply cannot come before the
/// screen's call is made, however many frames its taps take.
inline void noticeOnAnotherCallDuring(GameDriver& game, TestServer& server, const std::function<void()>& makeCalls)
{
    static const int otherScreen = 0;
    game.holdReply("GetStoreData");
    velloquin::callServer(&otherScreen, "GetStoreData", {}, {}, velloquin::CacheUse::Bypass);
    server.order("GetStoreData", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    velloquin::callServer(&otherScreen, "GetStoreData", {}, {}, velloquin::CacheUse::Bypass);
    makeCalls();
    game.releaseReplies();
    game.answerAlert("OK");
    game.settle();
}

} // namespace test
