#pragma once

#include "Layouts/Framework/SceneDataBase.h"

namespace velloquin {

/// What a `DynamicSizePopup` is opened with: no more than the handlers of its buttons.
class DynamicSizePopupData : public SceneDataBase {};

} // namespace velloquin
