#pragma once

#include "Layouts/PopupScenes/Clans/ClanSearchSceneData.h"

namespace velloquin {

inline constexpr int kClanAboutTab = 0;
inline constexpr int kClanRallyTab = 1;
inline constexpr int kClanChatTab = 2;

/// Opens the clan search: the search scene in the modern interface with the advanced search on, else the search
/// popup, with `data` or default data.
void goToClanSearch(const engine::Ref<ClanSearchSceneData>& data);

/// Opens the clan screens for a clan on a tab; an id below 1 stands for a player without a clan.
// TODO: not built yet. It opens nothing.
inline void goToClanPopup(int /*clanId*/, int /*tab*/, bool /*popAll*/) {}

} // namespace velloquin
