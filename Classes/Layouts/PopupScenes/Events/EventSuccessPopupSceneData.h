#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <memory>
#include <string>
#include <vector>

namespace velloquin {

class ModuleLineItemDataObject;

/// What the confirmation of an entered look shows under its title: the message, and the lines of the event series
/// that the entry advanced.
class EventSuccessPopupSceneData : public GenericPopupSceneData {
public:
    /// In the order of the reply that sent them. A null line stands for a row that could not be read.
    using SeriesItems = std::vector<std::shared_ptr<const ModuleLineItemDataObject>>;

    virtual std::string getLookText() const { return lookText; }
    virtual void setLookText(const std::string& text) { lookText = text; }
    virtual const SeriesItems& getEventSeriesList() const { return eventSeriesList; }
    virtual void setEventSeriesList(const SeriesItems& items)
    {
        if (&items != &eventSeriesList)
            eventSeriesList = items;
    }

private:
    std::string lookText;
    // Kept in the reply's order rather than by address, so that rows show as the server lists them, and a list
    // that is set twice shows each row once.
    SeriesItems eventSeriesList;
};

} // namespace velloquin
