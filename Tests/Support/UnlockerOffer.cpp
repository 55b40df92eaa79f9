/*
 * Builds the offer's data with a buy handler that counts, pushes the popup and waits for it. The
 * handler holds `bought` by reference, so the counter has to outlive the popup.
 */
#include "Tests/Support/UnlockerOffer.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Store/UnlockerPopupScene.h"
#include "Tests/Support/GameDriver.h"

namespace test {

using namespace velloquin;

void openUnlockerOffer(GameDriver& game, int& bought)
{
    auto offer = engine::make<UnlockerPopupSceneData>(
        "UNLOCK", "A new look awaits", "Yours for good", "40", "UNLOCK", [&bought](engine::Node*) { ++bought; },
        TapHandler());
    sceneStack().pushPopup("UnlockerPopupScene", "unlocker", offer);
    game.waitForPopup("UnlockerPopupScene");
}

} // namespace test
