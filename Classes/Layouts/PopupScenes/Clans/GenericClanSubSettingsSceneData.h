#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>
#include <utility>
#include <vector>

namespace velloquin {

/// What the option picker of the clan settings form is opened with: the options of one setting, and the form's
/// index of that setting, which the picker writes when the player saves. The form lies under the picker.
class GenericClanSubSettingsSceneData : public GenericPopupSceneData {
public:
    enum SettingKind : int { kRegion = 0, kLanguage = 1, kStatus = 2 };

    /// The regions or languages offered.
    std::vector<std::string> optionCodes;
    /// The statuses offered, as title and subtitle keys.
    std::vector<std::pair<std::string, std::string>> optionTexts;
    int settingKind = kRegion;
    int* selectedIndex = nullptr;
};

} // namespace velloquin
