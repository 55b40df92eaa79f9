#pragma once

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Tests/Support/Journey.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <string>
#include <vector>

namespace test {

/// The whole game, opened at the shop.
class Storefront : public Journey {
protected:
    using Journey::Journey;

    void launch(const std::string& account = "{}", const desktop::DeviceProfile& device = kPhone);
    void openListOfType(const std::string& type);
    void openWholeList();

    static velloquin::PlacableScrollView& list() { return *velloquin::sceneStack().currentScene->getScrollView(); }
    /// Those of the rows in view, in reading order.
    static std::vector<velloquin::GarmentIconLayout*> tilesInView();
    /// The names of the tags that show on the tile, with a blank between them.
    static std::string tagsOf(const velloquin::GarmentIconLayout& tile);
};

} // namespace test
