/*
 * Fills in on entry what the slot's layout leaves open: the label, the glyph and which buttons
 * swallow touches. Each element is checked for first, so a layout with only the empty frame or
 * only the filled one works too.
 */
#include "Layouts/Dressing/StyleAdviceItemLayout.h"

#include "Layouts/Filters/FilteredDressingScene.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Platform/LocalizationManager.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

StyleAdviceItemLayout::StyleAdviceItemLayout() : PlacableLayout("style_advice_item") {}

void StyleAdviceItemLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    // A slot can also enter while there is no dressing room; then no one is told.
    if (FilteredDressingScene* room = FilteredDressingScene::current())
        room->onOverlayOpeningClosing(true);
    if (auto* add = findOptional<PlacableButton>("btn_add"))
        add->setLabel(localized("tap_to_add_look", HudTopLayout::getFontSymbol("plus_circled")), Fit::Shrink,
                      TextFlags::UpperCase);
    for (const char* button : {"base.btn", "selected.btn"}) {
        if (hasPlacedElement(button))
            setChildSwallowsTouches(button, true);
    }
    if (hasPlacedElement("selected.txt_icn"))
        setGlyph("selected.txt_icn", "no");
}

} // namespace velloquin
