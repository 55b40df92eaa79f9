// The pictures of garment pieces, decoded and measured once and kept beside their files.
#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Geometry.h"

#include <string>

namespace engine {
class Image;
}

namespace velloquin::decoded_pieces {

/// A piece's picture is as large as the whole figure and mostly transparent or key green, and the avatar decodes it
/// anew for every build that paints it: inflating, unfiltering and premultiplying every pixel was a third of a build.
/// Its copy holds the premultiplied pixels of its content rectangle, runs of one colour told once, and both
/// rectangles, so a build reads it in a fraction of that time. Read from the copy, only the content rectangle's
/// pixels are made, and the texture is written transparent around them: zeroing a whole figure's worth of pixels for
/// every piece of every build was a sixteenth of the build, more than the rest of the game's own work in it.
struct Picture {
    /// Premultiplied: the pixels of `imageRect`. Null when the file is missing or damaged.
    engine::Ref<engine::Image> image;
    /// The whole picture's size.
    engine::Size size;
    /// Where `image` lies in the picture, in pixels from the top left: all of it when it was decoded from its file,
    /// the content rectangle when it was read from its copy. Every pixel outside it is transparent.
    engine::Rect imageRect;
    /// Outside this every pixel is transparent.
    engine::Rect content;
    /// Outside this every pixel is transparent or of the key colour.
    engine::Rect withoutKey;
};

/// The picture of a downloaded piece at `path`. Read from its copy when the copy was made from the file as it is now
/// (its size, node and time of change) and for the same version; otherwise decoded from the file, measured, and the
/// copy written for the next build. A copy that fails its checks is decoded again, and replaced.
Picture load(const std::string& path, int version, engine::Color4 key);

/// Where the copy of the picture at `path` lies.
std::string copyPath(const std::string& path);

/// Removes the copy of the picture at `path`, as its file goes.
void removeCopy(const std::string& path);

} // namespace velloquin::decoded_pieces
