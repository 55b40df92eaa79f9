#pragma once

namespace test {

class GameDriver;

/// On a tab scene of the classic interface, the back key closes the slide-out menu while it is open, and otherwise
/// quits the game.
void checkTheBackKeyClosesTheMenuElseQuits(GameDriver& game);

} // namespace test
