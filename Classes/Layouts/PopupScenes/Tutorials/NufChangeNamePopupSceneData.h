#pragma once

#include "Layouts/PopupScenes/Tutorials/NufPopupSceneData.h"

namespace velloquin {

/// The labels and message of the new player's name and picture popup. Only code sets the third label.
class NufChangeNamePopupSceneData : public NufPopupSceneData {
public:
    void parseJson(const GameJSONValue& json) override;
};

} // namespace velloquin
