#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"
#include "Layouts/PopupScenes/Store/IAPPlusEarnPopup.h"

#include <vector>

namespace velloquin {

/// What the exchange of diamonds for cash or tickets opens with: its packages, rows of the premium store's data.
class DiamondExchangePopupSceneData : public GenericPopupSceneData {
public:
    virtual const std::vector<IAPPlusEarnPopup::moduleData>& getSubModuleData() const { return packages_; }
    virtual void setSubModuleData(std::vector<IAPPlusEarnPopup::moduleData> packages)
    {
        packages_ = std::move(packages);
    }

private:
    std::vector<IAPPlusEarnPopup::moduleData> packages_;
};

} // namespace velloquin
