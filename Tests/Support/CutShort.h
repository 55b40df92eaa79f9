#pragma once

#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"

#include <string>

namespace test {

/// Readies the next call of the action to be cut short before its reply comes: a notice of the server answers it, or
/// its reply is held back for a return from the background to drop.
inline void prepareCutShort(GameDriver& game, TestServer& server, const std::string& action, bool byANotice)
{
    if (byANotice)
        server.order(action, 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    else
        game.holdReply(action);
}

/// Cuts the call short once it has gone: the player answers the notice, or the game goes to the background and back
/// and the held replies come, too late.
inline void cutShort(GameDriver& game, bool byANotice)
{
    if (byANotice) {
        game.answerAlert("OK");
    } else {
        game.background();
        game.foreground();
        game.releaseReplies();
    }
}

} // namespace test
