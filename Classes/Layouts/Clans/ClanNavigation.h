#pragma once

#include "Layouts/PopupScenes/Clans/ClanSearchSceneData.h"

namespace velloquin {

inline constexpr int kClanAboutTab = 0;
inline constexpr int kClanRallyTab = 1;
inline constexpr int kClanChatTab = 2;

// The only two ways in which the game opens the clan screens. Main thread only.

/// Opens the clan search: the search scene in the modern interface with the advanced search on, else the search
/// popup, with `data` or default data.
void goToClanSearch(const engine::Ref<ClanSearchSceneData>& data);

/// Shows one clan on a tab, as the scene or popup of the interface; an id below 1 stands for a player without a clan,
/// who is sent to the clan start scene, the search or the rally's invitation instead. `popAll` closes every popup
/// before the classic popup opens.
void goToClanPopup(int clanId, int tab, bool popAll);

} // namespace velloquin
