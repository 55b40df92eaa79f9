// A garment catalogue written out in a test, and the filter model built from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

/// What the filters read of a garment.
struct FiledGarment {
    std::int32_t id = 0;
    std::string type = {};
    std::string subType = {};
    std::string color = {};
    std::int32_t brandId = 12;
    int year = 2016;
    std::string collection = "Summer";
    std::string color2 = {};
    std::string material = {};
    std::string material2 = {};
    std::string pattern = {};
    std::string pattern2 = {};
    bool isActiveWear = false;
    std::string superType = "garment";
    std::string name = "Garment";
    /// The skin that a makeup is drawn for.
    std::string skinColor = {};
};

/// Leaves the filter model as the game finds it when it starts, whatever an earlier test of the program built: the
/// model is built once in a run of the game, and a later build keeps what the first one made.
void forgetFilters();

/// Makes them the game's garment catalogue, and returns a "GetGarments" reply that lists them under the usual
/// categories: Challenge, Season, Brand, Type, Color, Material, Pattern and Other.
std::string installCatalogue(const std::vector<FiledGarment>& garments);

/// Nine garments, 1 to 9, of three brands, and the player's closet. Builds the filter model afresh from them.
void buildSampleFilters();

/// The ids from 1 to 9 that the live filter lets through.
std::vector<std::int32_t> passingSampleGarments();
/// The keys of the selection.
std::vector<std::string> selectedFilters();

} // namespace test
