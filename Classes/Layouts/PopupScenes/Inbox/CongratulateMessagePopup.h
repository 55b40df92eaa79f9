#pragma once

#include "Layouts/Framework/PopupScene.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <cstdint>
#include <vector>

namespace velloquin {

// TODO: not built yet. The composer that congratulates a borrower belongs to the inbox; until it is there, nothing
// is sent and no class of this name is registered, so pushing it opens nothing.

/// What the congratulation composer is opened with.
class CongratulateMessagePopupSceneData : public GenericPopupSceneData {
public:
    /// The one look to congratulate, or -1 for all of `outfitIds`.
    std::int64_t outfitId = 0;
    std::vector<std::int64_t> outfitIds;
    bool sendToAll = false;
};

/// The composer of a congratulation to a borrower.
class CongratulateMessagePopup : public PopupScene {
public:
    /// Sends the message being composed.
    virtual void sendCongratulateMessage() {}
};

} // namespace velloquin
