#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

namespace velloquin {

class ModuleLineItemDataObject;

/// Confirms that a look was entered into an event, and shows how far the entry took the player in its series.
/// The opener fills the title and the buttons; this popup builds the body.
class EventSuccessPopup : public GenericPopup {
public:
    EventSuccessPopup();

    void onEnter() override;

    void createModules();
    void createSpacer();
    void createDivider();

protected:
    void onBackKey(engine::Event* event) override;

private:
    PlacableLayout* createMessageBlock();
    PlacableLayout* createSeriesRow(const ModuleLineItemDataObject& item);
};

} // namespace velloquin
