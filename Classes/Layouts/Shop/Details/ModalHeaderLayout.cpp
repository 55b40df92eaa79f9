/*
 * Turns a text key into a ready section title; setText, by contrast, takes words that are already
 * localized and shrinks them to fit.
 */
#include "Layouts/Shop/Details/ModalHeaderLayout.h"

#include "Platform/LocalizationManager.h"

namespace velloquin {

ModalHeaderLayout* ModalHeaderLayout::createWithTitle(const std::string& key)
{
    auto* header = createLayout<ModalHeaderLayout>();
    header->setText(localized(key));
    return header;
}

void ModalHeaderLayout::setText(const std::string& text)
{
    PlacableLayout::setText("txt_title", text, Fit::Shrink);
}

void ModalHeaderLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
}

} // namespace velloquin
