/*
 * Finds the dressing scene by casting the current scene to the host interface.
 */
#include "Layouts/Shop/GarmentTileHost.h"

#include "Layouts/Framework/PushedSceneManager.h"

namespace velloquin {

GarmentTileHost* GarmentTileHost::current()
{
    return sceneStack().currentSceneAs<GarmentTileHost>();
}

} // namespace velloquin
