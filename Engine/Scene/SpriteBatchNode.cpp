/*
 * Holds the given texture for as long as the node lives.
 */
#include "Engine/Scene/SpriteBatchNode.h"

#include "Engine/Render/Texture.h"

namespace engine {

SpriteBatchNode::SpriteBatchNode(Texture* texture) : texture_(texture) {}

} // namespace engine
