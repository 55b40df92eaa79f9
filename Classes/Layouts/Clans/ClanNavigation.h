#pragma once

namespace velloquin {

/// Opens the clan screens for a clan on a tab; an id below 1 stands for a player without a clan.
// TODO: not built yet. It opens nothing.
inline void goToClanPopup(int /*clanId*/, int /*tab*/, bool /*popAll*/) {}

} // namespace velloquin
