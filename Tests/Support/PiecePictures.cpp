/*
 * Builds pictures in memory for tests, four bytes to a pixel, row after row. One function paints a
 * fixed pattern that varies with a number; the other lays a decoded part into a canvas of the full
 * size. Both start from zeroed bytes, so what they leave alone is transparent.
 */
#include "Tests/Support/PiecePictures.h"

#include "Avatar/DecodedPieces.h"
#include "Engine/Render/Image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace test {

engine::Ref<engine::Image> makePiecePicture(int shade)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPieceWidth) * kPieceHeight * 4);
    const auto set = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * kPieceWidth + x) * 4];
        // A premultiplied colour cannot exceed its alpha. With shade 10, the pixel at 20, 6 asks
        // for red 150 but has alpha 130, so 130 is stored.
        pixel[0] = std::min(r, a);
        pixel[1] = std::min(g, a);
        pixel[2] = std::min(b, a);
        pixel[3] = a;
    };
    for (int y = 2; y < 20; ++y) {
        for (int x = 3; x < 34; ++x)
            set(x, y, 0, 255, 0, 255);
    }
    // Painted after the green, which it partly replaces.
    for (int y = 5; y < 12; ++y) {
        for (int x = 10; x < 21; ++x)
            set(x, y, x * 7 + shade, y * 11, (x + y) * 5, 128 + (x * y + shade) % 128);
    }
    set(35, 21, 200, 0, 0, 200);
    return engine::make<engine::Image>(kPieceWidth, kPieceHeight, std::move(pixels));
}

engine::Ref<engine::Image> wholePicture(const velloquin::decoded_pieces::Picture& picture)
{
    const engine::Image* part = picture.image.get();
    const engine::Rect& at = picture.imageRect;
    const int width = static_cast<int>(picture.size.width);
    const int height = static_cast<int>(picture.size.height);
    // These checks keep the copy below within both buffers.
    if (!part || part->getWidth() != static_cast<int>(at.size.width) ||
        part->getHeight() != static_cast<int>(at.size.height) || at.minX() < 0 || at.minY() < 0 || at.maxX() > width ||
        at.maxY() > height)
        return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    const auto rowBytes = static_cast<std::size_t>(part->getWidth()) * 4;
    for (int row = 0; row < part->getHeight(); ++row) {
        // For a part at 5, 3 in a picture 37 wide, row 2 starts at (5 * 37 + 5) * 4 = 760.
        const std::size_t to = (static_cast<std::size_t>(at.minY() + row) * width + static_cast<int>(at.minX())) * 4;
        std::memcpy(pixels.data() + to, part->getPixels().data() + row * rowBytes, rowBytes);
    }
    return engine::make<engine::Image>(width, height, std::move(pixels));
}

} // namespace test
