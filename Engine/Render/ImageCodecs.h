// The picture file formats. Decoding answers null for damaged or oversized input, encoding an empty text on failure.
#pragma once

#include "Engine/Render/Image.h"

namespace engine::codecs {

bool isPng(std::string_view bytes);
Ref<Image> decodePng(std::string_view bytes);
std::string encodePng(const Image& image);

bool isJpeg(std::string_view bytes);
Ref<Image> decodeJpeg(std::string_view bytes);
std::string encodeJpeg(const Image& image, int quality);

} // namespace engine::codecs
