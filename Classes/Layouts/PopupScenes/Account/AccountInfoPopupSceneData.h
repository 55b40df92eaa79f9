#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// What the account popup is opened with.
class AccountInfoPopupSceneData : public GenericPopupSceneData {
public:
    /// `Settings` is the menu's logout entry or the profile's settings button. The popup looks the same for both.
    enum class Entry { Other = 0, Settings = 1 };

    Entry entry = Entry::Other;
    /// Kept for the openers that set it; the popup does not read it.
    std::string text;
};

} // namespace velloquin
