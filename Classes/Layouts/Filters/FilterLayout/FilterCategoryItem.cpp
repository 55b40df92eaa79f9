/*
 * One button of the filter panel's category list, with an arrow and an alert cross that can be
 * shown on it. The category's position and name are fixed at construction, and the caller supplies
 * both tap handlers.
 */
#include "Layouts/Filters/FilterLayout/FilterCategoryItem.h"

#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

FilterCategoryItem::FilterCategoryItem(int position, std::string name)
    : PlacableLayout("filter_list_item_cat"), index(position), categoryName(std::move(name))
{}

void FilterCategoryItem::parseLayout()
{
    PlacableLayout::parseLayout();
    setGlyph("txt_icn", "arrow_right");
    // Position -1 gets a left arrow, any other a magnifier.
    if (hasPlacedElement("txt_icn_left"))
        setGlyph("txt_icn_left", index == -1 ? "arrow_left" : "magnifier");
}

void FilterCategoryItem::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    setGlyph("alert", "cross");
    // Hides the cross on each entry, so showing it has to come after the button has entered the
    // scene.
    showAlertIcon(false);
    setChildSwallowsTouches("btn", true);
}

void FilterCategoryItem::setButtonHandler(const TapHandler& onButton, const TapHandler& onAlert)
{
    onTap("btn", onButton);
    onTap("alert", onAlert);
}

void FilterCategoryItem::showButtonState(bool normal)
{
    if (auto* button = findOptional<PlacableButton>("btn"))
        normal ? button->showNormalState() : button->showActiveState();
}

void FilterCategoryItem::showAlertIcon(bool shown)
{
    if (auto* alert = findOptional<PlacableButton>("alert")) {
        alert->setVisibleAndEnabled(shown);
        // A hidden cross must not swallow touches either.
        alert->setDoesSwallowTouch(shown);
    }
}

} // namespace velloquin
