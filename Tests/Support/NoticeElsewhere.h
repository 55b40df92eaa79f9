#pragma once

#include "Network/ServerCall.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <functional>

namespace test {

/// A server notice that only informs: it orders no restart, and its one button is "OK".
inline constexpr const char* kInformingNotice = R"({"title": "Notice", "message": "Later", "button_text": "OK"})";

/// Another screen's call, which a server notice that only informs answers. The calls made before the next frame, the
/// earliest that the notice's reply is read, wait in the client's queue behind it and go with it. Returns the other
/// screen, the owner of the call.
inline velloquin::Owner callIntoANotice(TestServer& server)
{
    static const int otherScreen = 0;
    server.order("GetStoreData", 2, kInformingNotice);
    velloquin::callServer(&otherScreen, "GetStoreData");
    return &otherScreen;
}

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
    server.order("GetStoreData", 2, kInformingNotice);
    velloquin::callServer(&otherScreen, "GetStoreData", {}, {}, velloquin::CacheUse::Bypass);
    makeCalls();
    game.releaseReplies();
    game.answerAlert("OK");
    game.settle();
}

/// Each further page that the list asks for while `scroll` runs waits in the client's queue behind another screen's
/// call that meets a server notice, made at the list's own ask, and goes with it: no return from the background
/// follows. The list asks as it always does once `scroll` is over; the player answers the notice, and the game settles.
inline void noticeOnAnotherCallBeforeEachPage(GameDriver& game, TestServer& server, velloquin::PlacableScrollView& list,
                                              const std::function<void()>& scroll)
{
    const velloquin::FastDelegate0 askForThePage = list.loadMoreDelegate;
    list.loadMoreDelegate = [&server, askForThePage] {
        callIntoANotice(server);
        askForThePage();
    };
    scroll();
    list.loadMoreDelegate = askForThePage;
    game.answerAlert("OK");
    game.settle();
}

} // namespace test
