/*
 * Tests by dynamic cast whether the current scene is also a dressing scene.
 */
#include "Avatar/DressingRoom.h"

#include "Avatar/AvatarHost.h"
#include "Engine/Scene/Node.h"

namespace velloquin {

DressingRoom* DressingRoom::current()
{
    return dynamic_cast<DressingRoom*>(AvatarHost::current().getCurrentScene());
}

} // namespace velloquin
