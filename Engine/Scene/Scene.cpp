/*
 * Makes a scene as large as the window, with its anchor point ignored in positioning.
 */
#include "Engine/Scene/Scene.h"

#include "Engine/Base/Director.h"

namespace engine {

Scene::Scene()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(kAnchorMiddle);
    Node::setContentSize(director().getWinSize());
}

} // namespace engine
