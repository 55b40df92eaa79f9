#pragma once

#include "Layouts/Framework/SceneDataBase.h"
#include "Utilities/Delegate.h"

#include <cstdint>

namespace velloquin {

/// Which garment the detail popup shows, and what its opener wants to hear. The data outlives a popup that another
/// one replaces, and may outlive the opener: a handler keeps what it needs alive.
///
///     auto data = engine::make<ModalItemPopupData>();
///     data->setId(garmentId);
///     sceneStack().pushPopup("ModalItemPopupScene", "modal_item", data, kReplacePrevious);
class ModalItemPopupData : public SceneDataBase {
public:
    void setId(std::int32_t garmentId) { id = garmentId; }

    std::int32_t id = 0;
    /// Written by the popup: the event of the outfit being styled, or 0. A purchase names it.
    std::int32_t eventId = 0;
    /// Called with no node once a purchase has gone through, unless there is a `buyCallback`.
    TapHandler boughtDelegate;
    FastDelegate0 buyCallback;
    /// Called with the close button, whose tag is then the garment id.
    TapHandler closeDelegate;
    /// Shown as the prize of an event or a series: a reward cannot be bought from here.
    bool fromPrize = false;
    /// Closing leaves the promotion underneath for the events hub.
    bool fromFashionFixPromo = false;
};

} // namespace velloquin
