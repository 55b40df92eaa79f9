#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// The bandwidth saver's choice: its title and the text that explains it, both keys. Built in code only.
class BandwidthOptionPopupSceneData : public GenericPopupSceneData {
public:
    virtual const std::string& getDescription() const { return description; }
    virtual void setDescription(std::string text) { description = std::move(text); }

private:
    std::string description;
};

} // namespace velloquin
