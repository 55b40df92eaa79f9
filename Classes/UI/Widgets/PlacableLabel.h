#pragma once

#include "Engine/Text/Label.h"
#include "UI/TextFit.h"
#include "UI/Widgets/Placable.h"

#include <cstdint>
#include <functional>
#include <string>

namespace velloquin {

class GameJSONValue;

/// The text widget: one engine label, fitted to the box that the layout file gives it.
class PlacableLabel : public Placable {
public:
    using eTextFitType = Fit;
    /// Called with the growth after Fit::GrowHeight and Fit::GrowWidth.
    using FitCallback = std::function<void(float)>;

    static constexpr float m_globalMaxFontSize = 300;
    static constexpr float m_globalMinFontSizePhone = 10;
    static constexpr float m_globalMinFontSizeTablet = 16;

    static PlacableLabel* createWithJSON(engine::Node* parent, const GameJSONValue& element,
                                         const std::string& layoutName);
    /// An autoreleased label in this one's style, with the font size multiplied by `factor`.
    PlacableLabel* clone(const std::string& text, float factor) const;

    /// Starts again from the file's font size. Returns how much the label grew, which is negative when it shrank.
    float setText(const std::string& text, Fit fit = Fit::None, TextFlags flags = {}, FitCallback onFitted = {});
    /// Whole numbers are written in full, others with two decimals.
    template <class Number>
    requires std::is_arithmetic_v<Number>
    float setText(Number number, Fit fit = Fit::None, TextFlags flags = {}, FitCallback onFitted = {})
    {
        using Wide = std::conditional_t<std::is_integral_v<Number>, std::int64_t, double>;
        return setText(numberText(static_cast<Wide>(number)), fit, flags, std::move(onFitted));
    }
    std::string getText() const;
    /// Puts the text in without any fitting.
    void setLabelString(const std::string& text, bool upperCase = false);
    static std::string getSanitizedText(const std::string& text) { return text; }
    /// Renders the text again.
    void updateText();

    void setTextColor(engine::Color4 color);
    void setHorizontalAlignment(engine::TextHAlignment alignment);
    /// The size of `text` on one line in this label's font, before textScale().
    engine::Size getSizeOfText(const std::string& text) const;
    /// How much setText(text, Fit::GrowHeight) would grow this label, as it stands, measured on a label of its own:
    /// this one is left as it is. Negative when the text needs less than the label's height.
    float measureHeightGrowth(const std::string& text) const;

    /// The scale at which the engine label is drawn: `labelScale`, at most 1.
    float textScale() const;

    void postCreate() override;
    void setVisible(bool visible) override;

    /// The smallest size Fit::Shrink may use. Unless set, it is derived from the font size on first use.
    float getminFontSize() const { return minFontSize_; }
    void setminFontSize(float size) { minFontSize_ = size; }
    /// A label of one line shrinks less.
    int getMaxLines() const { return maxLines_; }
    void setMaxLines(int lines) { maxLines_ = lines; }
    int getOriginalFonstSize() const { return originalFontSize_; }
    void setOriginalFonstSize(int size) { originalFontSize_ = size; }
    /// The widget's box and the engine label's position as the last setText found them.
    engine::Size getOriginalSize() const { return originalSize_; }
    void setOriginalSize(engine::Size size) { originalSize_ = size; }
    engine::Vec2 getOriginalPos() const { return originalPos_; }
    void setOriginalPos(engine::Vec2 position) { originalPos_ = position; }
    engine::Vec2 getOriginalLblPos() const { return originalLblPos_; }
    void setOriginalLblPos(engine::Vec2 position) { originalLblPos_ = position; }
    engine::Label* getLbl() const { return lbl_.get(); }
    void setLbl(engine::Label* label) { lbl_ = label; }

    /// The stage's smaller scale factor at creation. Below 1 the text is set at full size and scaled down.
    float labelScale = 1;
    Fit fitType = Fit::None;
    bool keepFlag = false;
    engine::Size creationDimensions;

private:
    static constexpr float kUnsetFontSize = -1;

    static std::string numberText(std::int64_t number);
    static std::string numberText(double number);

    void scaleTextToFitLabel(const std::string& text, bool upperCase);
    float scaleLabelToFitText(const std::string& text, bool upperCase, bool skipLayoutUpdate);
    float growHeight(bool skipLayoutUpdate);
    float growWidth();
    float automaticMinFontSize() const;
    void adopt(engine::Label* label);
    void centerText();

    engine::Ref<engine::Label> lbl_;
    float minFontSize_ = kUnsetFontSize;
    int maxLines_ = 2;
    int originalFontSize_ = 10;
    engine::Size originalSize_;
    engine::Vec2 originalPos_;
    engine::Vec2 originalLblPos_;
    FitCallback fitCallback_;
};

} // namespace velloquin
