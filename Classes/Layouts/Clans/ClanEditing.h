#pragma once

#include <cstdint>

namespace velloquin {

class ClanScene;

/// What the screens from which a leader edits the clan have in common.
namespace clan_editing {

/// Opens the clan's settings in place of the current popup, which slides out to the left: the settings popup of the
/// player's own clan while the advanced clan search is on, otherwise the create-and-edit popup for `clanId` in its
/// edit mode, which tells `scene` (when there is one) of the change.
void openSettings(std::int64_t clanId, ClanScene* scene);

} // namespace clan_editing

} // namespace velloquin
