/*
 * Fills the generic popup with one localized message, parsing the layout first if that is still
 * undone.
 */
#include "Layouts/PopupScenes/Clans/ClanCreateQuizInfoPopup.h"

#include "Layouts/Framework/ClassRegistry.h"

namespace velloquin {

REGISTER_SCENE(ClanCreateQuizInfoPopup);

void ClanCreateQuizInfoPopup::onEnter()
{
    parseIfEmpty();
    GenericPopup::onEnter();
    showMessage("clan_create_quiz_info_body");
}

} // namespace velloquin
