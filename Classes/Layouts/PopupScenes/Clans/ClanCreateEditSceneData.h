#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>

namespace velloquin {

class ClanScene;

/// What the clan create and edit popup is opened with.
class ClanCreateEditSceneData : public SceneDataBase {
public:
    ClanScene* getClanScene() const { return clanScene_; }
    void setClanScene(ClanScene* scene) { clanScene_ = scene; }

    /// 0 creates a clan; any other id edits that clan.
    std::int64_t clanId = 0;
    /// 1 when a caller opens the popup to edit; the popup does not read it.
    int editMark = 0;

private:
    /// Marked for reloading after the player left the clan. Not owned: the scene outlives the popups over it.
    ClanScene* clanScene_ = nullptr;
};

} // namespace velloquin
