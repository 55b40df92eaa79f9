#pragma once

#include "Layouts/PopupScenes/Framework/SelectionPopup.h"

namespace velloquin {

/// The choice of the game's language, from the six it speaks. The choice is stored and made the game's at once; the
/// opener's confirm callback tells the server and restarts. The language it opened with only closes it.
class LanguageSelectionPopup : public SelectionPopup {
public:
    void onEnter() override;
    void activateBtnConfirm(engine::Node* sender = nullptr) override;

    int getOpeningIndex() const { return openingIndex; }

private:
    int openingIndex = kNothingSelected;
};

} // namespace velloquin
