#pragma once

#include "Data/Models/Feed/ModuleLineItemDataObject.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <memory>
#include <vector>

namespace velloquin {

/// What a `SeriesPopup` lists: the modules of one series, in the order in which the server sent them.
class SeriesPopupData : public GenericPopupSceneData {
public:
    using Modules = std::vector<ModuleLineItemDataObject>;

    /// The events feed's own list. The popup reads it and copies nothing, and sharing it keeps it alive for as long
    /// as the popup, or a popup built again from this data, may read it, even if the feed replaces its list meanwhile.
    std::shared_ptr<const Modules> modules;
};

} // namespace velloquin
