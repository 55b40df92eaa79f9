#pragma once

#include "Engine/Actions/TweenDelegate.h"
#include "UI/Widgets/PlacableSprite.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace velloquin {

class GameJSONValue;

/// A coloured rectangle: a background, a divider, a button's face or a shield against touches.
class Quad : public PlacableSprite, public engine::TweenDelegate {
public:
    /// Bottom-left, bottom-right, top-left, top-right.
    using Colors = std::array<engine::Color4, 4>;

    static constexpr engine::Color4 TIPBLUE{100, 100, 230, 255};
    static constexpr engine::Color4 GREY{230, 230, 230, 255};
    static inline int instanceCount = 0;

    Quad();

    static Quad* createWithJSON(engine::Node* parent, const GameJSONValue& element, const std::string& layoutName);
    /// An autoreleased quad that hangs from its top-left corner.
    static Quad* createHorizontalSpacer(float width, float height, engine::Color4 color);
    /// 0xRRGGBB and an alpha of 0 to 1, premultiplied.
    static engine::Color4 colorFromFlashInt(int rgb, float alpha);

    /// Draws and stores the colours; resetColors() returns to the stored ones.
    void setColors(const Colors& colors);
    void setColors(const std::array<engine::ColorF, 4>& colors);
    void setColor(engine::Color4 color);
    using PlacableSprite::setColor;
    /// The colours being drawn.
    Colors getColors() const;
    void resetColors();
    /// The reference colours, from which a change of opacity and the end of a highlight start.
    void setOriginalColors(const Colors& colors) { originalColors_ = colors; }
    void setOriginalColor(engine::Color4 color) { originalColors_.fill(color); }
    const Colors& getOriginalColors() const { return originalColors_; }
    /// Gives all four corners the stored bottom-left colour, at the node's opacity.
    void fixColors();
    /// Mixes the drawn colours towards grey by `factor`, until resetColors().
    void setGrey(float factor, std::uint8_t alpha);
    void setRadialGradient(float radius, engine::Vec2 center, engine::Color3 color);

    /// Never above `opacityCap`.
    void setOpacity(std::uint8_t opacity) override;
    /// Understands "anim_fade" and "color_rgb".
    void updateTweenAction(float value, const std::string& key) override;

    /// The colour shown while a finger is on the quad.
    void setButtonHighlightColor(engine::Color4 color);
    void clearButtonHighlightColor();
    /// A quad takes no touches until it is enabled.
    void setEnabled(bool enabled) override { setListenerEnabled(enabled); }
    void setTouchAllowed(bool allowed, bool refreshLook) override;
    /// Keeps the quad alive until the start of the next frame.
    void addDelayedRelease();

    /// Scales the quad to that size.
    void setSize(engine::Size size);
    float getScaledWidth() const;
    float getScaledHeight() const;
    engine::Size getScaledContentSize() const;

    /// Cuts a transparent window, given in window points by its top-left corner, out of the quad.
    virtual void setScissorRect(const engine::Rect& window) { window_ = window; }
    virtual engine::Rect getScissorRect() const { return window_; }

    void draw(engine::Renderer& renderer, const engine::Transform& toWorld) override;

    /// Leaves the touches at the window points that `passes` names to what lies below, as if the quad were not there.
    void setTouchPassesAt(std::function<bool(engine::Vec2)> passes) { touchPasses_ = std::move(passes); }
    bool touchApplies(engine::Touch* touch) override;

    /// Takes the touches that land on it even without handlers, shielding what lies below.
    bool blocksTouches = false;
    float opacityCap = 255;

protected:
    bool keepsTouch(bool offered) const override;
    /// Places the quad, names it and makes its drawn rectangle fill it.
    void placeFromJSON(engine::Node* parent, const GameJSONValue& element);
    static Colors cornerColors(const GameJSONValue& element, float alpha);

private:
    void drawToTex();
    void touchBegan();
    void touchEnded();
    void touchCancelled();
    void endHighlight();

    Colors storedColors_{};
    Colors originalColors_{};
    bool highlightOn_ = false;
    engine::Color4 highlightColor{};
    engine::Rect window_;
    std::function<bool(engine::Vec2)> touchPasses_;
};

} // namespace velloquin
