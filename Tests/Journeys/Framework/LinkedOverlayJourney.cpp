#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Tests/Support/Journey.h"

namespace velloquin {
namespace {

using LinkedOverlayJourney = test::Journey;

// A link from the server may name any popup class with a layout of its choosing. The dressing room's flyouts register
// their names too, but only the room can size and fill them: pushed on their own, the refine flyout crashed on the list
// that the room gives it, and the hair flyouts stood empty over the whole window, where they took every tap and never
// heard the back key.
TEST_F(LinkedOverlayJourney, ALinkThatNamesAFlyoutOfTheDressingRoomOpensNothingAndTheGameGoesOn)
{
    game.launch();
    game.settle();
    const std::string scene = sceneStack().currentSceneName;
    for (const char* flyout : {"RefineFiltersOverlay", "HairOverlay", "AccessoryOverlay"}) {
        SCOPED_TRACE(flyout);
        DeepLinkManager::singleton()->pushDeepLink(
            {{"SecondaryScene", flyout}, {"LayoutName", "style_flyout"}, {"popPrevious", "false"}});
        game.settle();
        EXPECT_EQ(game.popupName(), "");
        EXPECT_EQ(game.find(flyout), nullptr);
        EXPECT_EQ(sceneStack().getOverlayCount(), 0) << "the dressing room would take the refused flyout for open";
        EXPECT_EQ(sceneStack().currentSceneName, scene);
    }

    // Nothing stands in the way of the bar, and the back key reaches what it opens.
    game.tap("nav_5.btn");
    game.waitForPopup("MenuFlyout");
    game.back();
    game.waitForNoPopup();
}

} // namespace
} // namespace velloquin
