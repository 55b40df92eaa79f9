// Colours with 8-bit and with floating-point channels.
#pragma once

#include <cstdint>

namespace engine {

struct Color3 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    constexpr Color3() = default;
    // Values outside 0 to 255 wrap instead of being clamped: 256 becomes 0 and -1 becomes 255.
    constexpr Color3(int red, int green, int blue)
        : r(static_cast<std::uint8_t>(red)), g(static_cast<std::uint8_t>(green)), b(static_cast<std::uint8_t>(blue))
    {}

    /// From 0xRRGGBB.
    static constexpr Color3 fromHex(std::uint32_t rgb)
    {
        // Shifts bind tighter than the mask: 0xFF8000 gives 255, 128, 0.
        return {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF)};
    }

    bool operator==(const Color3&) const = default;
};

struct Color4 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    // A default Color4 is fully transparent, whereas one made from a Color3 is opaque unless told
    // otherwise.
    std::uint8_t a = 0;

    constexpr Color4() = default;
    // Not explicit, which is what lets a Color3 be passed where a Color4 is wanted.
    constexpr Color4(Color3 rgb, int alpha = 255) : r(rgb.r), g(rgb.g), b(rgb.b), a(static_cast<std::uint8_t>(alpha)) {}
    constexpr Color4(int red, int green, int blue, int alpha) : Color4(Color3(red, green, blue), alpha) {}

    bool operator==(const Color4&) const = default;

    constexpr Color3 rgb() const { return {r, g, b}; }
    // The products are computed as int, so 255 * 255 does not overflow. Division rounds down: 200
    // at alpha 128 is 25600 / 255, which gives 100.
    constexpr Color4 premultiplied() const { return {r * a / 255, g * a / 255, b * a / 255, a}; }
};

/// Channels from 0 to 1.
struct ColorF {
    // The range is a convention; nothing here enforces it.
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    bool operator==(const ColorF&) const = default;
};

/// These convert to an opaque `Color4` where one is wanted.
namespace colors {
inline constexpr Color3 kWhite{255, 255, 255};
inline constexpr Color3 kBlack{0, 0, 0};
inline constexpr Color3 kGrey{166, 166, 166};
inline constexpr Color3 kRed{255, 0, 0};
inline constexpr Color3 kGreen{0, 255, 0};
inline constexpr Color3 kBlue{0, 0, 255};
inline constexpr Color4 kTransparent{0, 0, 0, 0};
} // namespace colors

} // namespace engine
