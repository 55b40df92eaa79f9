#pragma once

#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace velloquin {

/// How the pieces of one outfit are grouped, and which pieces cut which.
struct DrawRules {
    static constexpr int kGroupCount = 9;

    std::set<int> heldLayers;
    bool tucked = false;
    bool wearingDress = false;
    bool wearingOnePiece = false;

    /// Nothing for a layer that this outfit hides.
    std::optional<int> findGarmentGroup(int layer) const;

    /// The held layers that mask a piece, in the order in which they apply. A mask keeps the piece where it is opaque.
    std::vector<int> calculateMask(int layer, std::string_view fileName) const;

    /// The layers whose groups must be painted again when the mask on this layer changes.
    std::vector<int> layersMaskedBy(int layer) const;
};

} // namespace velloquin
