/*
 * Wraps one engine label in a widget and fits text and box to each other. setText() goes back to
 * the starting font size, records the box and the label's position, and then either changes the
 * font size until the text suits the box, or keeps the font and resizes the box, telling the
 * layouts around it. Two units are in play: the widget's box is measured as drawn, the engine
 * label before textScale(), so a size that crosses over is divided or multiplied by that scale.
 */
#include "UI/Widgets/PlacableLabel.h"

#include "Data/Json/GameJSONNamedMembers.h"
#include "Data/Json/GameJSONValue.h"
#include "Engine/Render/Program.h"
#include "Engine/Text/TextTheme.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Layout/Placer.h"
#include "UI/Layout/WidgetKind.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace velloquin {

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

const WidgetKind kKind = WidgetKind::of<PlacableLabel>("TextField");

// The step of the Shrink search, both up and down.
constexpr float kFontStep = 2;
/// Far beyond any real text; it keeps a damaged file's size within what fitting can step through.
constexpr float kLargestAuthoredFontSize = 4096;

struct FontAlias {
    std::string_view alias;
    const char* file;
};

constexpr const char* kRegularFont = "Tivro-Regular.ttf";
constexpr const char* kBoldFont = "Tivro-Bold.ttf";
constexpr const char* kTitleFont = "Oswald-Book.ttf";

constexpr FontAlias kFontAliases[] = {
    {"t1*", kRegularFont}, {"roman*", kRegularFont}, {"regular*", kRegularFont}, {"t2*", kBoldFont},
    {"bold*", kBoldFont},  {"t3*", kTitleFont},      {"title*", kTitleFont},
};

/// The fonts that every text falls back on, and the colours of the tags that StringUtil::addTagToText writes.
engine::TextTheme gameTextTheme()
{
    return {.regularFont = kRegularFont,
            .boldFont = kBoldFont,
            .systemFont = "Tivro-Fallback.ttf",
            .iconFont = "Tivro-Icons.ttf",
            .firstIcon = 0xE000,
            .lastIcon = 0xE637,
            .colorTags = {{"<red_1>", engine::Color3::fromHex(0xC2405E)},
                          {"<green_1>", engine::Color3::fromHex(0x3E7C5B)},
                          {"<gray_1>", engine::Color3::fromHex(0x8A827C)},
                          {"<gold_1>", engine::Color3::fromHex(0xB08A3E)},
                          {"<white_1>", engine::Color3::fromHex(0xFFFFFF)},
                          {"<blue_1>", engine::Color3::fromHex(0x3D6491)}}};
}

// At load, before any text is shaped.
[[maybe_unused]] const bool kTextThemeSet = (engine::setTextTheme(gameTextTheme()), true);

std::string fontNamed(const std::string& name)
{
    // The names are compared whole, so the star is an ordinary character and not a wildcard. A
    // name that is no alias is taken as the font itself.
    for (const FontAlias& font : kFontAliases) {
        if (font.alias == name)
            return font.file;
    }
    return name;
}

TextHAlignment horizontalAlignmentNamed(const std::string& name)
{
    // Case matters, and differs between the two alignments: "center" and "right" here, "Center"
    // and "Bottom" for the vertical one. Other names give left and top.
    if (name == "center")
        return TextHAlignment::Center;
    return name == "right" ? TextHAlignment::Right : TextHAlignment::Left;
}

TextVAlignment verticalAlignmentNamed(const std::string& name)
{
    if (name == "Center")
        return TextVAlignment::Center;
    return name == "Bottom" ? TextVAlignment::Bottom : TextVAlignment::Top;
}

/// RRGGBB in hexadecimal, or "0xRRGGBBAA", whose alpha is dropped.
engine::Color4 colorFromHexText(const std::string& text)
{
    constexpr std::size_t kLengthWithAlpha = 10;
    // strtoul takes the digits with or without "0x" and gives 0 for text that is no number. The
    // length tells the forms apart: "0xC2405EFF" has ten characters and is shifted to C2405E,
    // while "C2405E" is used as it is.
    const auto value = static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
    return engine::Color3::fromHex(text.size() == kLengthWithAlpha ? value >> 8 : value);
}

using GrowthHook = void (PlacableLayout::*)(PlacableLabel*, float);

// The hook is a pointer to a member, so that growth in height and in width can share this walk.
// Nodes that are not layouts are passed over.
void tellLayouts(PlacableLayout* outermost, GrowthHook hook, PlacableLabel* label, float growth)
{
    PlacableLayout::runForEachChild(outermost, [&](engine::Node* node) {
        if (auto* layout = dynamic_cast<PlacableLayout*>(node))
            (layout->*hook)(label, growth);
    });
}

} // namespace

PlacableLabel* PlacableLabel::createWithJSON(Node* parent, const GameJSONValue& element, const std::string&)
{
    auto* widget = engine::create<PlacableLabel>();
    Placer::place(widget, parent, element);

    // In one walk over the element, as every label of every layout made reads them.
    enum Key { Name, Text, FontSize, Font, Alignment, VerticalAlignment, TextColor, kKeys };
    // In the order of Key, whose values index this list; a new member needs an entry at the same
    // place in both.
    static constexpr std::array<std::string_view, kKeys> kNames = {"name",      "text",    "size", "font",
                                                                   "alignment", "v_align", "color"};
    const GameJSONNamedMembers member(element, kNames);
    widget->widgetName = member[Name].GetString();
    widget->labelScale = Placer::getMinScale();

    const std::string key = member[Text].GetString();
    // A stage scale above 1 enlarges the font itself, while one below 1 leaves it and enlarges the
    // label's box instead. Size 20 becomes 30 at scale 1.5; at 0.5 it stays 20, in a box twice the
    // widget's size that is then drawn at half scale. labelScale has to be set before this.
    const float authoredSize = std::clamp(member[FontSize].GetFloat(), 0.0f, kLargestAuthoredFontSize);
    const float fontSize = authoredSize * std::max(widget->labelScale, 1.0f);
    const float reduction = widget->textScale();
    const auto label = engine::make<Label>(key.empty() ? key : localized(key), fontNamed(member[Font].GetString()),
                                           fontSize, widget->getContentSize() / reduction,
                                           horizontalAlignmentNamed(member[Alignment].GetString()),
                                           verticalAlignmentNamed(member[VerticalAlignment].GetString()));
    label->setTextColor(colorFromHexText(member[TextColor].GetString()));
    widget->adopt(label);
    return widget;
}

PlacableLabel* PlacableLabel::clone(const std::string& text, float factor) const
{
    // The copy is neither placed nor given a parent, and its label has no box to wrap in. Without
    // a label here, the copy has none either.
    auto* copy = engine::create<PlacableLabel>();
    copy->widgetName = widgetName + "_clone";
    copy->labelScale = labelScale;
    if (lbl_) {
        const auto label = engine::make<Label>(text, lbl_->getFontName(), lbl_->getFontSize() * factor, Size(),
                                               lbl_->getHorizontalAlignment(), lbl_->getVerticalAlignment());
        label->setTextColor(lbl_->getTextColor());
        copy->adopt(label);
    }
    return copy;
}

// Meant for a new widget: a label adopted earlier would stay among the children. labelScale must
// be set already, as textScale() reads it.
void PlacableLabel::adopt(Label* label)
{
    lbl_ = label;
    // The fraction is dropped, so a clone of size 22.5 starts at 22 from its first setText() on.
    originalFontSize_ = static_cast<int>(label->getFontSize());
    creationDimensions = label->getDimensions();
    label->setScale(textScale());
    centerText();
    addChild(label);
}

float PlacableLabel::textScale() const
{
    // A scale of zero or less counts as 1, which lets callers divide by the result.
    return labelScale > 0 && labelScale < 1 ? labelScale : 1;
}

void PlacableLabel::centerText()
{
    lbl_->setPosition(getContentSize().center());
}

float PlacableLabel::setText(const std::string& text, Fit fit, TextFlags flags, FitCallback onFitted)
{
    if (!lbl_)
        return 0;
    // Recorded before anything changes, because growHeight() and growWidth() work out the growth
    // and the label's new position from these values.
    originalSize_ = getContentSize();
    originalPos_ = getPosition();
    originalLblPos_ = lbl_->getPosition();
    // Without this, a size that Shrink chose for the last text would be the starting point for the
    // next one.
    lbl_->setFontSize(static_cast<float>(originalFontSize_));
    // Replaced on each call, so a callback given for an earlier text is not called for this one.
    fitCallback_ = std::move(onFitted);
    keepFlag = hasFlag(flags, TextFlags::Keep);
    fitType = fit;
    if (hasFlag(flags, TextFlags::CenterVertically))
        lbl_->setVerticalAlignment(TextVAlignment::Center);

    const bool upperCase = hasFlag(flags, TextFlags::UpperCase);
    // These fits return early because they position the label themselves; centerText() below is
    // for the others.
    if (fit == Fit::GrowHeight || fit == Fit::GrowWidth)
        return scaleLabelToFitText(text, upperCase, hasFlag(flags, TextFlags::SkipLayoutUpdate));

    if (fit == Fit::Shrink)
        scaleTextToFitLabel(text, upperCase);
    else
        setLabelString(text, upperCase);
    centerText();
    return 0;
}

float PlacableLabel::automaticMinFontSize() const
{
    const float ofDevice = DeviceInfo::isDevicePhone() ? m_globalMinFontSizePhone : m_globalMinFontSizeTablet;
    // The larger of the device's minimum and a share of the current size. On a phone, size 35 may
    // shrink to 20 on one line and to 17.5 on more; on a tablet, size 24 with two lines gives 12,
    // which is raised to 16.
    return std::max(ofDevice, lbl_->getFontSize() / (maxLines_ == 1 ? 1.75f : 2.0f));
}

void PlacableLabel::scaleTextToFitLabel(const std::string& text, bool upperCase)
{
    // Worked out once and then kept, so setMaxLines() has to come before the first Shrink to have
    // a say.
    if (minFontSize_ == kUnsetFontSize)
        minFontSize_ = automaticMinFontSize();
    if (lbl_->getString() == text)
        return;
    setLabelString(text, upperCase);
    if (text.empty())
        return;

    // The label measures itself: its text's extent does not depend on the height of its box.
    const Size box = lbl_->getContentSize().isZero() ? getContentSize() : lbl_->getContentSize();
    // Leaves the label at the size it tried, whatever the answer, which is why the chosen size is
    // set again at the end. A word broken across lines counts as not fitting, even when the extent
    // does.
    const auto fitsAt = [&](float fontSize) {
        lbl_->setFontSize(fontSize);
        const Size extent = lbl_->getTextSize();
        return extent.width <= box.width && extent.height <= box.height && !lbl_->hasBrokenWord();
    };

    float size = lbl_->getFontSize();
    // Text that fits is enlarged while the next step still fits and stays below the global
    // maximum.
    if (fitsAt(size)) {
        while (size + kFontStep < m_globalMaxFontSize && fitsAt(size + kFontStep))
            size += kFontStep;
    } else {
        // The second condition keeps the size above zero when the minimum is very small.
        while (size > minFontSize_ && size > kFontStep && !fitsAt(size))
            size -= kFontStep;
    }
    // A step can pass the minimum: from 15 with a minimum of 10 the search goes 13, 11, 9, and
    // this brings it back to 10. At the minimum the text may still be too large for the box.
    lbl_->setFontSize(std::min(std::max(size, minFontSize_), m_globalMaxFontSize));
}

float PlacableLabel::scaleLabelToFitText(const std::string& text, bool upperCase, bool skipLayoutUpdate)
{
    setLabelString(text, upperCase);
    const float growth = fitType == Fit::GrowHeight ? growHeight(skipLayoutUpdate) : growWidth();
    // Called through a copy, since the callback may call setText() on this label and so replace
    // fitCallback_ while it runs.
    if (const FitCallback callback = fitCallback_)
        callback(growth);
    return growth;
}

float PlacableLabel::growHeight(bool skipLayoutUpdate)
{
    // A height of 0 lets the label take the height its text needs at the present width.
    lbl_->setDimensions(lbl_->getDimensions().width, 0);
    const Size text = lbl_->getContentSize();
    // With a box 40 high, a text 100 high and a scale of 0.5, the growth is 50 - 40 = 10.
    const float growth = text.height * textScale() - originalSize_.height;

    setContentSize({originalSize_.width, originalSize_.height + growth});
    lbl_->setDimensions(text);
    // Half the growth keeps a centred label centred: in a box that grows from 40 to 50, it moves
    // from 20 to 25.
    lbl_->setPositionY(originalLblPos_.y + growth * 0.5f);
    // Comes after the resizing, so that the layouts find the label at its new size.
    if (!skipLayoutUpdate)
        tellLayouts(findAncestor<PlacableLayout>(), &PlacableLayout::onTextLabelExpandedOutOfBoundsHeight, this,
                    growth);
    return growth;
}

float PlacableLabel::growWidth()
{
    // The same measurement for the other side: a width of 0 means that no line is wrapped.
    lbl_->setDimensions(0, lbl_->getDimensions().height);
    const Size text = lbl_->getContentSize();
    const float growth = text.width * textScale() - originalSize_.width;

    setContentSize({originalSize_.width + growth, originalSize_.height});
    lbl_->setDimensions(text);
    const float anchor = lbl_->getAnchorPoint().x;
    const float share = anchor == 0.5f ? 0.5f : anchor < 0.5f ? 1.0f : -1.0f;
    lbl_->setPositionX(originalLblPos_.x + growth * share);

    auto* layout = findAncestor<PlacableLayout>();
    // Unlike growth in height, growth in width is reported only when the label has become wider
    // than its layout.
    if (layout && layout->getContentSize().width < getContentSize().width)
        tellLayouts(layout, &PlacableLayout::onTextLabelExpandedOutOfBoundsWidth, this, growth);
    return growth;
}

std::string PlacableLabel::numberText(std::int64_t number)
{
    return std::to_string(number);
}

std::string PlacableLabel::numberText(double number)
{
    return StringUtil::convert(number, 2);
}

std::string PlacableLabel::getText() const
{
    return lbl_ ? lbl_->getString() : std::string();
}

void PlacableLabel::setLabelString(const std::string& text, bool upperCase)
{
    // Upper case follows the current locale, and getText() then returns the converted text.
    if (lbl_)
        lbl_->setString(upperCase ? StringUtil::getUpperString(text, StringUtil::getLocale()) : text);
}

void PlacableLabel::updateText()
{
    if (lbl_)
        lbl_->updateContent();
}

void PlacableLabel::setTextColor(engine::Color4 color)
{
    if (lbl_)
        lbl_->setTextColor(color);
}

void PlacableLabel::setHorizontalAlignment(TextHAlignment alignment)
{
    if (lbl_)
        lbl_->setHorizontalAlignment(alignment);
}

Size PlacableLabel::getSizeOfText(const std::string& text) const
{
    if (!lbl_ || text.empty())
        return {};
    // Measured at the present font size, which Shrink may have changed. The temporary label lasts
    // until the size has been read.
    return engine::make<Label>(text, lbl_->getFontName(), lbl_->getFontSize())->getContentSize();
}

float PlacableLabel::measureHeightGrowth(const std::string& text) const
{
    if (!lbl_)
        return 0;
    // As growHeight() measures: from the file's font size, wrapped at the label's width, with no height to fill.
    const auto probe = engine::make<Label>(text, lbl_->getFontName(), static_cast<float>(originalFontSize_),
                                           Size(lbl_->getDimensions().width, 0), lbl_->getHorizontalAlignment(),
                                           lbl_->getVerticalAlignment());
    // Has to stay the same formula as in growHeight(), or the forecast and the real growth drift
    // apart.
    return probe->getContentSize().height * textScale() - getContentSize().height;
}

void PlacableLabel::postCreate()
{
    if (lbl_ && wantsGreyProgram())
        lbl_->setProgram(engine::programCache().getProgram("radShader"));
}

void PlacableLabel::setVisible(bool visible)
{
    Placable::setVisible(visible);
    if (lbl_)
        lbl_->setVisible(visible);
}

} // namespace velloquin
