/*
 * Tells the player that the quiz is complete and offers a single OK button that leads to the About
 * tab of their clan. The button is written into the scene data before the base popup enters, and
 * the message is set afterwards.
 */
#include "Layouts/PopupScenes/Clans/ClanCreateQuizCompletePopup.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Platform/LocalizationManager.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(ClanCreateQuizCompletePopup);

void ClanCreateQuizCompletePopup::onEnter()
{
    parseIfEmpty();
    if (auto* data = sceneDataAs<GenericPopupSceneData>()) {
        data->setShowCloseButton(false);
        data->setupButtonByIndex(1, StringUtil::getUpperString(localized("ok"), StringUtil::getLocale()),
                                 {this, &ClanCreateQuizCompletePopup::tapHandler});
    }
    GenericPopup::onEnter();
    showMessage("clan_create_quiz_complete_body");
}

void ClanCreateQuizCompletePopup::tapHandler(engine::Node*)
{
    // The clan id is read from the cached user at the tap, not stored on entry.
    goToClanPopup(readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId), kClanAboutTab, false);
}

} // namespace velloquin
