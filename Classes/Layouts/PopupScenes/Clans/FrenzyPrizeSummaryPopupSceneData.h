#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <vector>

namespace velloquin {

/// What the summary of a claim's prizes lists: every prize id in the reply's order, and those of each trunk size. Its
/// secondary handler is the one that rebuilds the rally tab which opened the claim.
class FrenzyPrizeSummaryPopupSceneData : public GenericPopupSceneData {
public:
    std::vector<long> allPrizes;
    std::vector<long> smallPrizes;
    std::vector<long> mediumPrizes;
    std::vector<long> largePrizes;
};

} // namespace velloquin
