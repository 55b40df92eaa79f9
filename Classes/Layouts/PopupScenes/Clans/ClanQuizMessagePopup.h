#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

#include <string>

namespace velloquin {

/// A popup on the quiz's road to a new clan that says one thing: a message between two spacers, over the buttons of
/// its data. The back key closes it, once.
class ClanQuizMessagePopup : public GenericPopup {
protected:
    /// After the generic popup's entrance: the text of that key between the spacers, and the panel shrunk to them.
    void showMessage(const std::string& key);
    void onBackKey(engine::Event* event) override;

private:
    void closeBareHeader();

    bool backKeyHandled_ = false;
};

} // namespace velloquin
