/*
 * Brings the player into the scene by the route her interface version offers, and finds garments
 * by id among the list's rows. openRoom comes first: the tap helpers work on the current room,
 * while owned asks the server and can be used before the launch.
 */
#include "Tests/Journeys/Dressing/CreateLookFixture.h"

#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Layouts/Shop/GarmentIconLayout.h"

#include <algorithm>

namespace test {

using namespace velloquin;

void CreateLookFixture::openRoom(const std::string& account, const desktop::DeviceProfile& device)
{
    GameDriver::Launch launch;
    launch.device.profile = device;
    launch.account = account;
    game.launch(launch);
    if (HudTopLayout::getUserUIVersion() == HudTopLayout::kClassicVersion) {
        // The two routes end in scenes of different names, so each branch waits for its own.
        DeepLinkManager::singleton()->pushDeepLink({{"Scene", "CreateLook"}, {"LayoutName", "style"}});
        game.waitForScene("CreateLook");
    } else {
        game.tap("nav_5.btn");
        game.waitForPopup("MenuFlyout");
        game.tapText("Create a look");
        game.waitForScene("CreateLookUltra");
    }
}

void CreateLookFixture::openTab(StyleTab tab)
{
    game.advance(0.5); // The bar takes one tap in that time.
    game.tap("style_tabs_4.btn_" + std::to_string(static_cast<int>(tab)));
    game.settle();
}

std::vector<std::int32_t> CreateLookFixture::worn()
{
    std::vector<std::int32_t> ids;
    for (const auto& garment : avatar().getGarmentsNoDefaults())
        ids.push_back(garment->id);
    return ids;
}

CreateLookFixture::Product CreateLookFixture::owned(const std::string& type) const
{
    // For "Shoes" the query reads {"owned": true, "type": "Shoes"}.
    return server.product(R"({"owned": true, "type": ")" + type + "\"}");
}

void CreateLookFixture::scrollToGarment(std::int32_t garmentId)
{
    for (const auto& [row, ids] : room().list.rowGarmentIds) {
        // The first row that holds the id wins; a garment in no row throws.
        if (std::ranges::count(ids, garmentId) > 0) {
            game.scrollTo("content.[#" + std::to_string(row) + "]");
            return game.settle();
        }
    }
    throw std::runtime_error("the list has no garment " + std::to_string(garmentId));
}

void CreateLookFixture::tapGarment(std::int32_t garmentId)
{
    scrollToGarment(garmentId);
    // Tiles are looked up among the visible ones, hence the scroll before.
    GarmentIconLayout* tile = room().getVisibleGarmentIconLayout(garmentId);
    if (!tile)
        throw std::runtime_error("no tile shows garment " + std::to_string(garmentId));
    game.tap(*tile->find("img"));
    game.settle();
}

std::vector<std::int32_t> CreateLookFixture::dress()
{
    // Both ids are settled before the first tap. Together the two pieces make a look that can be
    // saved.
    const std::vector ids{owned("Dresses").id, owned("Shoes").id};
    for (const std::int32_t id : ids)
        tapGarment(id);
    return ids;
}

} // namespace test
