/*
 * Runs one table of options and texture sizes through the fitting function and compares the scale,
 * position, visible part of the texture and clip flag that come back. No texture is loaded, since
 * the function works from sizes alone.
 */
#include "UI/Pictures/PictureFit.h"

#include "Tests/Support/EnginePrinters.h"

#include <gtest/gtest.h>

namespace velloquin {
namespace {

TEST(PictureFit, EachOptionLaysThePictureIntoItsBox)
{
    using engine::Rect;
    constexpr engine::Size kBox{100, 100};
    // A 200 x 100 picture is halved to 100 x 50, while one of 50 x 200 is stretched by 2 across
    // and 0.5 down. In a target, 100 x 50 leaves 50 of height over, and half of that takes y from
    // 20 to -5.
    const struct {
        const char* name;
        PictureOptions options;
        engine::Size texture;
        // Compared exactly, so the row for the full height repeats the division in floats instead
        // of writing 175. It shows the middle 175 of 500, from 162.5 on.
        PictureFit expected;
    } cases[] = {
        {"inside", {.oldSize = kBox}, {200, 100}, {{0.5, 0.5}, {10, 20}}},
        {"small ones stretch", {.oldSize = kBox}, {50, 200}, {{2, 0.5}, {10, 20}}},
        {"capped stretch", {.oldSize = kBox, .capWidthScale = true}, {50, 200}, {{1, 0.5}, {10, 20}}},
        {"one axis",
         {.displayFlags = PictureOptions::kStretchWidth, .oldSize = kBox},
         {200, 400},
         {{0.5, 1}, {10, 20}}},
        {"crop the sides",
         {.oldSize = kBox, .cropToFill = true},
         {200, 100},
         {{1, 1}, {10, 20}, Rect(50, 0, 100, 100)}},
        {"crop the ends",
         {.oldSize = kBox, .cropToFill = true},
         {200, 400},
         {{0.5, 0.5}, {10, 20}, Rect(0, 100, 200, 200)}},
        {"crop the sides to the full height",
         {.oldSize = kBox, .cropToFill = true},
         {500, 175},
         {{100 / 175.f, 100 / 175.f},
          {10, 20},
          Rect((500 - 100 / (100 / 175.f)) * 0.5f, 0, 100 / (100 / 175.f), 100 / (100 / 175.f))}},
        {"fill and clip", {.oldSize = kBox, .fillAndClip = true}, {200, 400}, {{0.5, 0.5}, {10, 20}, {}, true}},
        {"centred in a target",
         {.targetSize = kBox, .targetFitMode = PictureOptions::TargetFit::Inside},
         {200, 100},
         {{0.5, 0.5}, {10, -5}}},
        {"a look without its padding",
         {.oldSize = kBox, .isAvatarImage = true, .fillAndClip = true},
         {360, 880},
         {{0.5, 0.5}, {10, 20}, Rect(80, 340, 200, 200)}},
        {"scenery", {.oldSize = kBox, .isAvatarPreview = true}, {200, 100}, {{1, 1}, {-50, 100}}},
    };
    for (const auto& [name, options, texture, expected] : cases) {
        SCOPED_TRACE(name);
        const PictureFit fit = fitPicture(options, {.texture = texture, .position = {10, 20}});
        EXPECT_EQ(fit.scale, expected.scale);
        EXPECT_EQ(fit.position, expected.position);
        EXPECT_EQ(fit.textureRect, expected.textureRect);
        EXPECT_EQ(fit.clipToOldSize, expected.clipToOldSize);
    }
}

} // namespace
} // namespace velloquin
