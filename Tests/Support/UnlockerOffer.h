#pragma once

namespace test {

class GameDriver;

/// Pushes the unlocker popup with the offer of a new look for 40, whose buy button counts its taps in `bought`, and
/// waits until it is on top. It has no close handler.
void openUnlockerOffer(GameDriver& game, int& bought);

} // namespace test
