// A node that groups others and starts out the size of the screen.
#pragma once

#include "Engine/Scene/Node.h"

namespace engine {

/// Its position places its bottom left corner; its anchor, the middle at first, matters only to scale and rotation.
class Layer : public Node {
public:
    Layer();
};

} // namespace engine
