#pragma once

#include "Engine/Base/Ref.h"

namespace engine {
class Image;
}

namespace velloquin::decoded_pieces {
struct Picture;
}

namespace test {

constexpr int kPieceWidth = 37;
constexpr int kPieceHeight = 23;

/// A piece as the avatar's are, `kPieceWidth` by `kPieceHeight`: transparent around key green, a garment of many
/// colours and partial alpha on it, runs of one colour that wrap from row to row, and one pixel apart from the rest.
/// Premultiplied, as pictures are held. `shade` tells one picture from another.
engine::Ref<engine::Image> makePiecePicture(int shade);

/// The whole of a decoded picture, its image placed where it lies and the rest transparent. Null without an image,
/// or when the image is not of its rectangle's size or does not lie within the picture.
engine::Ref<engine::Image> wholePicture(const velloquin::decoded_pieces::Picture& picture);

} // namespace test
