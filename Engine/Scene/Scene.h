// The root of a scene graph, which the director runs.
#pragma once

#include "Engine/Scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    Scene();
};

} // namespace engine
