/*
 * Fills a data object with a title, a body and a button label before pushing it with the popup's
 * name, so the popup opens with its texts.
 */
#include "Tests/Benchmarks/TextPopup.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Framework/GenericSimpleTextPopupSceneData.h"

using namespace velloquin;

void pushTextPopup()
{
    auto data = engine::make<GenericSimpleTextPopupSceneData>();
    data->setText("HOW VOTING WORKS");
    data->setBody("Two looks, one question: which wears the theme better? Tap your favourite.");
    data->setBtn1Text("Got it");
    sceneStack().pushPopup("GenericSimpleTextPopup", "generic", data);
}
