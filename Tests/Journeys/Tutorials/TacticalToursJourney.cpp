// The tactical tours that the server names, played through the real screens: the higher of the two goes first, from
// the front-row offer through the style tour, the event's timing and the video tour; then the lower one takes over,
// starts over once where its first target is missing, and ends with its tip.
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Journey.h"
#include "Tutorials/GuidedFlow.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "Utilities/StringUtil.h"

#include <string>

namespace velloquin {
namespace {

class TacticalToursJourney : public test::Journey {
protected:
    static GuidedFlowManager& manager() { return *GuidedFlowManager::singleton(); }
    static std::string label(const std::string& key) { return StringUtil::getUpperString(localized(key)); }

    void openEvents()
    {
        SwitchSceneManager::switchScene(SceneType::Events);
        game.settle();
    }

    void leaveEvents()
    {
        SwitchSceneManager::switchScene(SceneType::Shop);
        game.waitForScene("ShopLevelOne");
    }
};

TEST_F(TacticalToursJourney, TheHigherTourPlaysThroughItsPopupsThenTheLowerOneTakesOver)
{
    game.launch({.account = R"({"instruction_set_ids": [902, 903]})"});
    // A front-row link waits for the offer's claim.
    game.openLink("Scene=quenbryKey&GoToId=FRONTROW");
    game.settle();
    ASSERT_NE(manager().getGuidedFlow("tour_events"), nullptr);
    ASSERT_NE(manager().getGuidedFlow("tour_events_tip"), nullptr);
    EXPECT_TRUE(manager().getGuidedFlow("tour_events")->isEnabled());
    EXPECT_FALSE(manager().getGuidedFlow("tour_events_tip")->isEnabled()) << "the lower tour waits";

    openEvents();
    game.waitForPopup("NufQuenbryPopup");
    game.tapText(label("nuf_front_row_claim"));
    game.waitForPopup("TourPopup");
    EXPECT_EQ(server.calls("ClaimPromo").size(), 1u);
    EXPECT_EQ(server.calls("ClaimPromo").back()["vq_code"], "FRONTROW");

    game.tapText(label("tour_style_show_me"));
    game.waitForPopup("TipPopup");
    game.tap("tip_btn");
    game.waitForPopup("TourVideoPopup");
    for (int page = 0; page < 4; ++page) {
        game.tap("footer.btn");
        game.settle();
    }
    game.waitUntil([] { return manager().getGuidedFlow("tour_events") == nullptr; }, "the higher tour to end");
    EXPECT_EQ(server.calls("UpdateTacticalTutorial").back()["instruction_set_id"], "902");
    EXPECT_EQ(GuidedFlowManager::getUtil()->sessionData()["tutorial_902_finished"], "true");
    ASSERT_NE(manager().getGuidedFlow("tour_events_tip"), nullptr);
    EXPECT_TRUE(manager().getGuidedFlow("tour_events_tip")->isEnabled());

    // The lower tour's first target is missing: it starts over, once, and then goes on to the top bar.
    leaveEvents();
    openEvents();
    game.settle();
    EXPECT_EQ(GuidedFlowManager::getUtil()->sessionData()["tour_events_tip_misses"], "1");
    EXPECT_FALSE(sceneStack().isCurrentPopup("GenericTipPopup"));
    leaveEvents();
    openEvents();
    game.waitForPopup("GenericTipPopup");
    EXPECT_EQ(GuidedFlowManager::getUtil()->sessionData()["TARGET_NODE_NOT_FOUND"], "tickets_counter");
    game.tapText(label("tip_got_it"));
    game.waitUntil([] { return manager().getGuidedFlow("tour_events_tip") == nullptr; }, "the lower tour to end");
    EXPECT_EQ(server.calls("UpdateTacticalTutorial").back()["instruction_set_id"], "903");
    game.waitForNoPopup();
}

} // namespace
} // namespace velloquin
