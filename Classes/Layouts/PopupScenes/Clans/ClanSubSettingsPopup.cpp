/*
 * Shows the options of one clan setting as radio rows and lets the player pick one. The pick is
 * held in chosenIndex while the popup is open, and the caller's value behind selectedIndex is
 * written only on save. Each row's button carries its option index as a tag, which ties the tap,
 * the highlight and the saved value together. Saving and closing both disable the buttons, set
 * closing and clear the list before the popup is popped.
 */
#include "Layouts/PopupScenes/Clans/ClanSubSettingsPopup.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/GenericClanSubSettingsSceneData.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(ClanSubSettingsPopup);

ClanSubSettingsPopup::ClanSubSettingsPopup()
{
    layoutName = "generic";
}

const GenericClanSubSettingsSceneData* ClanSubSettingsPopup::subSettingsData() const
{
    return sceneDataAs<GenericClanSubSettingsSceneData>();
}

void ClanSubSettingsPopup::onEnter()
{
    parseIfEmpty();
    const GenericClanSubSettingsSceneData* data = subSettingsData();
    // Without its data the popup enters bare: no rows are built and neither button is wired here.
    if (!data) {
        GenericPopup::onEnter();
        return;
    }
    // A null selectedIndex starts on option 0, and a save then has nowhere to write the pick.
    chosenIndex = data->selectedIndex ? *data->selectedIndex : 0;
    GenericPopup::onEnter();
    // Drops the handlers the close button already has, so that activateClose answers it instead.
    removeTapHandlers("header.btn");
    onTap("header.btn", &ClanSubSettingsPopup::activateClose);
    loadModules();
    onTap("btn_set_1.btn_1", &ClanSubSettingsPopup::activateSave);
    setChildEnabled("btn_set_1.btn_1", true);
    // Comes after loadModules, because the panel is sized to the rows.
    resizePopupToContent();
}

void ClanSubSettingsPopup::loadModules()
{
    // Not tested for null: onEnter calls this only once it has found the data.
    const GenericClanSubSettingsSceneData* data = subSettingsData();
    const int count = static_cast<int>(data->settingKind == GenericClanSubSettingsSceneData::kRegion ||
                                               data->settingKind == GenericClanSubSettingsSceneData::kLanguage
                                           ? data->optionCodes.size()
                                           : data->optionTexts.size());
    for (int index = 0; index < count; ++index) {
        const auto position = static_cast<std::size_t>(index);
        if (data->settingKind == GenericClanSubSettingsSceneData::kRegion) {
            const std::string code =
                StringUtil::getLowerString(data->optionCodes[position], HudTopLayout::getSelectedLanguageCode());
            loadRadioLayout(localized("clan_search_" + code), index, chosenIndex);
        } else if (data->settingKind == GenericClanSubSettingsSceneData::kLanguage) {
            // The name comes from the row's index cast to the enum, not from optionCodes: row 2
            // shows the language of enum value 2 whatever code stands there. The codes must
            // therefore keep the enum's order.
            const std::string name = HudTopLayout::getLanguageByEnum(static_cast<SupportedLanguage>(index));
            loadRadioLayout(LocalizationManager::mgr.getString(name, true), index, chosenIndex);
        } else {
            const auto& [title, subtitle] = data->optionTexts[position];
            loadRadioLayoutAlt(localized(title), localized(subtitle), index, chosenIndex);
        }
    }
}

void ClanSubSettingsPopup::loadRadioLayout(const std::string& text, int index, int chosen)
{
    PlacableLayout* row = createAndParseLayout("generic_option_radio");
    row->setText("txt", text, Fit::Shrink);
    wireRow(*row, index, chosen);
}

void ClanSubSettingsPopup::loadRadioLayoutAlt(const std::string& title, const std::string& subtitle, int index,
                                              int chosen)
{
    PlacableLayout* row = createAndParseLayout("generic_option_radio_alt");
    row->setText("txt_title", title, Fit::Shrink);
    row->setText("txt_subtitle", subtitle, Fit::Shrink);
    wireRow(*row, index, chosen);
}

void ClanSubSettingsPopup::wireRow(PlacableLayout& row, int index, int chosen)
{
    if (PlacableButton* button = row.findButton("btn")) {
        if (index == chosen)
            button->showActiveState();
        button->setActivateHandler(TapHandler(this, &ClanSubSettingsPopup::activateRadioSelection));
        button->setTag(index);
    }
    addRow(&row);
}

void ClanSubSettingsPopup::activateRadioSelection(Node* button)
{
    // Once closing is set, a late tap can no longer change the pick; it only redraws the current
    // one.
    if (!closing) {
        if (!subSettingsData() || !button)
            return;
        chosenIndex = button->getTag();
    }
    setRadioButtonStates(chosenIndex);
}

void ClanSubSettingsPopup::setRadioButtonStates(int index)
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    // Redraws every row that has a button, so the row chosen before loses its mark.
    for (const auto& cell : list->getCells()) {
        auto* row = dynamic_cast<PlacableLayout*>(cell->getCellData());
        PlacableButton* button = row ? row->findOptional<PlacableButton>("btn") : nullptr;
        if (!button)
            continue;
        if (button->getTag() == index)
            button->showActiveState();
        else
            button->showNormalState();
    }
}

// Opened on 1 and tapped on the row tagged 3, the popup writes 3 here; activateClose would leave
// the caller's 1. The pointed-to int must still exist at this point.
void ClanSubSettingsPopup::activateSave(Node* button)
{
    if (auto* pressed = dynamic_cast<PlacableButton*>(button))
        pressed->setEnabled(false);
    setChildEnabled("header.btn", false);
    closing = true;
    if (const GenericClanSubSettingsSceneData* data = subSettingsData(); data && data->selectedIndex)
        *data->selectedIndex = chosenIndex;
    clearList();
    sceneStack().popPopup(true);
}

void ClanSubSettingsPopup::activateClose(Node*)
{
    setChildEnabled("btn_set_1.btn_1", false);
    setChildEnabled("header.btn", false);
    closing = true;
    clearList();
    sceneStack().popPopup(true);
}

void ClanSubSettingsPopup::clearList()
{
    if (PlacableScrollView* list = getScrollView())
        list->clearData(0, false);
}

void ClanSubSettingsPopup::onExit()
{
    GenericPopup::onExit();
}

} // namespace velloquin
