#pragma once

#include "Engine/Scene/Node.h"

#include <cstdint>

namespace velloquin {

class PlacableLayout;

/// Makes the cell of one runway-rally prize: an outfit of several garments, one garment, diamonds or cash, with its
/// season, brand and value, whether it is a consolation prize, and a tick once the player has won it. The prize
/// summary and the prize overview list these cells. Only the static member is used.
class PrizeLayoutGenerator : public engine::Node {
public:
    /// The cell, owned by whoever adds it; null for a prize without a cell (tickets, an unknown kind) or one that
    /// is not cached.
    static PlacableLayout* createPrizeLayout(long prizeId);
};

} // namespace velloquin
