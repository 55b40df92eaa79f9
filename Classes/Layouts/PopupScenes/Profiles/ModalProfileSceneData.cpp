/*
 * Picks the profile popup's scene name by whether the session uses the bottom bar; the layout name
 * is fixed.
 */
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"

#include "Layouts/Framework/FrameworkHost.h"

namespace velloquin {

std::string getModalProfilePopupName()
{
    return FrameworkSessionHost::current().usesBottomBar() ? "ProfilePopup" : "ModalProfilePopup";
}

std::string getModalProfilePopupLayoutName()
{
    return "modal";
}

} // namespace velloquin
