#pragma once

// What a garment costs, and how that is written. The server has the last word on both.

#include <cstdint>
#include <optional>
#include <string>

namespace velloquin {

enum class PriceCurrency { Cash, Diamonds };

struct Price {
    std::int32_t amount = 0;
    PriceCurrency currency = PriceCurrency::Cash;

    /// Rounded toward zero.
    Price discounted(int percent) const;
    /// For a question or a confirm button: the diamond glyph and " 1,250", or " $1,250".
    std::string text() const;
    /// For a tile: cash has its glyph too. With a discount, the full price is struck through before the lower one.
    std::string tagText(std::optional<int> discountPercent = std::nullopt) const;
};

/// The catalogue's price: in diamonds for a reward and for a garment from before the previous season.
Price listPrice(std::int32_t garmentId);
/// A reward that can only be won.
bool isPrizeOnly(std::int32_t garmentId);

/// When the player's clan boost ends, in server seconds; 0 for none.
std::int64_t clanBoostExpiry();
/// The percentage that the boost takes off while it runs; nothing once it has ended, or without game data.
std::optional<int> clanBoostDiscount(std::int64_t boostExpiry = clanBoostExpiry());

/// False while the player's closet has not arrived.
bool playerOwnsGarment(std::int32_t garmentId);

} // namespace velloquin
