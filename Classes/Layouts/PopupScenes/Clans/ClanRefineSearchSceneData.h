#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <string>
#include <vector>

namespace velloquin {

/// What the refine flyout of the clan search is opened with: the codes it lists, and the search scene's selection,
/// which it changes in place. The scene lies under the flyout for the flyout's whole life.
class ClanRefineSearchSceneData : public SceneDataBase {
public:
    std::vector<std::string> refineRegionCodes;
    std::vector<std::string> refineLanguageCodes;
    std::vector<std::string> refineStatusKeys;
    std::vector<bool>* refineRegionFlags = nullptr;
    int* refineStatusIndex = nullptr;
    std::vector<bool>* refineLanguageFlags = nullptr;
};

} // namespace velloquin
