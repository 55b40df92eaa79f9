#pragma once

#include "Layouts/PopupScenes/Framework/DynamicSizePopup.h"

#include <string>

namespace velloquin {

class RestrictionTutorialPopupData;

/// A tutorial's explanation of an event's requirements: a title, a subtitle, a row for each requirement and two
/// answers, in a panel as high as its rows.
class RestrictionTutorialPopup : public DynamicSizePopup {
public:
    RestrictionTutorialPopup();

    bool init() override;
    void onEnter() override;

    static PlacableLayout* createTitle(const std::string& text);
    static PlacableLayout* createSpacer();
    static PlacableLayout* createDivider();
    static PlacableLayout* createRequirement(const std::string& text);
    PlacableLayout* createFooter();

    void btn1Handler(engine::Node* node);
    void btn2Handler(engine::Node* node);

private:
    RestrictionTutorialPopupData& restrictionData() const;
    void closePopup(engine::Node* node = nullptr);
};

} // namespace velloquin
