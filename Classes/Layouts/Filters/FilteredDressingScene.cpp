/*
 * Gives the filter widgets the current dressing scene and its layout side.
 */
#include "Layouts/Filters/FilteredDressingScene.h"

#include "Layouts/Framework/PushedSceneManager.h"

namespace velloquin {

FilteredDressingScene* FilteredDressingScene::current()
{
    return sceneStack().currentSceneAs<FilteredDressingScene>();
}

PlacableLayout& FilteredDressingScene::asLayout()
{
    // A cast to a reference cannot yield null: a scene that is no PlacableLayout throws
    // std::bad_cast.
    return dynamic_cast<PlacableLayout&>(*this);
}

} // namespace velloquin
