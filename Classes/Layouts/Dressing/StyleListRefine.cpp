/*
 * Labels the jump buttons and keeps one of them lit. The owner stores each section's row as a
 * button's tag through setRefineBtnTag(), and can turn a tapped node back into its number with
 * indexOfButton().
 */
#include "Layouts/Dressing/StyleListRefine.h"

#include "Platform/LocalizationManager.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {
namespace {

/// By the value of StyleListRefine::Names, then by button.
constexpr const char* kLabelKeys[][3] = {
    {"localization_borrow", "shop", "owned"},
    {"hair_ui_accessories", "hair_ui_styles", "hair_ui_recent"},
    {"hair_ui_accessories", "hair_ui_styles", "hair_ui_favorite"},
    {"makeup_styles", "makeup_favorites"},
};

} // namespace

StyleListRefine::StyleListRefine(Names names)
    : StyleListRow(names == Names::Makeup ? "style_refine_2" : "style_refine"), names_(names)
{}

void StyleListRefine::showContent()
{
    for (int index = 1; index <= getButtonCount(); ++index) {
        if (PlacableButton* button = getButton(index)) {
            // Buttons count from 1, the table from 0: Names::Hair is 1, so its button 2 reads
            // kLabelKeys[1][1], "hair_ui_styles". The makeup entry has a null third key, which its
            // button count of 2 never reaches.
            button->setLabel(localized(kLabelKeys[static_cast<int>(names_)][index - 1]), Fit::Shrink,
                             TextFlags::UpperCase);
            button->returnToNormalAfterTap = false;
            // Pinned, the bar lies over tiles.
            button->setDoesSwallowTouch(true);
        }
    }
}

PlacableButton* StyleListRefine::getButton(int index) const
{
    return findOptional<PlacableButton>("btn_refine_" + std::to_string(index));
}

int StyleListRefine::indexOfButton(const engine::Node* button) const
{
    for (int index = 1; index <= getButtonCount(); ++index) {
        // getButton() gives null for a missing button, which a null node would match without the
        // first test.
        if (button && getButton(index) == button)
            return index;
    }
    return 0;
}

void StyleListRefine::setRefineBtnTag(int index, int row)
{
    if (PlacableButton* button = getButton(index))
        button->setTag(row);
}

void StyleListRefine::selectButton(int index)
{
    // With three buttons, index 0 lights button 3, yet selectedButtonIndex_ becomes 0: it keeps
    // what was asked for, not what is lit.
    const int lit = getButton(index) ? index : getButtonCount();
    for (int other = 1; other <= getButtonCount(); ++other) {
        if (PlacableButton* button = getButton(other); button && button->isVisible())
            other == lit ? button->showActiveState() : button->showNormalState();
    }
    selectedButtonIndex_ = index;
}

} // namespace velloquin
