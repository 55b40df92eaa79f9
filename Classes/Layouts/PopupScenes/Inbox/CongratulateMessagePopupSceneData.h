#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <cstdint>
#include <vector>

namespace velloquin {

/// Whom the congratulation composer writes to: the owner of one look, or the owners of several at once.
class CongratulateMessagePopupSceneData : public GenericPopupSceneData {
public:
    /// The look to congratulate; -1 for every look of `outfitIds`.
    std::int64_t outfitId = -1;
    /// The looks congratulated together.
    std::vector<std::int64_t> outfitIds;
    bool sendToAll = false;
};

} // namespace velloquin
