#pragma once

#include "Layouts/PopupScenes/Framework/DynamicSizePopupData.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// The event whose requirements a tutorial explains, and the texts around them, localized when read.
class RestrictionTutorialPopupData : public DynamicSizePopupData {
public:
    void parseJson(const GameJSONValue& json) override;

    std::int32_t eventId = 0;
    std::string title;
    std::string subTitle;
    std::string btnText1;
    std::string btnText2;
};

} // namespace velloquin
