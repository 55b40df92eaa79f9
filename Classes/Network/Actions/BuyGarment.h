#pragma once

namespace velloquin {

/// What the "BuyGarment" action shares with the purchase flow. Main thread only.
struct BuyGarment {
    /// A garment purchase is in flight. Sending the action sets it; the purchase flow clears it.
    static bool bBuying;
};

} // namespace velloquin
