#pragma once

#include "Data/Models/Feed/ModuleLineItemDataObject.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <memory>
#include <vector>

namespace velloquin {

/// What a `SeriesPopup` lists: the modules of one series, in the order in which the server sent them.
class SeriesPopupData : public GenericPopupSceneData {
public:
    using Modules = std::vector<std::shared_ptr<ModuleLineItemDataObject>>;

    /// The events feed's own modules. The popup reads them and copies nothing; sharing them keeps them alive for as
    /// long as the popup, or a popup built again from this data, may read them, even if the feed replaces its list.
    Modules modules;
};

} // namespace velloquin
