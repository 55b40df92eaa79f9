/*
 * Draws a string through three cached stages: shaped text, a layout for the font size and
 * dimensions, and a mesh for one scale and colour. A change drops the earliest stage that it
 * affects and those after it. Measuring rebuilds no further than the layout; drawing alone builds
 * the mesh.
 */
#include "Engine/Text/Label.h"

#include "Engine/Render/Program.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Text/TextMesh.h"

#include <optional>

namespace engine {

namespace {

/// Larger text is stretched from this size.
constexpr float kMaxPixelSize = 320;
constexpr float kMinPixelSize = 1;
/// While the scale is changing, glyphs are stretched by up to this much before they are rasterised anew.
constexpr float kToleratedStretch = 1.3f;

} // namespace

/// Each stage is made from the one before when it is first needed.
struct Label::Cache {
    /// Shared with the other labels of the same text and font.
    std::shared_ptr<const ShapedText> shaped;
    TextLayout layout;
    bool layoutValid = false;
    std::optional<TextMesh> mesh;
    float lastDrawnScale = 0;
};

Label::Label(std::string text, std::string fontName, float fontSize, Size dimensions, TextHAlignment horizontal,
             TextVAlignment vertical)
    : text_(std::move(text)), fontName_(std::move(fontName)), fontSize_(fontSize), dimensions_(dimensions),
      horizontal_(horizontal), vertical_(vertical), cache_(std::make_unique<Cache>())
{
    setAnchorPoint(kAnchorMiddle);
}

// Defined here because deleting the cache needs its complete type, which the header only declares.
Label::~Label() = default;

void Label::setString(std::string text)
{
    if (text == text_)
        return;
    text_ = std::move(text);
    invalidateShape();
}

void Label::setFontName(std::string name)
{
    if (name == fontName_)
        return;
    fontName_ = std::move(name);
    invalidateShape();
}

// Shaping is in ems, so a new size leaves the shaped text as it is.
void Label::setFontSize(float size)
{
    if (std::exchange(fontSize_, size) != size)
        invalidateLayout();
}

void Label::setDimensions(Size dimensions)
{
    if (std::exchange(dimensions_, dimensions) != dimensions)
        invalidateLayout();
}

void Label::setAlignment(TextHAlignment horizontal, TextVAlignment vertical)
{
    if (horizontal == horizontal_ && vertical == vertical_)
        return;
    horizontal_ = horizontal;
    vertical_ = vertical;
    invalidateLayout();
}

void Label::setTextColor(Color4 color)
{
    if (std::exchange(textColor_, color) != color)
        cache_->mesh.reset();
}

void Label::setInlineTagsEnabled(bool enabled)
{
    if (std::exchange(inlineTags_, enabled) != enabled)
        invalidateShape();
}

void Label::setProgram(Program* program)
{
    // No stage is dropped, since the material is handed to the mesh at each draw.
    material_.program = program;
}

void Label::updateContent()
{
    invalidateShape();
}

void Label::updateColor()
{
    cache_->mesh.reset();
}

void Label::invalidateShape()
{
    cache_->shaped.reset();
    invalidateLayout();
}

void Label::invalidateLayout()
{
    cache_->layoutValid = false;
    cache_->mesh.reset();
    // The content size may change with the layout, and the offset of the anchor with it.
    invalidateTransform();
}

// Can fill the cache although it is const, because constness does not reach through the pointer.
const Label::Cache& Label::laidOut() const
{
    if (!cache_->shaped)
        cache_->shaped = ShapedText::shared(text_, fontName_, inlineTags_);
    if (!std::exchange(cache_->layoutValid, true))
        cache_->layout.arrange(*cache_->shaped, {std::max(fontSize_, 0.f), dimensions_, horizontal_, vertical_});
    return *cache_;
}

Size Label::getContentSize() const
{
    return dimensions_.hasArea() ? dimensions_ : laidOut().layout.boxSize();
}

Size Label::getTextSize() const
{
    return laidOut().layout.textSize();
}

int Label::getLineCount() const
{
    return static_cast<int>(laidOut().layout.lines().size());
}

float Label::getLineHeight() const
{
    return laidOut().layout.lineHeight();
}

bool Label::hasBrokenWord() const
{
    return laidOut().layout.hasBrokenWord();
}

Vec2 Label::getCaretPosition(std::size_t byteOffset) const
{
    return laidOut().layout.caretPosition(byteOffset);
}

void Label::draw(Renderer& renderer, const Transform& nodeToWorld)
{
    if (text_.empty())
        return;
    const TextLayout& layout = laidOut().layout;
    const float worldScale =
        std::max(Vec2(nodeToWorld.a, nodeToWorld.b).length(), Vec2(nodeToWorld.c, nodeToWorld.d).length());
    // For font size 100 the cap is 3.2: at a world scale of 5 the glyphs are made for 320 pixels
    // and stretched to 500.
    const float scale = std::min(worldScale, kMaxPixelSize / fontSize_);
    const bool scaleIsChanging = std::exchange(cache_->lastDrawnScale, scale) != scale;

    const Size box = layout.boxSize();
    // Covers text that is taller than its box, plus one font size for ink outside the lines. Text
    // 100 high in a box of 40 at size 20 gives 60 + 20 = 80 on each side.
    const float overflow = std::max(layout.textSize().height - box.height, 0.f) + fontSize_;
    const Rect reach{-overflow, -overflow, box.width + 2 * overflow, box.height + 2 * overflow};
    const bool largeEnough = fontSize_ > 0 && scale * fontSize_ >= kMinPixelSize;
    // Tested before the mesh is built, so a label that is out of sight rasterises nothing. Past
    // this point the scale is above 0, which the divisions below rely on.
    if (!renderer.isRasterising() || !largeEnough || getDisplayedOpacity() == 0 ||
        !renderer.isOnTarget(reach, nodeToWorld))
        return;

    auto& mesh = cache_->mesh;
    // With a mesh made at 1, a first draw at 1.2 only stretches it, as 1.2 is within 1.3. A second
    // draw at 1.2 counts as settled, tolerates no stretch and builds a sharp mesh.
    const float stretch = mesh ? std::max(scale / mesh->scale(), mesh->scale() / scale) : 0;
    if (!mesh || stretch > (scaleIsChanging ? kToleratedStretch : 1))
        mesh.emplace(layout, scale, textColor_, Color4(getDisplayedColor(), getDisplayedOpacity()));
    mesh->draw(renderer, material_, nodeToWorld, getGlobalZOrder());
}

} // namespace engine
