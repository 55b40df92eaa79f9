#pragma once

#include "Layouts/PopupScenes/Tutorials/NufPopupSceneData.h"

namespace velloquin {

/// The labels of the new player's gift popup, and its message: a key whose text takes one argument, the amounts.
class NufGiftPopupSceneData : public NufPopupSceneData {
public:
    void parseJson(const GameJSONValue& json) override;
};

} // namespace velloquin
