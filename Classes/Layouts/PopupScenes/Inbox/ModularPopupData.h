#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

namespace velloquin {

/// What a popup that is assembled from a JSON description opens with: the list of its elements. JSON scene data
/// cannot carry the list, so a popup opened from a link alone shows only what the generic popup draws.
class ModularPopupData : public GenericPopupSceneData {
public:
    void parseJson(const GameJSONValue& json) override;

    bool getHideFooter() const { return hideFooter; }
    void setHideFooter(bool hide) { hideFooter = hide; }

    /// The array of elements; empty when the opener gave none.
    GameJSONValue layoutData;

private:
    /// No footer button is made, even for a "footer" element.
    bool hideFooter = false;
};

} // namespace velloquin
