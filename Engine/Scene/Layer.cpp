/*
 * Takes the window size once, at construction; later window changes are not followed.
 */
#include "Engine/Scene/Layer.h"

#include "Engine/Base/Director.h"

namespace engine {

Layer::Layer()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(kAnchorMiddle);
    Node::setContentSize(director().getWinSize());
}

} // namespace engine
