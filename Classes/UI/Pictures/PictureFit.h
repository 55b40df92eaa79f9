#pragma once

#include "Engine/Math/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velloquin {

/// The choices that decide how a downloaded picture is laid into its box. A DynamicButton's owner sets them directly.
struct PictureOptions {
    enum DisplayFlag : std::uint32_t {
        kShowWhenReady = 0x01,
        kVisibleWhileEmpty = 0x04,
        kHiddenWhileEmpty = 0x08,
        kStretchWidth = 0x10,
        kStretchHeight = 0x20,
    };
    enum class TargetFit { Width = 0, Height = 1, Cover = 2, Inside = 3 };

    std::uint32_t displayFlags = 0;
    /// The box.
    engine::Size oldSize;
    /// A box in place of that one, used when it has an area.
    engine::Size targetSize;
    TargetFit targetFitMode = TargetFit::Width;

    /// A rendered look: its file begins with its place on the avatar's canvas.
    bool isAvatarImage = false;
    /// Laid out like the avatar that it stands for or behind, and clipped to the box.
    bool isAvatarPreview = false;
    /// A preview stays where it was placed, and is not clipped.
    bool keepPreviewOffset = false;
    bool noAvatarPadding = false;
    /// Covers the box, showing only the middle of the texture.
    bool cropToFill = false;
    /// Covers the box from its top left, clipping the rest.
    bool fillAndClip = false;
    /// A small picture is not stretched wider than it is.
    bool capWidthScale = false;
};

/// Where a rendered look lies on the canvas, and the canvas's size.
struct AvatarPictureHeader {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// What the fit depends on besides the options.
struct PictureFacts {
    engine::Size texture;
    engine::Vec2 position;
    AvatarPictureHeader avatarHeader;
    bool modernAvatar = false;
    std::string garmentScreenSuffix = "_hd.png";
    /// The scale of the avatar's scenery, for a picture that lies in an avatar's layout.
    std::optional<float> sceneryScale;
};

struct PictureFit {
    engine::Vec2 scale{1, 1};
    engine::Vec2 position;
    /// Nothing for the whole texture.
    std::optional<engine::Rect> textureRect;
    bool clipToOldSize = false;
};

PictureFit fitPicture(const PictureOptions& options, const PictureFacts& facts);

} // namespace velloquin
