#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

namespace velloquin {

/// What the offer of free diamonds for watching a video opens with.
// TODO: not built yet. It carries no line item.
class FreeDiamondOfferPopupSceneData : public GenericPopupSceneData {};

} // namespace velloquin
