/*
 * Stores a counted reference to the node in a pre-update function, which drops it when called; the
 * lambda is mutable because reset changes its capture.
 */
#include "UI/DelayedRelease.h"

#include "Engine/Scene/Node.h"
#include "Platform/UpdateHelper.h"

#include <string>

namespace velloquin {

void keepUntilNextFrame(engine::Node* node, std::string_view prefix, int number)
{
    UpdateHelper::addPreUpdateFunc(std::string(prefix) + std::to_string(number),
                                   [held = engine::Ref<engine::Node>(node)]() mutable { held.reset(); });
}

} // namespace velloquin
