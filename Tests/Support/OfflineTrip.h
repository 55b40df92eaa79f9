#pragma once

#include "Tests/Support/GameDriver.h"

namespace test {

/// The player leaves with a call on its way and comes back offline, and the replies held back come only then: the
/// return gives up the calls still out, and its own check waits for the network, which comes back for a minute.
inline void leaveAndComeBackOffline(GameDriver& game)
{
    game.goOffline();
    game.background();
    game.foreground();
    game.releaseReplies();
    game.goOnline();
    game.advance(60);
}

} // namespace test
