// A layer filled with one colour.
#pragma once

#include "Engine/Scene/Layer.h"

namespace engine {

class ColorLayer : public Layer {
public:
    explicit ColorLayer(Color4 color);
    ColorLayer(Color4 color, Size size);

    void draw(Renderer& renderer, const Transform& nodeToWorld) override;
};

} // namespace engine
