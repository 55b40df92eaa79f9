#pragma once

#include <string>
#include <vector>

namespace velloquin {

/// What the one-touch filter list has applied, kept so that the refine flyout can name it and return to it.
struct OneTouchData {
    bool typeApplied = false;
    bool requirementsApplied = false;
    bool seasonApplied = false;
    bool secondarySeasonApplied = false;
    bool colorApplied = false;
    bool brandApplied = false;
    bool unwornApplied = false;

    /// In the order applied.
    std::vector<std::string> requirementNames;
    std::string typeName;
    std::string colorName;
    std::string brandId;
    /// The colour or the brand as the player read it.
    std::string displayName;
    /// As the filter values are named: "2016 Fall".
    std::string seasonName;
    std::string secondarySeasonName;
    std::string seasonCollection;
    std::string secondarySeasonCollection;
    int seasonYear = 0;
    int secondarySeasonYear = 0;
};

} // namespace velloquin
