#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

#include <string>

namespace velloquin {

class GenericClanSubSettingsSceneData;

/// The single-choice picker of the clan settings form: one row for each region, language or privacy, and a save
/// button that writes the chosen index back into the form.
class ClanSubSettingsPopup : public GenericPopup {
public:
    ClanSubSettingsPopup();

    void onEnter() override;
    void onExit() override;

    void activateRadioSelection(engine::Node* button);
    void activateSave(engine::Node* button);
    void activateClose(engine::Node* sender = nullptr);
    /// Shows the row whose tag is `index` as chosen, and every other as normal.
    void setRadioButtonStates(int index);

    int getChosenIndex() const { return chosenIndex; }

private:
    const GenericClanSubSettingsSceneData* subSettingsData() const;
    void loadModules();
    void loadRadioLayout(const std::string& text, int index, int chosen);
    void loadRadioLayoutAlt(const std::string& title, const std::string& subtitle, int index, int chosen);
    void wireRow(PlacableLayout& row, int index, int chosen);
    void clearList();

    int chosenIndex = 0;
    bool closing = false;
};

} // namespace velloquin
