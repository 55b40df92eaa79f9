/*
 * Shows a one-time announcement popup over the running game and checks, from the requests the test
 * server recorded, what its button and the back key lead to. Each journey launches the game first,
 * builds the popup's data with announcement(), shows it through open() and reads the reports back
 * with pixelsOf(). The popup type and the link decide the outcome: the link is followed, the popup
 * only closes, or the player moves to the newer interface.
 */
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Feed/OneTimeLaunchPopupSceneData.h"
#include "Platform/Preferences.h"
#include "Tests/Support/Journey.h"

using namespace velloquin;

namespace {

constexpr int kPopupId = 31;

// Without a link argument the record stays empty, which is the case where the button has nowhere
// to lead. The type is sent back in the reports, so the journeys compare against the string they
// pass here.
engine::Ref<OneTimeLaunchPopupSceneData> announcement(const std::string& type, LinkRecord link = {})
{
    auto data = engine::make<OneTimeLaunchPopupSceneData>();
    data->setPopupType(type);
    data->setPopupId(kPopupId);
    data->setTitle("New in the shop");
    data->setBody("Twelve pieces we would wear now, and the stories behind them.");
    data->setImage("stories/feature/9001.jpg");
    data->setBtnText("TAKE A LOOK");
    data->link = std::move(link);
    return data;
}

class LaunchPopup : public test::Journey {
protected:
    using Journey::Journey;

    void open(engine::Ref<OneTimeLaunchPopupSceneData> data)
    {
        sceneStack().pushPopup("OneTimeLaunchPopup", "generic", std::move(data), kReplacePrevious);
        game.waitForPopup("OneTimeLaunchPopup");
    }

    // Keeps the Event pixels whose action_item matches, in the order recorded, since other events
    // arrive under the same pixel name. An empty result means that none was sent.
    std::vector<test::TestServer::Request> pixelsOf(const std::string& actionItem) const
    {
        std::vector<test::TestServer::Request> found;
        for (const auto& pixel : server.pixels("Event")) {
            if (pixel["action_item"] == actionItem)
                found.push_back(pixel);
        }
        return found;
    }
};

TEST_F(LaunchPopup, ALinkIsFollowedWithItsPixelAndTheViewIsReported)
{
    game.launch();
    open(announcement("launch_popup", {{"Scene", "ShopLevelOne"}, {"GoToId", "ab12c"}}));
    const auto views = server.awaitCalls("ViewPopup");
    EXPECT_EQ(views[0]["type"], "launch_popup");
    EXPECT_EQ(views[0]["item_id"], "31");
    EXPECT_TRUE(game.showsText("New in the shop"));

    game.tapText("TAKE A LOOK");
    game.waitForScene("ShopLevelOne");
    const auto followed = pixelsOf("click_news_link");
    ASSERT_EQ(followed.size(), 1u);
    EXPECT_EQ(followed[0]["Scene"], "ShopLevelOne");
    // The link carried "ab12c" and the pixel carries "12": only the digits of the id are reported.
    EXPECT_EQ(followed[0]["GoToId"], "12");
    EXPECT_TRUE(pixelsOf("one_time_popup").empty());
}

TEST_F(LaunchPopup, WithoutALinkTheButtonClosesAndTheBackKeyClosesOnce)
{
    game.launch();
    open(announcement("launch_popup"));
    game.tapText("TAKE A LOOK");
    game.waitForNoPopup();
    EXPECT_TRUE(pixelsOf("click_news_link").empty());

    open(announcement("launch_popup"));
    game.back();
    // The second press must add no report: the journey expects a single close pixel for both
    // presses.
    game.back();
    game.waitForNoPopup();
    const auto closed = pixelsOf("one_time_popup");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]["action_taken"], "close_clicked");
    EXPECT_EQ(closed[0]["popup_type"], "launch_popup");
    EXPECT_EQ(closed[0]["popup_id"], "31");
    EXPECT_EQ(closed[0]["user_id"], std::to_string(HudTopLayout::getCachedUserID()));
}

class ClassicLaunchPopup : public LaunchPopup {
protected:
    ClassicLaunchPopup() : LaunchPopup({.interfaceVersion = 2}) {}
};

TEST_F(ClassicLaunchPopup, AcceptingTheSwitchResetsTheDefaultLookAndReloadsInTheNewerInterface)
{
    game.launch();
    ASSERT_EQ(HudTopLayout::getUserUIVersion(), 2);
    // A value other than -1 beforehand makes the reset visible: 7 has to become -1 below.
    setPrefsLong("default_hair", 7);
    open(announcement("modern_ui_switch_popup"));
    game.tapText("TAKE A LOOK");
    server.awaitCalls("SetUserDetails");
    game.settle();

    const auto switched = pixelsOf("one_time_popup");
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_EQ(switched[0]["action_taken"], "modern_ui_switch");
    EXPECT_EQ(server.calls("SetUserDetails")[0]["switch_ui"], "true");
    EXPECT_EQ(getPrefsLong("default_hair"), -1);
    EXPECT_EQ(getPrefsLong("default_makeup"), -1);
    EXPECT_EQ(getPrefsString("default_skin"), "");
    // The switch reloads the game, so the interface version is read only once a scene stands
    // again.
    game.waitUntil([] { return sceneStack().currentScene != nullptr; }, "the reloaded game");
    EXPECT_EQ(HudTopLayout::getUserUIVersion(), 3);
}

} // namespace
