// Small pictures and property lists for the engine's tests.
#pragma once

#include "Engine/Render/Image.h"

#include <string>

namespace test {

/// Red and green above, blue and white below.
inline engine::Ref<engine::Image> quartersPicture(int side)
{
    using namespace engine::colors;
    // Indexed by row, then column, with row 0 at the top.
    const engine::Color3 quarters[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // With an odd side the right and lower parts are the larger: for 5, columns 0 and 1
            // are left, 2 to 4 right.
            const engine::Color3 color = quarters[y >= side / 2][x >= side / 2];
            pixels.insert(pixels.end(), {color.r, color.g, color.b, 255});
        }
    }
    return engine::make<engine::Image>(side, side, std::move(pixels));
}

// Key and text go in unescaped, so they must already be valid XML.
inline std::string plistText(const std::string& key, const std::string& text)
{
    return "<key>" + key + "</key><string>" + text + "</string>";
}

// The entries are finished key and value pairs joined into one string, and may hold further
// dictionaries.
inline std::string plistDictionary(const std::string& key, const std::string& entries)
{
    return "<key>" + key + "</key><dict>" + entries + "</dict>";
}

inline std::string plistFile(const std::string& entries)
{
    return "<plist><dict>" + entries + "</dict></plist>";
}

} // namespace test
