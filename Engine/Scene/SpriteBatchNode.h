// A parent for sprites that share a texture.
#pragma once

#include "Engine/Scene/Node.h"

namespace engine {

/// The renderer batches equal materials by itself, so this only keeps the texture alive and names it.
class SpriteBatchNode : public Node {
public:
    explicit SpriteBatchNode(Texture* texture);

    Texture* getTexture() const { return texture_; }

private:
    Ref<Texture> texture_;
};

} // namespace engine
