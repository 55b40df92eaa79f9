// Any bytes as a picture file.
#include "Engine/Render/Image.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto image = engine::Image::decode({reinterpret_cast<const char*>(data), size});
    if (image && !engine::Image::isSupportedSize(image->getWidth(), image->getHeight()))
        std::abort();
    return 0;
}
