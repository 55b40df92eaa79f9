/*
 * Parses any bytes as a skeleton and, only when that succeeds and "size5" can be set, textures and
 * draws it.
 */
#include "Avatar/Mesh/Skeleton.h"
#include "Engine/Render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto skeleton = velloquin::Skeleton::parse(std::string(data, data + size), 0.188f);
    if (skeleton && skeleton->setAnimation("size5")) {
        skeleton->setTexture(engine::make<engine::Texture>(4, 4));
        skeleton->drawOverride();
    }
    return 0;
}
