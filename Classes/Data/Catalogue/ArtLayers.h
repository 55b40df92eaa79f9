#pragma once

#include <array>
#include <string_view>

namespace velloquin {

/// One of the pictures that a garment can have.
struct ArtLayer {
    std::string_view name;
    std::string_view extension;
};

/// The layers, by their bit in the layer mask of a garment or a silhouette.
inline constexpr std::array<ArtLayer, 18> kArtLayers = {{
    {"collar", "png"},
    {"base", "png"},
    {"loop", "png"},
    {"detail", "jpg"},
    {"front", "png"},
    {"mid", "png"},
    {"back", "png"},
    {"top", "png"},
    {"bottom", "png"},
    {"left", "png"},
    {"right", "png"},
    {"real", "jpg"},
    {"null_real", "png"},
    {"makeup", "png"},
    {"left_back", "png"},
    {"right_back", "png"},
    {"back_back", "png"},
    {"behind_torso", "png"},
}};

} // namespace velloquin
