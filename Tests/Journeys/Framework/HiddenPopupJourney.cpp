#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/UnlockerOffer.h"

namespace velloquin {
namespace {

/// An overlay that takes touches only in its box, a corner of the window, as the dressing room's flyouts do.
class CornerOverlay : public PopupScene {
public:
    static constexpr engine::Size kSize{400, 300};

    CornerOverlay() { setIsOverlay(true); }
    void parseLayout() override {}
    void onEnter() override
    {
        PopupScene::onEnter();
        setContentSize(kSize);
        setPosition(0, 0);
    }
};

class HiddenPopupJourney : public test::Journey {
protected:
    HiddenPopupJourney()
    {
        (*getClassMap())["CornerOverlay"] = [] { return createT<CornerOverlay>(); };
    }
};

// A popup pushed with the hiding of the one beneath leaves that one on the layer, invisible. Beside an overlay over
// it, nothing covers the hidden popup's buttons.
TEST_F(HiddenPopupJourney, AHiddenPopupTakesNoTapBesideTheOverlayOverItAndTakesThemAgainOnceShown)
{
    game.launch();
    int bought = 0;
    test::openUnlockerOffer(game, bought);
    const engine::Vec2 buyAt = game.waitFor("UnlockerPopupScene.btn_action").getWorldBoundingBox().center();

    sceneStack().pushPopup("CornerOverlay", "", {}, {.hidePrevious = true});
    game.waitForPopup("CornerOverlay");
    ASSERT_FALSE(sceneStack().currentPopup->getWorldBoundingBox().contains(buyAt)) << "the tap must fall beside it";
    ASSERT_FALSE(game.isShown("UnlockerPopupScene.btn_action"));

    game.tapAt(buyAt);
    game.settle();
    EXPECT_EQ(bought, 0) << "a button that cannot be seen was pressed";
    EXPECT_EQ(game.popupName(), "CornerOverlay");

    sceneStack().popPopup(true);
    game.waitForPopup("UnlockerPopupScene");
    game.tap("UnlockerPopupScene.btn_action");
    game.settle();
    EXPECT_EQ(bought, 1) << "the popup shown again must take its taps";
}

} // namespace
} // namespace velloquin
