#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// What a `RestrictionPopup` checks: a look, the event's bonuses for it, and the buttons of whoever opens it.
class RestrictionSceneData : public SceneDataBase {
public:
    /// Replaces the texts and the bonuses. A null text stays empty, and an empty label stands for the default one.
    void setText(const char* season, const char* title, const char* unreadText, const char* alert, const char* confirm,
                 const char* help, float unwornValue, float seasonValue, float unwornCapValue, float seasonCapValue,
                 bool withBonus, std::int64_t event, std::string borrowedItem);

    std::string titleText;
    std::string unusedText;
    std::string alertText;
    /// The label of the confirm buttons "btn_1" and "btn_2".
    std::string confirmLabel;
    std::string helpLabel;
    float seasonBonusCap = 0;
    float unwornBonusCap = 0;
    float unwornBonus = 0;
    float seasonBonus = 0;
    std::int64_t eventId = -1;
    std::string seasonName;
    /// The text of "localization_none" when nothing is borrowed.
    std::string borrowedItemText;
    /// Sent as "garments".
    std::string lookGarments;
    /// Sent as "skin_tone".
    std::string skinTone;
    bool showBonus = false;
    /// The confirm button is withheld while a requirement is unmet.
    bool requireAllRequirements = false;
    /// "btn_2" offers to confirm at once.
    bool showSecondButton = false;
    TapHandler confirmHandler;
    TapHandler helpHandler;
    TapHandler closeHandler;
    /// The button of an unmet requirement; the node's tag is the requirement's id.
    TapHandler requirementHandler;
    /// What the handler that the back key runs receives.
    engine::Ref<engine::Node> backKeyArgument;
};

} // namespace velloquin
