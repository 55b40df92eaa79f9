#pragma once

#include "Layouts/Framework/SceneDataBase.h"

namespace velloquin {

/// What the classic clan create and edit form is opened with: 0 creates a clan, any other id edits that clan.
// TODO: not built yet. No popup reads it, and "ClanCreateEditPopup" is not registered, so it never opens.
class ClanCreateEditSceneData : public SceneDataBase {
public:
    long clanId = 0;
};

} // namespace velloquin
