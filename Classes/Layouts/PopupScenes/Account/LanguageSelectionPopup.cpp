/*
 * Fills a single-choice list with the languages of kLanguages and stores a changed choice on
 * confirm. A row's position ties the parts together: it marks the current language on entry and is
 * turned back into a language on confirm.
 */
#include "Layouts/PopupScenes/Account/LanguageSelectionPopup.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/SelectionPopupItemLayout.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"

namespace velloquin {

REGISTER_SCENE(LanguageSelectionPopup);

namespace {

// The order is a rule: onEnter uses a language's enum value as its row index, and confirm uses the
// row index to look up this array. Each language must stand at the index equal to its enum value.
constexpr SupportedLanguage kLanguages[] = {SupportedLanguage::English, SupportedLanguage::Portuguese,
                                            SupportedLanguage::French,  SupportedLanguage::Italian,
                                            SupportedLanguage::German,  SupportedLanguage::Spanish};

} // namespace

void LanguageSelectionPopup::onEnter()
{
    SelectionPopupData& data = selectionData();
    data.title = localizedBuiltin("Choose A Language");
    // Filled only when empty, so that entering again does not list the languages twice.
    if (data.items.empty()) {
        for (SupportedLanguage language : kLanguages)
            data.items.push_back({localizedBuiltin(HudTopLayout::getLanguageByEnum(language)), [](engine::Node*) {}});
    }
    SelectionPopup::onEnter();

    const int selected = static_cast<int>(HudTopLayout::getSelectedLanguage());
    if (selected >= 0 && selected < static_cast<int>(data.items.size()) && data.items[selected].layout)
        data.items[selected].layout->select();
    openingIndex = selected;
}

void LanguageSelectionPopup::activateBtnConfirm(engine::Node* sender)
{
    if (selectedIndex == openingIndex) {
        activateBtnClose(sender);
        return;
    }
    // An index outside the array stores nothing.
    if (selectedIndex >= 0 && selectedIndex < static_cast<int>(std::size(kLanguages))) {
        const SupportedLanguage chosen = kLanguages[selectedIndex];
        saveLanguageSetting(HudTopLayout::getLanguageByEnum(chosen));
        HudTopLayout::setSelectedLanguage(chosen);
    }
    // Comes after the storing, because the opener's confirm callback restarts the game.
    SelectionPopup::activateBtnConfirm(sender);
}

} // namespace velloquin
