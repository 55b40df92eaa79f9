// Any bytes as a widget path, which tutorial scripts bring from the server. Whatever is found must be on the screen.

#include "Engine/Base/ReleasePool.h"
#include "Engine/Files/FileUtils.h"
#include "Tests/Support/Folders.h"
#include "UI/Layout/JsonPlacer.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <cstdint>
#include <cstdlib>

using namespace engine;
using namespace velloquin;

namespace {

// Builds a screen with something to find: eight tiles named "row0" to "row7" and a placeholder
// named "empty" in its scroll view.
PlacableLayout* buildScreen()
{
    fileUtils().setSearchPaths({test::buildFolder() / "package"});
    auto* screen = make<PlacableLayout>("generic").detach();
    screen->parseLayout();
    for (int row = 0; row < 8; ++row) {
        PlacableLayout* tile = PlacableLayout::createAndParseLayout("base_btn_1");
        tile->setContentSize({200, 100});
        screen->getScrollView()->addData(tile, false, {}, false, "row" + std::to_string(row));
    }
    screen->getScrollView()->addPlaceholder({200, 100}, "empty");
    // Empties the pool once the tiles are in the scroll view, so that what was left to it is
    // released before the first search.
    ReleasePool::current().drain();
    return screen;
}

// Climbs from the node through its parents. Running out of them before meeting the root means that
// the node is not on the screen; the root itself passes.
void requireBelow(const Node* root, const Node* node)
{
    while (node && node != root)
        node = node->getParent();
    if (!node)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built on the first input and shared by the later ones, so the searches must leave it as it
    // was.
    static PlacableLayout* const screen = buildScreen();
    const std::string_view path(reinterpret_cast<const char*>(data), size);

    // Finding nothing is a fair answer for each of the three searches.
    if (const Node* node = screen->findOptional(path))
        requireBelow(screen, node);
    if (const Node* node = JsonPlacer::getPlacedInstanceDotStringSpecial(screen, path))
        requireBelow(screen, node);
    for (const Node* node : screen->getPlacer()->getPlacedInstanceDotStringSpecialRange(path))
        requireBelow(screen, node);
    return 0;
}
