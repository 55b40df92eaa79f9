#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velloquin {

/// One numbered piece in a trunk of the rally board.
struct FrenzyPiece {
    enum class Size { None = -1, Small = 0, Medium = 1, Large = 2 };

    enum class PieceType {
        Bonus = 0,
        EventBonus = 1,
        Plain = 2,
        EventPlaceholder = 3,
        Gift = 4,
        FirstPending = 5, ///< No piece has it: it asks for the type of the first pending piece.
    };

    /// How the server names the trunks in claims.
    static constexpr std::pair<std::string_view, Size> kSizeLetters[] = {
        {"s", Size::Small}, {"m", Size::Medium}, {"l", Size::Large}};

    /// Small pieces count from 1000, medium from 2000 and large from 3000.
    static std::int32_t generatePieceId(Size size, std::int32_t index);
    /// The number of pieces in a trunk, or -1.
    static std::int32_t getSizeMax(Size size);
    /// The ids of a trunk's pieces, without its placeholder.
    static std::vector<std::int32_t> getIDsForSize(Size size);

    PieceType getPieceType() const;

    std::int32_t id = -1;
    std::int32_t index = -1; ///< From 1; 0 is the trunk's placeholder.
    Size size = Size::Small;
    std::string openImage;
    std::string closedImage;

    // Set while the piece is pending for the player.
    std::int32_t eventId = -1;
    bool isBonus = false;
    bool isPlaceholder = false;
    bool isGift = false;
    std::int32_t frenzyId = 0;
};

} // namespace velloquin
