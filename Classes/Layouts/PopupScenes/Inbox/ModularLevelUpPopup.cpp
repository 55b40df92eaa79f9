/*
 * Plays level-up actions with a footer button that first skips ahead and, once the final panel is
 * flagged, follows its link.
 */
#include "Layouts/PopupScenes/Inbox/ModularLevelUpPopup.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

REGISTER_SCENE(ModularLevelUpPopup);

namespace {

constexpr const char* kFooterButton = "btn_set_1.btn_1";

} // namespace

void ModularLevelUpPopup::activateBtnClose(engine::Node*)
{
    // Buttons go off before the close handler runs, so another tap cannot start a second close.
    enableButtons(false);
    popupData().getCloseHandler()(nullptr);
    sceneStack().popAllPopup(true, false);
}

void ModularLevelUpPopup::createFooter()
{
    ModularPopup::createFooter();
}

void ModularLevelUpPopup::activateFooterBtn(engine::Node* sender)
{
    if (isFinalPanel) {
        ModularPopup::activateFooterBtn(sender);
        return;
    }
    // The skip's actions take over the list, timed from now.
    cancelAllActions();
    parseElementActions(skipActions);
    // Another skip would clear the list and start the skip's actions over.
    if (auto* button = findOptional<PlacableButton>(kFooterButton))
        button->setEnabled(false, false, true);
}

void ModularLevelUpPopup::parseAllActions(const GameJSONValue& element)
{
    ModularPopup::parseAllActions(element);
    // If several elements carry this key, the last one parsed wins.
    if (element.HasMember("skip_actions"))
        skipActions = element["skip_actions"];
}

} // namespace velloquin
