/*
 * Works out how a picture is laid into its box, from its options and facts alone, and touches no
 * node. fitPicture picks one route: a target size that has an area comes first, then the preview
 * layouts, then fitBox, which chooses between cutting, stretching and shrinking. The box and
 * target routes get one scale per axis from factors, and larger or smaller reduces the pair to a
 * uniform scale. The size of a cut is counted in texture units, so box lengths are divided by the
 * scale.
 */
#include "UI/Pictures/PictureFit.h"

#include "UI/Layout/Placer.h"

#include <algorithm>
#include <cmath>

namespace velloquin {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

Vec2 uniform(float scale)
{
    return {scale, scale};
}

/// Per axis, what takes `content` to the size of `box`.
Vec2 factors(Size box, Size content)
{
    // The floor of 1 keeps an empty picture, or one smaller than its padding, from dividing by
    // zero or turning the scale negative.
    return {box.width / std::max(content.width, 1.f), box.height / std::max(content.height, 1.f)};
}

// The scale that covers the box: a 200x100 box and 100x100 content give (2, 1), and at 2 the
// height overhangs.
float larger(Vec2 pair)
{
    return std::max(pair.x, pair.y);
}

float smaller(Vec2 pair)
{
    return std::min(pair.x, pair.y);
}

/// A rendered look has empty space around the figure, which need not fit the box.
Size withoutAvatarPadding(Size size, const PictureOptions& options, const PictureFacts& facts)
{
    constexpr int kTallestModernCanvas = 2099;
    if (options.noAvatarPadding)
        return size;
    // The canvas height comes from the header because `size` may be the texture's. A modern avatar
    // on a canvas above 2099 gets the same padding as an old one.
    const bool modern = facts.modernAvatar && facts.avatarHeader.height <= kTallestModernCanvas;
    const Size padding = modern ? Size(150, 328) : Size(160, 480);
    return {size.width - padding.width, size.height - padding.height};
}

/// Cuts from the middle of the picture what fills the box at `scale`; the height of the cut is whole.
PictureFit cropToMiddle(const PictureOptions& options, const PictureFacts& facts, float scale)
{
    // An empty box would make the divisions below run by zero. The braces give a default Vec2, not
    // the member's own {1, 1}.
    if (scale <= 0)
        return {{}, facts.position};
    const Size shown{options.oldSize.width / scale, std::trunc(options.oldSize.height / scale)};
    return {
        uniform(scale), facts.position,
        Rect(Vec2((facts.texture.width - shown.width) * 0.5f, (facts.texture.height - shown.height) * 0.5f), shown)};
}

/// Scales the picture to fill the box and cuts off what overhangs on one axis: the ends of a tall picture, or the
/// sides of a wide one, whose cut keeps the picture's full height.
PictureFit cropToFill(const PictureOptions& options, const PictureFacts& facts)
{
    const Size box = options.oldSize;
    const Vec2 both = factors(box, facts.texture);
    // The width needs the larger scale, so the height overhangs: a 200x100 box on a 100x100
    // texture gives (2, 1) and a cut 50 high that starts at 25.
    if (both.x > both.y) {
        const float height = std::trunc(box.height / both.x);
        return {uniform(both.x), facts.position,
                Rect(0, (facts.texture.height - height) * 0.5f, box.width / both.x, height)};
    }
    // both.y is the larger factor here, so zero means that the box has neither width nor height.
    if (both.y <= 0)
        return {{}, facts.position};
    const Size shown{box.width / both.y, box.height / both.y};
    return {uniform(both.y), facts.position, Rect(Vec2((facts.texture.width - shown.width) * 0.5f, 0), shown)};
}

PictureFit fitScenery(const PictureOptions& options, const PictureFacts& facts)
{
    const float scale = facts.sceneryScale.value_or(1);
    // The box only centres the picture. A 400x600 texture at 0.5 in a 100x100 box overhangs by
    // (50, 100) and is placed at (-50, 200).
    const Vec2 overhang = (facts.texture * scale).center() - options.oldSize.center();
    return {uniform(scale), {-overhang.x, options.oldSize.height + overhang.y}};
}

float limitPreviewScale(float scale, const std::string& suffix)
{
    // Within four float steps of 1 counts as 1. This matters for the suffixes whose ceiling is 1
    // or more; the others are held to 0.99 anyway.
    if (Placer::AlmostEqual2sComplement(scale, 1, 4))
        scale = 0.99f;
    scale = std::min(scale, suffix == "_hd_1_2.png" ? 1.f : suffix == "_hd_1_8.png" ? 1.096f : 0.99f);
    // Applied after the ceiling, so such a picture can reach 0.99 * 1.08 = 1.0692.
    return suffix == "_phone.png" ? scale * 1.08f : scale;
}

PictureFit fitAvatarPreview(const PictureOptions& options, const PictureFacts& facts)
{
    const AvatarPictureHeader& header = facts.avatarHeader;
    const Size canvas{header.width, header.height};
    const Size box = options.oldSize;
    const float scale = limitPreviewScale(larger(factors(box, withoutAvatarPadding(canvas, options, facts))),
                                          facts.garmentScreenSuffix);

    const Vec2 overhang = (canvas * scale).center() - box.center();
    // The header's y counts down from the top of the canvas. With no padding, a 400x200 canvas in
    // a 100x100 box scales by 0.5 and overhangs by (50, 0), so a header at (40, 60) gives (-30,
    // 70).
    Vec2 position{header.x * scale - overhang.x, std::trunc(box.height - header.y * scale) + overhang.y};
    // The vertical offset is taken from the top of the box and scaled, so a y equal to the box
    // height adds nothing; x is added unscaled.
    if (options.keepPreviewOffset)
        position += {facts.position.x, (facts.position.y - box.height) * scale};
    return {uniform(scale), position};
}

PictureFit fitTarget(const PictureOptions& options, const PictureFacts& facts)
{
    using enum PictureOptions::TargetFit;
    const Size target = options.targetSize;
    const Vec2 both = factors(target, facts.texture);
    const auto mode = options.targetFitMode;
    // For factors (0.5, 0.8), Width and Inside give 0.5, Height and Cover 0.8.
    const float scale = mode == Width    ? both.x
                        : mode == Height ? both.y
                        : mode == Inside ? smaller(both)
                                         : larger(both);

    const Vec2 margin = target.center() - (facts.texture * scale).center();
    if (options.isAvatarPreview)
        return {uniform(scale), facts.position,
                Rect(margin.x, 2 * std::abs(margin.y), target.width / scale, std::trunc(target.height / scale))};
    return {uniform(scale), facts.position + Vec2(margin.x, -margin.y)};
}

PictureFit fitBox(const PictureOptions& options, const PictureFacts& facts)
{
    const Size box = options.oldSize;
    const Vec2 both = factors(box, facts.texture);
    const bool isLargeEnough = facts.texture.width >= box.width && facts.texture.height >= box.height;

    if (options.cropToFill)
        return cropToFill(options, facts);
    // The scale ignores the padding, so the figure fills the box. A modern 350x800 texture in a
    // 100x100 box counts as 200x472, scales by 0.5 and is cut to 200x200 from (75, 300).
    if (options.isAvatarImage && (options.fillAndClip || !isLargeEnough))
        return cropToMiddle(options, facts, larger(factors(box, withoutAvatarPadding(facts.texture, options, facts))));
    // One short side is enough, and the proportions are not kept: 100x300 in a 200x100 box is
    // widened by 2 and flattened to a third.
    if (!isLargeEnough)
        return {{options.capWidthScale ? std::min(both.x, 1.f) : both.x, both.y}, facts.position};
    if (options.fillAndClip)
        return {uniform(larger(both)), facts.position, std::nullopt, true};

    const bool stretchWidth = options.displayFlags & PictureOptions::kStretchWidth;
    const bool stretchHeight = options.displayFlags & PictureOptions::kStretchHeight;
    // The picture is at least as large as the box here, so a flag shrinks its axis; an axis
    // without one keeps its size and may overhang.
    if (stretchWidth || stretchHeight)
        return {{stretchWidth ? both.x : 1, stretchHeight ? both.y : 1}, facts.position};
    return {uniform(smaller(both)), facts.position};
}

} // namespace

PictureFit fitPicture(const PictureOptions& options, const PictureFacts& facts)
{
    if (options.targetSize.hasArea())
        return fitTarget(options, facts);
    if (options.isAvatarPreview)
        return options.isAvatarImage ? fitAvatarPreview(options, facts) : fitScenery(options, facts);
    return fitBox(options, facts);
}

} // namespace velloquin
