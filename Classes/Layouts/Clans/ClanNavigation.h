#pragma once

#include "Layouts/Framework/SceneDataBase.h"

namespace velloquin {

inline constexpr int kClanAboutTab = 0;
inline constexpr int kClanRallyTab = 1;
inline constexpr int kClanChatTab = 2;

/// What the clan search is opened with.
// TODO: not built yet. It holds no query.
class ClanSearchSceneData : public Cloneable<ClanSearchSceneData> {};

// TODO: not built yet. It opens nothing.
inline void goToClanSearch(const engine::Ref<ClanSearchSceneData>& /*data*/) {}

/// Opens the clan screens for a clan on a tab; an id below 1 stands for a player without a clan.
// TODO: not built yet. It opens nothing.
inline void goToClanPopup(int /*clanId*/, int /*tab*/, bool /*popAll*/) {}

} // namespace velloquin
