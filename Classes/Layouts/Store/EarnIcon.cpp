/*
 * Fills an earn row's texts and greys the row when it is disabled; a row that is still empty is
 * parsed as it enters the scene.
 */
#include "Layouts/Store/EarnIcon.h"

#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"

namespace velloquin {
namespace {

constexpr engine::Color4 kEnabledText{0, 0, 0, 255};
constexpr engine::Color4 kDisabledText{168, 168, 168, 255};
// An opacity out of 255, so a disabled picture keeps 40 percent.
constexpr std::uint8_t kDisabledPicture = 102;

} // namespace

EarnIcon::EarnIcon() : PlacableLayout("iap_item_4") {}

void EarnIcon::parseLayout()
{
    PlacableLayout::parseLayout();
    const engine::Size size = getContentSize();
    // Only the width is divided: 320 at a scale of 0.8 becomes 400.
    setContentSize({size.width / Placer::getMinScaleIfBroadDevice(), size.height});
}

void EarnIcon::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
}

void EarnIcon::setTitle(const std::string& text)
{
    setText("txt_title", text, Fit::Shrink);
}

void EarnIcon::setSubTitle(const std::string& text)
{
    setText("txt_subtitle", text, Fit::Shrink);
}

void EarnIcon::setEnabled(bool enabled)
{
    // Both states set every value, so a row can be switched back and forth.
    setTextColor("txt_title", enabled ? kEnabledText : kDisabledText);
    setTextColor("txt_subtitle", enabled ? kEnabledText : kDisabledText);
    if (engine::Node* picture = findOptional<engine::Node>("img"))
        picture->setOpacity(enabled ? 255 : kDisabledPicture);
}

} // namespace velloquin
