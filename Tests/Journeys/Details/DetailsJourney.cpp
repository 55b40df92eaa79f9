/*
 * Shared steps that bring the detail tests onto a garment's or a look's page by pushing popups
 * directly, and that read the state of buttons and cash.
 */
#include "Tests/Journeys/Details/DetailsJourney.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Profiles/ProfileModuleLayout.h"
#include "UI/Widgets/PlacableButton.h"

namespace test {

using namespace velloquin;

TestServer::Product DetailsJourney::dressForSale() const
{
    return server.product(R"({"type": "Dresses", "owned": false, "currency": "cash", "prize": "none",
                              "in_looks": true, "season": "2026 Fall"})");
}

engine::Ref<ModalItemPopupData> DetailsJourney::garmentData(std::int32_t id)
{
    auto data = engine::make<ModalItemPopupData>();
    data->setId(id);
    return data;
}

void DetailsJourney::openGarment(engine::Ref<ModalItemPopupData> data)
{
    sceneStack().pushPopup(kGarmentPage, "modal_item", data, kReplacePrevious);
    // The footer button becomes enabled only when the mannequin is dressed, so it serves as the
    // sign that the page is ready. A garment that never gets dressed would make this wait time
    // out.
    game.waitUntil([this] { return isEnabled("footer.btn_action_1"); }, "the dressed mannequin");
    game.waitForPopup(kGarmentPage);
}

std::int64_t DetailsJourney::openLook()
{
    openGarment(dressForSale().id);
    // The id is read from the card before the tap, while the garment's page is still in front.
    const std::int64_t id = game.find<ProfileModuleLayout>("ProfileModuleLayout")->getObjectDataId();
    game.tap("ProfileModuleLayout.btn");
    game.waitForPopup(kLookPage);
    return id;
}

// A button that cannot be found counts as not enabled, so a false result alone does not prove that
// it is on screen.
bool DetailsJourney::isEnabled(const std::string& button) const
{
    const auto* widget = game.find<PlacableButton>(button);
    return widget && widget->isEnabled() && widget->getIsTouchEnabled();
}

// Read from the cached model of the player, not from the text in the HUD.
std::int32_t DetailsJourney::cash()
{
    return readField(HudTopLayout::getCachedUserID(), &UserDataObject::cash);
}

} // namespace test
