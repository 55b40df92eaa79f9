#include "Tests/Support/PiecePictures.h"

#include "Engine/Render/Image.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace test {

engine::Ref<engine::Image> makePiecePicture(int shade)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPieceWidth) * kPieceHeight * 4);
    const auto set = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * kPieceWidth + x) * 4];
        pixel[0] = std::min(r, a);
        pixel[1] = std::min(g, a);
        pixel[2] = std::min(b, a);
        pixel[3] = a;
    };
    for (int y = 2; y < 20; ++y) {
        for (int x = 3; x < 34; ++x)
            set(x, y, 0, 255, 0, 255);
    }
    for (int y = 5; y < 12; ++y) {
        for (int x = 10; x < 21; ++x)
            set(x, y, x * 7 + shade, y * 11, (x + y) * 5, 128 + (x * y + shade) % 128);
    }
    set(35, 21, 200, 0, 0, 200);
    return engine::make<engine::Image>(kPieceWidth, kPieceHeight, std::move(pixels));
}

} // namespace test
