#pragma once

#include "Layouts/PopupScenes/Store/ConversionSceneData.h"

namespace velloquin {

/// The offer that a player gets the first time a currency runs short.
// TODO: not built yet. Nothing sets the preference, and the push shows nothing.
class FirstIAPPopup {
public:
    /// True until the player has seen the offer for that currency.
    static bool shouldShowPopup(bool isCash);
};

class FirstIAPPopupSceneData : public SceneDataBase {
public:
    /// Opens the offer and answers null, or without `show` answers its data.
    static engine::Ref<FirstIAPPopupSceneData> getDefaultDataAndShowPopup(bool isCash, bool show,
                                                                          engine::Ref<ConversionSceneData> fallback);

    bool isCash = false;
    /// For the popup that follows when the player declines.
    engine::Ref<ConversionSceneData> fallback;
};

} // namespace velloquin
