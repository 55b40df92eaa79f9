/*
 * Builds the alert once, in the constructor, as a dimmed screen, a card, its texts and a row of
 * buttons, and then answers touches and the back key. Sizes are multiples of unit_, so the layout
 * scales with the screen. addButtons records each button's number and area in buttons_, and touch
 * handling, the back key and buttonCenter work from that list. The input grab lasts from the end
 * of the constructor to the destructor.
 */
#include "Desktop/Host/AlertView.h"

#include "Engine/Base/Director.h"
#include "Engine/Scene/ColorLayer.h"
#include "Engine/Text/Label.h"

#include <algorithm>

namespace desktop {
namespace {

using namespace engine;

constexpr float kAboveEverything = 1e9f;
constexpr int kPositive = 0;
constexpr int kNeutral = 1;
constexpr int kNegative = 2;

constexpr Color4 kDim{20, 17, 16, 150};
constexpr Color3 kCard = Color3::fromHex(0xFFFFFF);
constexpr Color3 kHairline = Color3::fromHex(0xDDD4C9);
constexpr Color3 kInk = Color3::fromHex(0x1F1B1A);
constexpr Color3 kCharcoal = Color3::fromHex(0x4A4441);
constexpr Color3 kRose = Color3::fromHex(0xC2405E);

// In units.
constexpr float kCardWidth = 80;
constexpr float kPadding = 6;
constexpr float kGap = 2.5f;
constexpr float kButtonHeight = 13;
constexpr float kTitleSize = 4.8f;
constexpr float kTextSize = 3.9f;

Ref<Label> centredText(const std::string& text, const char* font, float size, Color3 color, float width)
{
    const auto label = make<Label>(text, font, size, Size(width, 0), TextHAlignment::Center);
    // Text that looks like an inline tag is shown as written.
    label->setInlineTagsEnabled(false);
    label->setTextColor(color);
    return label;
}

float heightOf(const Label& label)
{
    // An empty label counts as no height, so that a missing title or message leaves no blank line
    // in the card.
    return label.getString().empty() ? 0 : label.getContentSize().height;
}

std::vector<int> buttonsFromLeft(const Alert& alert)
{
    std::vector<int> numbers;
    // The order here is the order on screen: buttons Yes, empty and No give 2, 0, with No on the
    // left.
    for (const int number : {kNegative, kNeutral, kPositive}) {
        if (!alert.buttons[number].empty())
            numbers.push_back(number);
    }
    // An alert that names no button must still be answerable.
    return numbers.empty() ? std::vector{kPositive} : numbers;
}

} // namespace

AlertView::AlertView(Alert alert, std::function<void(int)> onAnswer)
    : alert_(std::move(alert)), onAnswer_(std::move(onAnswer))
{
    const Size screen = director().getWinSize();
    // At 1152 by 1536 the height sets the limit: 1536 * 9 / 16 is 864, so a unit is 8.64 and the
    // card 691.2 wide, not 921.6.
    unit_ = std::min(screen.width, screen.height * 9 / 16) / 100;
    const float textWidth = (kCardWidth - 2 * kPadding) * unit_;
    const auto title = centredText(alert_.title, "Tivro-Bold.ttf", kTitleSize * unit_, kInk, textWidth);
    const auto message = centredText(alert_.message, "Tivro-Regular.ttf", kTextSize * unit_, kCharcoal, textWidth);

    const float gap = heightOf(*title) > 0 && heightOf(*message) > 0 ? kGap * unit_ : 0;
    const Size size(kCardWidth * unit_,
                    heightOf(*title) + gap + heightOf(*message) + (2 * kPadding + kButtonHeight) * unit_);
    // A message too long for the screen runs off its top, and leaves the buttons within reach.
    const Rect card({(screen.width - size.width) / 2, std::max((screen.height - size.height) / 2, 0.f)}, size);

    addPanel({{}, screen}, kDim);
    addPanel(card, kCard);
    const float textTop = card.maxY() - kPadding * unit_;
    addOnTop(title, {card.center().x, textTop - heightOf(*title) / 2});
    addOnTop(message, {card.center().x, textTop - heightOf(*title) - gap - heightOf(*message) / 2});
    addButtons(buttonsFromLeft(alert_), {card.origin, {size.width, kButtonHeight * unit_}});

    // Taken last, when buttons_ is filled, since grabbedKey reads its first element.
    eventDispatcher().setInputGrab(this);
}

AlertView::~AlertView()
{
    eventDispatcher().releaseInputGrab(this);
}

void AlertView::addButtons(const std::vector<int>& numbers, Rect row)
{
    const float hairline = std::max(1.f, unit_ / 6);
    addPanel({row.minX(), row.maxY(), row.size.width, hairline}, kHairline);
    // The division needs at least one number, which buttonsFromLeft ensures. A row 576 wide holds
    // two areas of 288 or three of 192, with no space between them.
    Rect area(row.origin, {row.size.width / static_cast<float>(numbers.size()), row.size.height});
    for (const int number : numbers) {
        if (number != numbers.front())
            addPanel({area.origin, {hairline, area.size.height}}, kHairline);
        const std::string text = alert_.buttons[number].empty() ? "OK" : alert_.buttons[number];
        addOnTop(centredText(text, "Tivro-Bold.ttf", kTextSize * unit_, number == kPositive ? kRose : kCharcoal,
                             area.size.width),
                 area.center());
        buttons_.push_back({number, area});
        area.origin.x += area.size.width;
    }
}

void AlertView::addPanel(Rect area, Color4 color)
{
    addOnTop(make<ColorLayer>(color, area.size), area.origin);
}

// Panels pass their lower left corner as the position, and labels their centre.
void AlertView::addOnTop(Node* node, Vec2 position)
{
    node->setPosition(position);
    node->setGlobalZOrder(kAboveEverything);
    addChild(node);
}

std::optional<Vec2> AlertView::buttonCenter(const std::string& text) const
{
    for (const Button& button : buttons_) {
        if (alert_.buttons[button.number] == text)
            return button.area.center();
    }
    return std::nullopt;
}

std::optional<int> AlertView::buttonAt(Vec2 location) const
{
    for (const Button& button : buttons_) {
        if (button.area.contains(location))
            return button.number;
    }
    return std::nullopt;
}

// A button answers when the touch both begins and ends on it. Testing pressed_ by itself matters
// too: when a touch begins and ends outside the buttons, the two empty optionals compare equal.
void AlertView::grabbedTouch(TouchPhase phase, Vec2 location)
{
    if (phase == TouchPhase::Began)
        pressed_ = buttonAt(location);
    else if (phase == TouchPhase::Ended && pressed_ && pressed_ == buttonAt(location))
        onAnswer_(*pressed_);
}

// Answers when the key is released. The list has a front because the constructor adds at least one
// button.
void AlertView::grabbedKey(KeyCode key, bool pressed)
{
    // The leftmost button is the one that commits the player to least.
    if (key == KeyCode::Back && !pressed)
        onAnswer_(buttons_.front().number);
}

} // namespace desktop
