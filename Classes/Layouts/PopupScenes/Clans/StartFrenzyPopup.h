#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "TouchHandler/TouchEventType.h"

#include <string>

namespace velloquin {

class GameJSONValue;

/// Where a clan's leader or co-leader who takes part starts a runway rally and picks how hard it is. The clan's model
/// says how many difficulties are unlocked, counted from easy, and which one is preselected; "start" sends the choice.
class StartFrenzyPopup : public GenericPopup {
public:
    StartFrenzyPopup();
    ~StartFrenzyPopup() override;

    void onEnter() override;

    void addOption(PlacableLayout*& row, int number, const std::string& title, const std::string& subtitle,
                   std::string tagText);
    /// Unchecks every unlocked option; the argument is not used.
    void setEnableButtons(bool enable);
    void difficultyBtn(engine::Node* sender);
    /// A touch on an option that scrolling took away puts the checks back as the difficulty has them.
    void cancelSwitchParticipation(engine::Node* sender, TouchEventType phase);
    void startFrenzy(engine::Node* sender);
    void cancelFrenzy(engine::Node* sender);
    void startFrenzyCallback(const GameJSONValue& reply, bool success, bool handled);

    /// "easy", "medium" or "hard".
    const std::string& getDifficulty() const { return difficulty_; }

private:
    void setOptionChecked(PlacableLayout* row, bool checked);

    int defaultOption_ = 0;
    int unlockedOptions_ = 0;
    PlacableLayout* easyRow_ = nullptr;
    PlacableLayout* mediumRow_ = nullptr;
    PlacableLayout* hardRow_ = nullptr;
    std::string difficulty_ = "easy";
};

} // namespace velloquin
