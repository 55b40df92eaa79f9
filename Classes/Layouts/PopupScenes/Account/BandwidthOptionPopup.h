#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

#include <map>

namespace velloquin {

class PlacableLabel;

/// The bandwidth saver: on which networks the game may make its large downloads. The choice is the server's to
/// keep; once it has it, every popup closes.
class BandwidthOptionPopup : public GenericPopup {
public:
    /// The modes of the user's details, in the order that the rows show them.
    enum class Mode : int { None = 0, Wifi = 1, Cellular = 2, WifiAndCellular = 3 };

    void onEnter() override;

    void selectOption(engine::Node* sender);
    void activateConfirm(engine::Node* sender = nullptr);

    Mode getSelectedMode() const { return selectedMode; }

private:
    void addChoiceRow(Mode mode, const char* textKey);
    void showTick(Mode mode);
    void bandwidthCallback(const GameJSONValue& reply, bool success, bool handled);

    std::map<Mode, engine::Ref<PlacableLabel>> ticks_;
    Mode selectedMode = Mode::None;
};

} // namespace velloquin
