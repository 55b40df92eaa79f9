/*
 * Draws a coloured rectangle and turns touches on it into handler calls. Colours live in three
 * places: the vertices hold what is drawn, storedColors_ what setColors last set, and
 * originalColors_ the reference. A fade rebuilds the vertices from the reference, fixColors and
 * resetColors start from the stored colours, and the end of a highlight copies the reference back
 * into the stored ones. Code that recolours a quad for good therefore has to set both the colours
 * and the original colours.
 */
#include "UI/Widgets/Quad.h"

#include "Data/Json/GameJSONNamedMembers.h"
#include "Data/Json/GameJSONValue.h"
#include "Engine/Input/Touch.h"
#include "Engine/Render/Program.h"
#include "Engine/Render/Renderer.h"
#include "UI/DelayedRelease.h"
#include "UI/Layout/Placer.h"
#include "UI/Layout/WidgetKind.h"
#include "UI/Opacity.h"
#include "UI/Widgets/ProgressBar.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace velloquin {

using engine::Color3;
using engine::Color4;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

Node* createQuadOrBar(Node* parent, const GameJSONValue& element, const std::string& layoutName)
{
    if (element["name"].GetString() == "bar")
        return ProgressBar::createWithJSON(parent, element);
    return Quad::createWithJSON(parent, element, layoutName);
}

const WidgetKind kKind("Quad", &createQuadOrBar);

Quad::Colors allCorners(Color4 color)
{
    return {color, color, color, color};
}

/// The grey is the colour's inverse brightness taken as a signed byte, so dark colours get darker, not lighter.
Color4 greyed(Color4 color, float factor, std::uint8_t alpha)
{
    // A grey of 200 gives 55, and a factor of 0.5 mixes that to 127.5. A grey of 100 gives 155,
    // which wraps to -101 and mixes to -0.5 before toOpacity.
    const auto grey = static_cast<std::int8_t>((3 * 255 - color.r - color.g - color.b) / 3);
    const auto mix = [&](float channel) { return toOpacity(grey * factor + channel * (1 - factor)); };
    return {mix(color.r), mix(color.g), mix(color.b), alpha};
}

} // namespace

Quad::Quad()
{
    addTouchBeganDelegate({this, &Quad::touchBegan});
    addTouchEndedDelegate({this, &Quad::touchEnded});
    addTouchCancelledDelegate({this, &Quad::touchCancelled});
}

Quad* Quad::createWithJSON(Node* parent, const GameJSONValue& element, const std::string&)
{
    auto* quad = engine::create<Quad>();
    quad->placeFromJSON(parent, element);
    // An alpha of 40 makes the cap 102. Anything but an integer leaves it at 255, and a written 0
    // hides the quad, unlike in a ProgressBar.
    if (const GameJSONValue percent = element["alpha"]; percent.IsInt())
        quad->opacityCap = static_cast<float>(percent.GetInt()) / 100 * 255;
    // Has to come before the colours: it rebuilds the vertices from originalColors_, which are
    // still all zero here. fixColors below then applies this opacity to the real colour.
    quad->setOpacity(toOpacity(quad->opacityCap));

    const Colors colors = cornerColors(element, 1);
    quad->setColors(colors);
    quad->setOriginalColors(colors);
    quad->fixColors();
    return quad;
}

Quad* Quad::createHorizontalSpacer(float width, float height, Color4 color)
{
    auto* quad = engine::create<Quad>();
    quad->setAnchorPoint(engine::kAnchorTopLeft);
    quad->setTextureRect({0, 0, width, height});
    quad->setColor(color.rgb());
    // Fills storedColors_ and writes the vertices, alpha included, after the sprite's own colour
    // is set.
    quad->setColor(color);
    // Without reference colours, the first fade would turn the quad black.
    quad->setOriginalColor(color);
    return quad;
}

void Quad::placeFromJSON(Node* parent, const GameJSONValue& element)
{
    // Placing comes first, since the rectangle and the widget name are read from what the placer
    // has set.
    Placer::place(this, parent, element);
    setTextureRect({Vec2(), getContentSize()});
    // The placer has named the node after the element already.
    widgetName = getName();
}

Quad::Colors Quad::cornerColors(const GameJSONValue& element, float alpha)
{
    // In one walk over the element, as every quad of every layout made reads them.
    enum Corner { BottomLeft, BottomRight, TopLeft, TopRight, kCorners };
    // The order must match both the enum, which indexes the result, and the corner order of
    // Colors.
    static constexpr std::array<std::string_view, kCorners> kNames = {"bl", "br", "tl", "tr"};
    const GameJSONNamedMembers corners(element, kNames);
    const auto corner = [&](Corner which) { return colorFromFlashInt(corners[which].GetInt(), alpha); };
    return {corner(BottomLeft), corner(BottomRight), corner(TopLeft), corner(TopRight)};
}

Color4 Quad::colorFromFlashInt(int rgb, float alpha)
{
    const Color3 color = Color3::fromHex(static_cast<std::uint32_t>(rgb));
    // At an alpha of 0.5, 0xFF8000 gives 127.5, 64 and 0 with an alpha of 127.5, before toOpacity
    // makes bytes of them.
    const auto scaled = [alpha](float channel) { return toOpacity(channel * alpha); };
    return {scaled(color.r), scaled(color.g), scaled(color.b), scaled(255)};
}

void Quad::setColors(const Colors& colors)
{
    storedColors_ = colors;
    setVertexColors(colors);
}

void Quad::setColors(const std::array<engine::ColorF, 4>& colors)
{
    Colors bytes;
    std::transform(colors.begin(), colors.end(), bytes.begin(), [](const engine::ColorF& color) {
        return Color4(toOpacity(color.r * 255), toOpacity(color.g * 255), toOpacity(color.b * 255),
                      toOpacity(color.a * 255));
    });
    setColors(bytes);
}

void Quad::setColor(Color4 color)
{
    setColors(allCorners(color));
}

Quad::Colors Quad::getColors() const
{
    return getVertexColors();
}

void Quad::resetColors()
{
    setVertexColors(storedColors_);
}

void Quad::fixColors()
{
    // Uses the sprite's three-channel colour instead of setColors, so the other stored corners are
    // kept for resetColors.
    setColor(storedColors_[engine::kBottomLeft].rgb());
    updateColor();
}

// Recolouring the sprite flattens it, so only the last corner's grey stays.
void Quad::setGrey(float factor, std::uint8_t alpha)
{
    setColor(greyed(getColors()[engine::kTopRight], factor, alpha).rgb());
    updateColor();
}

void Quad::setRadialGradient(float, Vec2, Color3)
{
    setProgram(engine::programCache().getProgram("radShader"));
    drawToTex();
}

void Quad::drawToTex()
{
    setProgram(nullptr);
}

void Quad::setOpacity(std::uint8_t opacity)
{
    // The cap cuts off and does not scale: with a cap of 102, a fade to 255 stops at 102, while 50
    // stays 50.
    const std::uint8_t capped = std::min(opacity, toOpacity(opacityCap));
    PlacableSprite::setOpacity(capped);

    // Starting from the reference keeps repeated fades from multiplying the alpha in again and
    // again. It also replaces a grey or a highlight that is being drawn.
    Colors colors = originalColors_;
    for (Color4& color : colors)
        color = Color4(color.rgb(), capped).premultiplied();
    setVertexColors(colors);
}

void Quad::updateTweenAction(float value, const std::string& key)
{
    // Both keys take a level from 0 to 255, not a fraction.
    const std::uint8_t level = toOpacity(value);
    if (key == "anim_fade") {
        setOpacity(level);
    } else if (key == "color_rgb") {
        // Only the stored colours change, so a later setOpacity brings the reference colours back.
        for (Color4& color : storedColors_)
            color = {level, level, level, color.a};
        fixColors();
    }
}

void Quad::setSize(Size size)
{
    const Size content = getContentSize();
    // An empty side cannot be scaled to a size and keeps its scale, which avoids a division by
    // zero. A content width of 50 set to 200 gives a scale of 4.
    if (content.width != 0)
        setScaleX(size.width / content.width);
    if (content.height != 0)
        setScaleY(size.height / content.height);
}

float Quad::getScaledWidth() const
{
    return getContentSize().width * getScaleX();
}

float Quad::getScaledHeight() const
{
    return getContentSize().height * getScaleY();
}

Size Quad::getScaledContentSize() const
{
    return {getScaledWidth(), getScaledHeight()};
}

void Quad::draw(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    // A window of zero width, as a new quad has, means that nothing is cut out.
    if (window_.size.width == 0) {
        PlacableSprite::draw(renderer, toWorld);
        return;
    }

    // Maps 0 to the window's size onto -1 to 1, so a point at three quarters of the width becomes
    // 0.5.
    const auto toClipSpace = [](float x, float y) {
        return Vec2(2 * x / Placer::winWidth - 1, 2 * y / Placer::winHeight - 1);
    };
    // A local copy, so the program and uniforms set here do not stay on the sprite.
    engine::Material material = getMaterial();
    material.program = engine::programCache().getProgram("ScissorShader");
    // The origin is the window's top-left corner with y pointing up, so the height is subtracted
    // to reach the bottom-left one. Despite its name, u_size receives the opposite corner, top
    // right, and not an extent.
    material.setUniform("u_origin", toClipSpace(window_.origin.x, window_.origin.y - window_.size.height));
    material.setUniform("u_size", toClipSpace(window_.origin.x + window_.size.width, window_.origin.y));
    renderer.addQuad(material, getQuad(), toWorld, getGlobalZOrder());
}

void Quad::setButtonHighlightColor(Color4 color)
{
    highlightOn_ = true;
    highlightColor = color;
}

void Quad::clearButtonHighlightColor()
{
    highlightOn_ = false;
    highlightColor = {};
}

void Quad::setTouchAllowed(bool allowed, bool)
{
    // Forbidding works on every quad, but allowing only turns touches on for one that blocks them,
    // so a merely decorative quad does not start to catch touches.
    if (!allowed || blocksTouches)
        setIsTouchEnabled(allowed);
}

bool Quad::touchApplies(engine::Touch* touch)
{
    // Asked before the sprite's own test, so a point that passes is refused even on a quad that
    // blocks touches.
    if (touchPasses_ && touchPasses_(touch->getLocation()))
        return false;
    return PlacableSprite::touchApplies(touch);
}

bool Quad::keepsTouch(bool offered) const
{
    return blocksTouches || PlacableSprite::keepsTouch(offered);
}

void Quad::addDelayedRelease()
{
    // The counter is shared by all quads and counts these calls, not living quads, so successive
    // calls hand over different numbers.
    keepUntilNextFrame(this, "QUAD::addDelayedRelease_", instanceCount++);
}

void Quad::touchBegan()
{
    if (!parentLayout)
        return;
    // Comes before the handlers, because one of them may drop the quad while the lines below still
    // use its members.
    addDelayedRelease();
    callActivateTouchHandlers(TouchEventType::Began);
    if (highlightOn_)
        setColor(highlightColor);
    tapStillPossible = true;
}

void Quad::touchEnded()
{
    addDelayedRelease();
    if (isListenerEnabled()) {
        // A tap needs a touchBegan that was not cancelled since. The Tap event goes out without
        // that condition, as long as the listener is enabled.
        if (tapStillPossible)
            callActivateHandlers();
        callActivateTouchHandlers(TouchEventType::Tap);
    }
    endHighlight();
    tapStillPossible = false;
}

void Quad::touchCancelled()
{
    callActivateTouchHandlers(TouchEventType::Cancelled);
    endHighlight();
    tapStillPossible = false;
}

void Quad::endHighlight()
{
    // The highlight has overwritten the stored colours, so the former one is taken from the
    // reference. All four corners get its bottom-left colour.
    if (highlightOn_)
        setColor(originalColors_[engine::kBottomLeft]);
}

} // namespace velloquin
