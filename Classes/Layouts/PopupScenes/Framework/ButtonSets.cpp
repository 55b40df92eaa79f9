/*
 * Finds footer buttons by path and switches them a set at a time; showOnly() leaves even the
 * visible set disabled, so callers enable its buttons afterwards.
 */
#include "Layouts/PopupScenes/Framework/ButtonSets.h"

#include "UI/Layout/PlacableLayout.h"

namespace velloquin::button_sets {

namespace {

std::string setPath(int buttonCount)
{
    return "btn_set_" + std::to_string(buttonCount);
}

} // namespace

std::string buttonPath(int buttonCount, int button)
{
    // buttonPath(3, 2) gives "btn_set_3.btn_2".
    return setPath(buttonCount) + ".btn_" + std::to_string(button);
}

void showOnly(PlacableLayout& dialog, int buttonCount)
{
    for (int size = 1; size <= kMaxButtons; ++size) {
        // A layout may lack some sets; those are skipped.
        if (engine::Node* set = dialog.findOptional(setPath(size))) {
            set->setVisible(size == buttonCount);
            setEnabled(dialog, size, false);
        }
    }
}

void setEnabled(PlacableLayout& dialog, int buttonCount, bool enabled)
{
    for (int button = 1; button <= buttonCount; ++button)
        dialog.setChildEnabled(buttonPath(buttonCount, button), enabled);
}

} // namespace velloquin::button_sets
