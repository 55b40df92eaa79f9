#pragma once

#include "Layouts/PushedScenes/Framework/LevelOne.h"

namespace velloquin {

/// The clan tab of a player without a clan, which introduces clans and opens the ways into one.
// TODO: not built yet. It is not registered, so it never opens.
class ClanStartScene : public LevelOne {
public:
    /// The player sees the clan tab for the first time.
    bool isFirstTimeVisit() const { return false; }
};

} // namespace velloquin
