/*
 * Gives the shop journeys their common steps: starting the game at the shop, opening a garment
 * list, and reading the tiles on screen. A launch has to come first, since the rest works on the
 * current scene.
 */
#include "Tests/Journeys/Shop/Storefront.h"

#include "Layouts/Framework/SwitchSceneManager.h"
#include "Utilities/StringUtil.h"

using namespace velloquin;

namespace test {

void Storefront::launch(const std::string& account, const desktop::DeviceProfile& device)
{
    GameDriver::Launch options;
    options.device.profile = device;
    options.account = account;
    game.launch(options);
    game.waitForScene("ShopLevelOne");
}

void Storefront::openListOfType(const std::string& type)
{
    game.tapText("By Type");
    game.settle();
    game.tapText(type);
    game.waitForScene("ShopLevelTwo");
}

void Storefront::openWholeList()
{
    // Goes straight to the list with no entry data, and so with no type chosen.
    SwitchSceneManager::switchScene(SceneType::ShopPage);
    game.waitForScene("ShopLevelTwo");
}

std::vector<GarmentIconLayout*> Storefront::tilesInView()
{
    std::vector<GarmentIconLayout*> tiles;
    for (const ScrollCell* cell : list().getVisibleCells()) {
        for (engine::Node* child : cell->getChildren()) {
            // Rows may hold other nodes, such as headings, which the cast leaves out.
            if (auto* tile = dynamic_cast<GarmentIconLayout*>(child))
                tiles.push_back(tile);
        }
    }
    return tiles;
}

std::string Storefront::tagsOf(const GarmentIconLayout& tile)
{
    std::vector<std::string> shown;
    for (const std::string tag : {"unworn", "runway", "prize", "new", "borrow", "bonus"}) {
        if (tile.find("alert_" + tag)->isVisible())
            shown.push_back(tag);
    }
    // Added after the loop so that the tick ends the string, as in "new tick"; callers test for
    // that ending.
    if (tile.find("txt_alert_owned")->isVisible())
        shown.emplace_back("tick");
    return StringUtil::join(shown, " ");
}

} // namespace test
