// A new player whose progress the server does not track: the new-user data alone names the set that leads her, in
// both interfaces, from the clips to the first event's room, where she is left to dress on her own.
#include "Data/Json/GameJSONValue.h"
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Tutorials/GenericTipPopup.h"
#include "Layouts/PopupScenes/Tutorials/GenericTipPopupData.h"
#include "Layouts/Shell/GameApplication.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/TutorialEvents.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Utilities/StringUtil.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace velloquin {
namespace {

using testing::IsEmpty;

// Launches a player whose account names one instruction set, then follows that set by tapping the
// target of each tip until the flow manager no longer holds it. A listener put on during launch
// gathers the targets that the tips could not find, so a tip that points at nothing fails the test
// even if the road goes on. The tips have to be answered in the set's own order, since answerTip
// waits for one particular text.
constexpr const char* kSet = "nuf_first_steps";
// Sent as a number in the account, it comes back as the text "907" in the UpdateTacticalTutorial
// call and as a number among the finished tutorials.
constexpr int kSetId = 907;

// The hub and the room are the scene names to wait for, which differ between the interfaces. The
// name ends up in the test's name and in its screenshots.
struct Setting {
    const char* name;
    bool classic;
    const char* hub;
    const char* room;
    desktop::DeviceProfile profile;
};

class FirstStepsJourney : public test::Journey, public testing::WithParamInterface<Setting> {
protected:
    // The listener's callback holds this fixture, so it must be gone before the fixture is. The
    // pointer is still null if the test stopped before launch set it.
    ~FirstStepsJourney() override
    {
        if (missedTargets_)
            engine::eventDispatcher().removeListener(missedTargets_);
    }

    static GuidedFlowManager& manager() { return *GuidedFlowManager::singleton(); }
    static std::string label(const std::string& key) { return StringUtil::getUpperString(localized(key)); }

    /// A player in the first state of the tutorial, of whom the client is told only the new-user data.
    void launch(const Setting& setting, bool clips)
    {
        // Ends in a comma because it is put in front of "tutorial_id"; for the modern interface an
        // empty string takes its place and the JSON stays valid.
        const std::string classic = R"("is_classic_ui": true, "is_classic_layout": true, "is_classic_style": true,
                                       "style_screen_version": 2, "multiple_persons_enabled": false, )";
        // A modern player without clips gets tutorial_id 1, instruction_set_ids [907] and
        // hide_nuf_videos true. The last is the reverse of the clips argument.
        const std::string account = fmt::format(
            R"({{{}"tutorial_id": {}, "tutorial_state": 1, "tutorial_tracker_withheld": true,
                 "instruction_set_ids": [{}], "hide_nuf_videos": {}}})",
            setting.classic ? classic : "", setting.classic ? 2 : 1, kSetId, clips ? "false" : "true");
        // Does not wait for the first scene, so the listener is on early; the caller waits for the
        // hub itself.
        game.launch({.device = {.profile = setting.profile}, .account = account, .waitForFirstScene = false});
        missedTargets_ = test::hearTutorialEvent("TARGET_NODE_NOT_FOUND", [this](const GuidedFlowPayload& payload) {
            missedTargets.push_back(payload.text);
        });
        game.waitUntil([] { return manager().getGuidedFlow(kSet) != nullptr; }, "the new-user data's flow");
    }

    void answerTip(const std::string& textKey, std::string_view targetPath, const std::string& photo)
    {
        // Two tips of the same popup type follow one another, so the type alone would also match
        // the one before. The text tells them apart, and the null check covers moments when
        // another popup or none is on top.
        game.waitUntil(
            [&] {
                const auto* tip = sceneStack().currentPopupAs<GenericTipPopup>();
                return tip && static_cast<const GenericTipPopupData*>(tip->getSceneData())->text == localized(textKey);
            },
            "the tip " + textKey);
        game.settle();
        if (!photo.empty())
            game.screenshot(photo);
        // Taps the node that the tip points at, not a button of the tip; this is what moves the
        // set on.
        game.tap(game.waitFor(targetPath));
        game.settle();
    }

    std::vector<std::string> missedTargets;

private:
    engine::CustomListener* missedTargets_ = nullptr;
};

TEST_P(FirstStepsJourney, LeadsFromTheHubIntoTheFirstEventsRoomAndHandsTheGameBack)
{
    const Setting& setting = GetParam();
    launch(setting, false);
    // The account says state 1, yet the client reports -1, which shows that the set was started
    // from the new-user data and not from a tracked state.
    EXPECT_EQ(GameApplication::getInstance()->getUserTutorialState(), -1) << "no tracker reached the client";

    game.waitForScene(setting.hub);
    EXPECT_TRUE(sceneStack().currentScene->getResetSceneOnForground()) << "a return from the background reloads it";
    answerTip("nuf_tip_first_event", "content.[#1].feed_event_available.content.feed_title",
              std::string("GenericTipPopup.FirstSteps.") + setting.name + ".card");
    // Looked up by name and not as the current popup, because the next tip may already lie over
    // the details.
    game.waitUntil([] { return sceneStack().getPopupByName("EventDetailsPopup") != nullptr; }, "the details");
    game.settle();
    EXPECT_FALSE(game.isShown("btn_close")) << "the tip's road is the only one out of the details";
    answerTip("nuf_tip_style_it", "btn_action_3", std::string("GenericTipPopup.FirstSteps.") + setting.name + ".style");
    game.waitForScene(setting.room);

    // The manager gives null for the set once it has ended, so the server's record is read after
    // this.
    game.waitUntil([] { return manager().getGuidedFlow(kSet) == nullptr; }, "the set to end");
    game.settle();
    // Stops the test if no call was made, as back() on an empty list is undefined.
    ASSERT_FALSE(server.calls("UpdateTacticalTutorial").empty());
    EXPECT_EQ(server.calls("UpdateTacticalTutorial").back()["instruction_set_id"], std::to_string(kSetId));
    EXPECT_TRUE(engine::eventDispatcher().isEnabled()) << "touch is handed back";
    EXPECT_THAT(missedTargets, IsEmpty());

    // Done, the server names the set no more.
    std::vector<int> finished;
    // Gathers the ids as plain integers for the matcher, which asks that 907 be among them and
    // lets other finished sets stand.
    for (const GameJSONValue& id : server.account()["finished_tutorials"].elements())
        finished.push_back(id.GetInt());
    EXPECT_THAT(finished, testing::Contains(kSetId));
}

INSTANTIATE_TEST_SUITE_P(Interfaces, FirstStepsJourney,
                         testing::Values(Setting{"ModernPhone", false, "EventsScene", "EventStyleUltra", test::kPhone},
                                         Setting{"ModernTablet", false, "EventsScene", "EventStyleUltra",
                                                 test::kTablet},
                                         Setting{"ClassicPhone", true, "EventLevelOne", "EventStyle", test::kPhone},
                                         Setting{"ClassicTablet", true, "EventLevelOne", "EventStyle", test::kTablet}),
                         [](const auto& setting) { return std::string(setting.param.name); });

// Keeps the plain test apart from the parameterised ones. It must not call GetParam, which is why
// launch takes its setting as an argument.
class FirstStepsClips : public FirstStepsJourney {};

TEST_F(FirstStepsClips, PlayOverTheHubBeforeTheFirstTip)
{
    launch({"ModernPhone", false, "EventsScene", "EventStyleUltra", test::kPhone}, true);
    game.waitForScene("EventsScene");
    game.waitForPopup("NufLaunchPopup");
    game.screenshot("NufLaunchPopup.FirstSteps");
    // Three taps lead through the clips, two on "next" and one on "start". Settling after each
    // lets the following button come up before it is looked for by its text.
    for (const char* button : {"nuf_launch_next", "nuf_launch_next", "nuf_launch_start"}) {
        game.tapText(label(button));
        game.settle();
    }
    answerTip("nuf_tip_first_event", "content.[#1].feed_event_available.content.feed_title",
              "GenericTipPopup.FirstSteps.AfterClips");
    EXPECT_THAT(missedTargets, IsEmpty());
}

} // namespace
} // namespace velloquin
