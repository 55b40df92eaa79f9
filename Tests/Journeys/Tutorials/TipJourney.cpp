// A guided flow's tip bubble, on the real screens: it points at its target, answers once, and hands the answer to
// the flow's next step.
#include "Data/Json/GameJSONDocument.h"
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Tutorials/GenericTipPopup.h"
#include "Network/ActionDataManager.h"
#include "Network/ServerCall.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tutorials/BaseStep.h"
#include "Tutorials/GuidedFlow.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"

#include <functional>
#include <vector>

namespace velloquin {
namespace {

struct Setting {
    const char* name;
    desktop::DeviceProfile device;
    int interfaceVersion;
};

class TipJourney : public test::Journey, public testing::WithParamInterface<Setting> {
protected:
    void launch()
    {
        const std::string account = GetParam().interfaceVersion == 2 ? R"({"is_classic_ui": true})" : "{}";
        game.launch({.device = {.profile = GetParam().device}, .account = account});
        // The second tip of the flow below points at nothing on purpose.
        game.expectMissingTarget("->popup.nowhere");
    }

    static GuidedFlowManager& manager() { return *GuidedFlowManager::singleton(); }
    static std::string stored(const std::string& key) { return GuidedFlowManager::getUtil()->sessionData()[key]; }
};

/// A flow of two steps: a tip under the top bar with two buttons, then one whose target is missing.
constexpr const char* kTipFlow = R"({"mandatory_steps": [
    {"type": "TIP", "id": "top_bar", "text": "tip_top_bar", "button_text": "tip_got_it", "button_text_2": "tip_not_now",
     "target_node": "->hud", "arrow_loc": 3, "tap_action_indecies": [1], "yes_action_indecies": [2],
     "no_action_indecies": [3],
     "observe": [{"event": "START_TIPS", "eval": "*", "action_indecies": [0]}],
     "actions": [{"type": "ENTER_STATE"},
                 {"type": "WRITE_DATA", "data_write_path": "sessionData.answer", "data_type": "string", "data_value": "yes"},
                 {"type": "EXIT_AND_ENTER_NEXT_STEP"},
                 {"type": "WRITE_DATA", "data_write_path": "sessionData.answer", "data_type": "string", "data_value": "no"}]},
    {"type": "TIP", "id": "lost", "text": "tip_lost_target", "target_node": "->popup.nowhere", "arrow_loc": 7,
     "observe": [{"event": "TARGET_NODE_NOT_FOUND", "eval": "*", "write_to_cache": true}]}]})";

TEST_P(TipJourney, ATipPointsAtItsTargetAndItsAnswerMovesTheFlowOn)
{
    launch();
    manager().initGuidedFlow(501, "tips", kTipFlow, 0);
    GuidedFlowManager::fireEvent("START_TIPS", "*");
    game.waitForPopup("GenericTipPopup");

    // The bubble hangs below the top bar, inside the screen.
    const auto* tip = game.find<engine::Node>("tip");
    ASSERT_NE(tip, nullptr);
    const engine::Rect bubble = tip->getWorldBoundingBox();
    const engine::Rect bar = HudTopLayout::getInstance()->getWorldBoundingBox();
    EXPECT_LE(bubble.maxY(), bar.minY() + 1);
    EXPECT_GE(bubble.minX(), 0);
    EXPECT_TRUE(game.isShown("footer.btn_set_2.btn_1"));
    EXPECT_FALSE(game.isShown("footer.btn_set_1"));

    game.tap("footer.btn_set_2.btn_1");
    game.waitUntil([] { return !stored("TARGET_NODE_NOT_FOUND").empty(); }, "the second tip");
    EXPECT_EQ(stored("answer"), "yes");
    EXPECT_EQ(stored("TARGET_NODE_NOT_FOUND"), "lost");
    // Without its target the second bubble shows all the same, and answers to a tap on the background later on.
    game.waitForPopup("GenericTipPopup");
    game.screenshot("GenericTipPopupWithoutTarget");
    GuidedFlow* flow = manager().getGuidedFlow("tips");
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->getMandatoryStep(1)->getState(), BaseStep::State::Active);
}

TEST_P(TipJourney, TheBackKeyAnswersYesOnTheNextFrameAndOnlyOnce)
{
    launch();
    manager().initGuidedFlow(502, "tips", kTipFlow, 0);
    GuidedFlowManager::fireEvent("START_TIPS", "*");
    game.waitForPopup("GenericTipPopup");
    game.back();
    game.back();
    game.waitUntil([] { return !stored("answer").empty(); }, "the answer");
    EXPECT_EQ(stored("answer"), "yes");
}

class PackagedSets : public test::Journey {
protected:
    static std::string stored(const std::string& key) { return GuidedFlowManager::getUtil()->sessionData()[key]; }

    /// The flow is asked, and calls the server for `action`, which a server notice answers in place of its reply; the
    /// player answers the notice.
    void askIntoANoticeOnTheCall(const char* action, GuidedFlow& flow)
    {
        server.order(action, 2, test::kInformingNotice);
        GuidedFlowManager::fireEvent("ASK", "*");
        ASSERT_TRUE(flow.isAwaitingReply());
        game.answerAlert("OK");
        game.settle();
    }

    /// One way of cutting a record short that the server still answers.
    struct LateReply {
        const char* name;
        std::function<void()> cutShort;
    };

    /// The two ways, each sending the record with `send`: a return drops it once it is out, or a notice on another
    /// call drops it while it waits in the client's queue behind that call, after which it goes out.
    std::vector<LateReply> lateReplies(const std::function<void()>& send)
    {
        return {
            {"dropped by the return, then answered",
             [this, send] {
                 game.holdReply("UpdateTacticalTutorial");
                 send();
                 server.awaitCalls("UpdateTacticalTutorial");
                 game.background();
                 game.foreground();
                 game.releaseReplies();
             }},
            {"dropped by a notice on another call, then answered",
             [this, send] {
                 // Both calls are made before the next frame, which is when the notice's reply is read at the
                 // earliest.
                 test::callIntoANotice(server);
                 send();
                 game.answerAlert("OK");
             }},
        };
    }
};

TEST_F(PackagedSets, APackagedSetIsFoundByAPlainNameOnlyAndTheModelsTextStandsIn)
{
    game.launch();
    test::FrameworkRig::storeModels(R"([
        {"$": "InstructionSetData", "id": 991, "name": "feed_top_looks_tip", "instruction": "{\"mandatory_steps\": []}"},
        {"$": "InstructionSetData", "id": 992, "name": "./feed_top_looks_tip", "instruction": "{\"optional_steps\": []}"},
        {"$": "InstructionSetData", "id": 993, "name": "no_such_set", "instruction": "{}"}])");
    GuidedFlowManager::shouldLoadLocalInstructions = true;
    GuidedFlowManager::singleton()->proccessIncommingInstructionIds(parseJson("[991, 992, 993]"));
    GuidedFlowManager::shouldLoadLocalInstructions = false;

    const GuidedFlow* packaged = GuidedFlowManager::singleton()->getGuidedFlow("feed_top_looks_tip");
    ASSERT_NE(packaged, nullptr);
    EXPECT_EQ(packaged->getMandatoryStepCount(), 1);
    // A name that would leave the package's folder reads no file: the model's own text makes the flow.
    const GuidedFlow* outside = GuidedFlowManager::singleton()->getGuidedFlow("./feed_top_looks_tip");
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->getMandatoryStepCount(), 0);
    EXPECT_NE(GuidedFlowManager::singleton()->getGuidedFlow("no_such_set"), nullptr);
}

TEST_F(PackagedSets, AFlowLeftWhileItsRequestIsOutGoesWithTheReplyAndGivesTouchBack)
{
    game.launch();
    GuidedFlowManager& manager = *GuidedFlowManager::singleton();
    manager.initGuidedFlow(950, "held", R"({"optional_steps": [{"type": "BASE_STEP",
        "observe": [{"event": "ASK", "eval": "*", "action_indecies": [0, 1, 2]}],
        "actions": [{"type": "ENTER_STATE"}, {"type": "DISABLE_TOUCH"},
                    {"type": "TRIGGER_ACTION", "action_name": "UpdateTacticalTutorial",
                     "action_data": {"instruction_set_id": 901}}]}]})",
                           0);
    GuidedFlow* flow = manager.getGuidedFlow("held");
    // The reply comes on a later frame at the earliest, after the logout below.
    GuidedFlowManager::fireEvent("ASK", "*");
    ASSERT_TRUE(flow->isAwaitingReply());
    EXPECT_TRUE(sceneStack().getLockTouchEnabled());

    // As at logout: the flow is off the books, disabled, and kept for its reply.
    manager.removeAllGuidedFlows();
    EXPECT_TRUE(manager.getGuidedFlows().empty());
    EXPECT_FALSE(flow->isEnabled());
    EXPECT_TRUE(flow->isPendingDelete());
    EXPECT_TRUE(sceneStack().getLockTouchEnabled());

    game.waitUntil([] { return !sceneStack().getLockTouchEnabled(); }, "the touch lock to go");
    game.settle();
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());
    EXPECT_EQ(server.calls("UpdateTacticalTutorial").size(), 1u);
}

TEST_F(PackagedSets, AStepThatOpensASceneHoldsTouchOnlyForASceneThatComes)
{
    game.launch();
    GuidedFlowManager& manager = *GuidedFlowManager::singleton();
    // Each step opens its scene; the one that comes gives touch back when it has loaded, as the flows' own steps do.
    manager.initGuidedFlow(958, "scenes", R"({"optional_steps": [
        {"type": "NAVIGATE", "scene": "NoSuchScene", "layout": "base", "repeatable": true,
         "observe": [{"event": "NOWHERE", "eval": "*", "action_indecies": [0, 1]}],
         "actions": [{"type": "ENTER_STATE"}, {"type": "EXIT_STATE"}]},
        {"type": "NAVIGATE", "scene": "GenericTipPopup", "layout": "tip_generic", "repeatable": true,
         "observe": [{"event": "A_POPUP", "eval": "*", "action_indecies": [0, 1]}],
         "actions": [{"type": "ENTER_STATE"}, {"type": "EXIT_STATE"}]},
        {"type": "NAVIGATE", "scene": "EventsScene",
         "observe": [{"event": "HUB", "eval": "*", "action_indecies": [0]},
                     {"event": "SCENE_LOADED", "eval": "EventsScene", "action_indecies": [1]}],
         "actions": [{"type": "ENTER_STATE"}, {"type": "ENABLE_TOUCH"}]}]})",
                           0);
    const std::string first = sceneStack().currentSceneName;
    for (const char* refused : {"NOWHERE", "A_POPUP"}) {
        GuidedFlowManager::fireEvent(refused, "*");
        game.settle();
        EXPECT_EQ(sceneStack().currentSceneName, first) << refused;
        EXPECT_FALSE(sceneStack().getLockTouchEnabled()) << refused << ": a scene that never comes holds no touch";
        EXPECT_TRUE(engine::eventDispatcher().isEnabled()) << refused;
    }

    GuidedFlowManager::fireEvent("HUB", "*");
    EXPECT_TRUE(sceneStack().getLockTouchEnabled()) << "touch waits under the lock for the scene on its way";
    EXPECT_FALSE(engine::eventDispatcher().isEnabled());
    game.waitForScene("EventsScene");
    game.settle();
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());
}

TEST_F(PackagedSets, ARequestThatTheReturnFromTheBackgroundDropsEndsAsAFailedOne)
{
    game.launch();
    GuidedFlowManager& manager = *GuidedFlowManager::singleton();
    // The step holds touch while its record goes to the server, and lets go when the record has failed.
    const std::string instructions = R"({"optional_steps": [{"type": "BASE_STEP",
        "observe": [{"event": "ASK", "eval": "*", "action_indecies": [0, 1, 2]},
                    {"event": "ACTION_FAILED", "eval": "UpdateTacticalTutorial", "action_indecies": [3, 4]}],
        "actions": [{"type": "ENTER_STATE"}, {"type": "DISABLE_TOUCH"},
                    {"type": "TRIGGER_ACTION", "action_name": "UpdateTacticalTutorial",
                     "action_data": {"instruction_set_id": 901}},
                    {"type": "WRITE_DATA", "data_write_path": "sessionData.failed", "data_type": "long",
                     "increment": true},
                    {"type": "ENABLE_TOUCH"}]}]})";
    int records = 0;
    const auto askAndLeave = [&](const std::string& name, bool removedMeanwhile) {
        manager.initGuidedFlow(951, name, instructions, 0);
        GuidedFlow* flow = manager.getGuidedFlow(name);
        game.holdReply("UpdateTacticalTutorial");
        GuidedFlowManager::fireEvent("ASK", "*");
        ASSERT_TRUE(flow->isAwaitingReply());
        // The record has reached the server before the trip to the background: a trip while it still waits in the
        // client's queue drops it unsent.
        server.awaitCalls("UpdateTacticalTutorial", ++records);
        if (removedMeanwhile) {
            manager.removeAllGuidedFlows();
            ASSERT_TRUE(flow->isPendingDelete());
        }
        game.background();
        game.foreground();
        game.releaseReplies();
        game.settle();
        if (!removedMeanwhile) {
            EXPECT_FALSE(flow->isAwaitingReply());
            EXPECT_EQ(GuidedFlowManager::getUtil()->sessionData()["failed"], "1") << "the flow heard of the failure";
        }
    };

    askAndLeave("recorded", false);
    EXPECT_TRUE(engine::eventDispatcher().isEnabled()) << "the failure's actions gave touch back";
    // A flow that went while its record was out goes with the dropped call, and gives touch back.
    askAndLeave("left", true);
    EXPECT_FALSE(sceneStack().getLockTouchEnabled());
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());
    EXPECT_EQ(server.calls("UpdateTacticalTutorial").size(), 2u);
}

/// A server notice in place of the record's reply ends the record as a failed one: the flow hears of the failure and
/// runs its steps for it, where it waited for the lost reply for good.
TEST_F(PackagedSets, ARequestThatANoticeAnswersEndsAsAFailedOne)
{
    game.launch();
    GuidedFlowManager& manager = *GuidedFlowManager::singleton();
    manager.initGuidedFlow(952, "noticed", R"({"optional_steps": [{"type": "BASE_STEP",
        "observe": [{"event": "ASK", "eval": "*", "action_indecies": [0, 1, 2]},
                    {"event": "ACTION_FAILED", "eval": "UpdateTacticalTutorial", "action_indecies": [3]}],
        "actions": [{"type": "ENTER_STATE"}, {"type": "DISABLE_TOUCH"},
                    {"type": "TRIGGER_ACTION", "action_name": "UpdateTacticalTutorial",
                     "action_data": {"instruction_set_id": 901}},
                    {"type": "ENABLE_TOUCH"}]}]})",
                           0);
    GuidedFlow* flow = manager.getGuidedFlow("noticed");
    ASSERT_NO_FATAL_FAILURE(askIntoANoticeOnTheCall("UpdateTacticalTutorial", *flow));
    EXPECT_FALSE(flow->isAwaitingReply());
    EXPECT_TRUE(engine::eventDispatcher().isEnabled()) << "the failure's actions gave touch back";
}

/// A record that a return drops, or that a notice on another call drops, has ended as a failed one when its reply still
/// comes from the server: the flow ran its steps for the failure, and runs none for the reply, which ends it no
/// second time.
TEST_F(PackagedSets, ARequestThatEndedAsAFailedOneIsNotEndedAgainByItsLateReply)
{
    game.launch();
    GuidedFlowManager& manager = *GuidedFlowManager::singleton();
    const std::string instructions = R"({"optional_steps": [{"type": "BASE_STEP",
        "observe": [{"event": "ASK", "eval": "*", "action_indecies": [0, 1, 2]},
                    {"event": "ACTION_FAILED", "eval": "UpdateTacticalTutorial", "action_indecies": [3, 5]},
                    {"event": "ACTION_SUCCESS", "eval": "UpdateTacticalTutorial", "action_indecies": [4]}],
        "actions": [{"type": "ENTER_STATE"}, {"type": "DISABLE_TOUCH"},
                    {"type": "TRIGGER_ACTION", "action_name": "UpdateTacticalTutorial",
                     "action_data": {"instruction_set_id": 901}},
                    {"type": "WRITE_DATA", "data_write_path": "sessionData.failed", "data_type": "long",
                     "increment": true},
                    {"type": "WRITE_DATA", "data_write_path": "sessionData.succeeded", "data_type": "long",
                     "increment": true},
                    {"type": "ENABLE_TOUCH"}]}]})";
    int records = 0;
    for (const LateReply& order : lateReplies([] { GuidedFlowManager::fireEvent("ASK", "*"); })) {
        SCOPED_TRACE(order.name);
        const std::string name = "cut_short_" + std::to_string(records);
        manager.initGuidedFlow(953 + records, name, instructions, 0);
        GuidedFlow* flow = manager.getGuidedFlow(name);
        GuidedFlowManager::getUtil()->sessionData().clear();
        order.cutShort();
        game.settle();
        ASSERT_EQ(server.calls("UpdateTacticalTutorial").size(), static_cast<std::size_t>(++records))
            << "the server had the record";
        EXPECT_FALSE(flow->isAwaitingReply());
        EXPECT_EQ(stored("failed"), "1");
        EXPECT_EQ(stored("succeeded"), "") << "the late reply ran the steps of a success as well";
        EXPECT_TRUE(engine::eventDispatcher().isEnabled());
        manager.removeGuidedFlow(name, true);
    }
}

/// Of two records out at once, the one that waits in the client's queue is dropped by the check after a return, which
/// empties that queue, while the other is still answered: the drop ends as a failure once that reply has come, and the
/// flow waits for neither any more.
TEST_F(PackagedSets, OfTwoRecordsOutTheOneDroppedEndsAsAFailedOneWithTheOthersReply)
{
    game.launch();
    GuidedFlowManager& manager = *GuidedFlowManager::singleton();
    manager.initGuidedFlow(955, "twice", R"({"optional_steps": [{"type": "BASE_STEP",
        "observe": [{"event": "ASK", "eval": "*", "action_indecies": [0, 1]},
                    {"event": "ACTION_FAILED", "eval": "UpdateTacticalTutorial", "action_indecies": [2]}],
        "actions": [{"type": "ENTER_STATE"},
                    {"type": "TRIGGER_ACTION", "action_name": "UpdateTacticalTutorial",
                     "action_data": {"instruction_set_id": 901}},
                    {"type": "WRITE_DATA", "data_write_path": "sessionData.failed", "data_type": "long",
                     "increment": true}]}]})",
                           0);
    GuidedFlow* flow = manager.getGuidedFlow("twice");
    game.holdReply("UpdateTacticalTutorial");
    GuidedFlowManager::fireEvent("ASK", "*");
    server.awaitCalls("UpdateTacticalTutorial");
    GuidedFlowManager::fireEvent("ASK", "*");
    game.step();
    ActionDataManager::singleton()->retryFirstPoll(true);
    game.step(2);
    EXPECT_TRUE(flow->isAwaitingReply()) << "the first record is still out";
    EXPECT_EQ(stored("failed"), "");
    game.releaseReplies();
    game.settle();

    EXPECT_EQ(server.calls("UpdateTacticalTutorial").size(), 1u);
    EXPECT_FALSE(flow->isAwaitingReply());
    EXPECT_EQ(stored("failed"), "1");
}

/// Of two records out at once, the first is dropped by a notice on another call while the second, made after the
/// notice came and before the drop was told, still waits: each record ends once, the first as a failed one that its
/// late reply does not end again, the second with its reply.
TEST_F(PackagedSets, OfTwoRecordsOutTheOneANoticeDropsEndsOnceAndSoDoesTheOther)
{
    game.launch();
    GuidedFlowManager& manager = *GuidedFlowManager::singleton();
    manager.initGuidedFlow(956, "two_records", R"({"optional_steps": [{"type": "BASE_STEP",
        "observe": [{"event": "ASK", "eval": "*", "action_indecies": [0, 1]},
                    {"event": "ACTION_FAILED", "eval": "UpdateTacticalTutorial", "action_indecies": [2]},
                    {"event": "ACTION_SUCCESS", "eval": "UpdateTacticalTutorial", "action_indecies": [3]}],
        "actions": [{"type": "ENTER_STATE"},
                    {"type": "TRIGGER_ACTION", "action_name": "UpdateTacticalTutorial",
                     "action_data": {"instruction_set_id": 901}},
                    {"type": "WRITE_DATA", "data_write_path": "sessionData.failed", "data_type": "long",
                     "increment": true},
                    {"type": "WRITE_DATA", "data_write_path": "sessionData.succeeded", "data_type": "long",
                     "increment": true}]}]})",
                           0);
    GuidedFlow* flow = manager.getGuidedFlow("two_records");
    // The first record waits in the client's queue behind the other call, whose notice drops it; it still goes out.
    const Owner otherScreen = test::callIntoANotice(server);
    GuidedFlowManager::fireEvent("ASK", "*");
    // The notice's call has failed and taken the first record with it; the drop is told on the next frame, when the
    // second record is out already.
    game.waitUntil([&] { return !awaitsReply(otherScreen, "GetStoreData"); }, "the notice");
    GuidedFlowManager::fireEvent("ASK", "*");
    game.answerAlert("OK");
    game.settle();

    ASSERT_EQ(server.calls("UpdateTacticalTutorial").size(), 2u) << "the server had both records";
    EXPECT_FALSE(flow->isAwaitingReply());
    EXPECT_EQ(stored("failed"), "1") << "the dropped record";
    // The second record's reply is told by the request layer and by the flow's own action.
    EXPECT_EQ(stored("succeeded"), "2") << "the dropped record's late reply ended it a second time";
}

/// A flow's server action that hands its caller no notice, a server notice answering its call: the call is over, and
/// the flow hears of it as a failed one, where it waited for good.
TEST_F(PackagedSets, AnActionWithoutItsNoticeForTheCallerEndsAsAFailedOneWhenANoticeAnswersIt)
{
    game.launch();
    GuidedFlowManager& manager = *GuidedFlowManager::singleton();
    manager.initGuidedFlow(957, "store_notice", R"({"optional_steps": [{"type": "BASE_STEP",
        "observe": [{"event": "ASK", "eval": "*", "action_indecies": [0, 1, 2]},
                    {"event": "ACTION_FAILED", "eval": "GetStoreData", "action_indecies": [3, 4]}],
        "actions": [{"type": "ENTER_STATE"}, {"type": "DISABLE_TOUCH"},
                    {"type": "TRIGGER_ACTION", "action_name": "GetStoreData", "action_data": {}},
                    {"type": "WRITE_DATA", "data_write_path": "sessionData.failed", "data_type": "long",
                     "increment": true},
                    {"type": "ENABLE_TOUCH"}]}]})",
                           0);
    GuidedFlow* flow = manager.getGuidedFlow("store_notice");
    game.settle();
    server.clearJournal();
    ASSERT_NO_FATAL_FAILURE(askIntoANoticeOnTheCall("GetStoreData", *flow));
    EXPECT_FALSE(flow->isAwaitingReply());
    EXPECT_EQ(stored("failed"), "1");
    EXPECT_TRUE(engine::eventDispatcher().isEnabled()) << "the failure's actions gave touch back";
    EXPECT_EQ(server.calls("GetStoreData").size(), 1u);
}

/// A screen's call that a return or a notice on another call drops has not ended for the flows, which nothing told of
/// the drop: its reply, when the server still gives it, tells them of its success as every reply does, and a step that
/// waits for it goes on.
TEST_F(PackagedSets, AScreensCallThatWasDroppedStillTellsTheFlowsOfItsLateReply)
{
    game.launch();
    GuidedFlowManager& manager = *GuidedFlowManager::singleton();
    const std::string instructions = R"({"optional_steps": [{"type": "BASE_STEP",
        "observe": [{"event": "ASK", "eval": "*", "action_indecies": [0]},
                    {"event": "ACTION_SUCCESS", "eval": "UpdateTacticalTutorial", "action_indecies": [1]},
                    {"event": "ACTION_FAILED", "eval": "UpdateTacticalTutorial", "action_indecies": [2]}],
        "actions": [{"type": "ENTER_STATE"},
                    {"type": "WRITE_DATA", "data_write_path": "sessionData.succeeded", "data_type": "long",
                     "increment": true},
                    {"type": "WRITE_DATA", "data_write_path": "sessionData.failed", "data_type": "long",
                     "increment": true}]}]})";
    const int recordingScreen = 0;
    const auto record = [&] {
        callServer(&recordingScreen, "UpdateTacticalTutorial", {{"instruction_set_id", "901"}});
    };
    int records = 0;
    for (const LateReply& order : lateReplies(record)) {
        SCOPED_TRACE(order.name);
        const std::string name = "screen_call_" + std::to_string(records);
        manager.initGuidedFlow(963 + records, name, instructions, 0);
        GuidedFlowManager::getUtil()->sessionData().clear();
        GuidedFlowManager::fireEvent("ASK", "*");
        order.cutShort();
        game.settle();
        ASSERT_EQ(server.calls("UpdateTacticalTutorial").size(), static_cast<std::size_t>(++records))
            << "the server had the record";
        EXPECT_EQ(stored("succeeded"), "1") << "the late reply was told to no flow";
        EXPECT_EQ(stored("failed"), "");
        manager.removeGuidedFlow(name, true);
    }
}

TEST_F(PackagedSets, AManualTipAnswersAgainOnceTheFlowEnablesItsButtonAndAResetOpensItAnew)
{
    game.launch();
    GuidedFlowManager::singleton()->initGuidedFlow(960, "manual", R"({"optional_steps": [{"type": "TIP",
        "text": "tip_top_bar", "button_text": "tip_got_it", "target_node": "->hud", "arrow_loc": 3,
        "manual_close": true, "yes_action_indecies": [1],
        "observe": [{"event": "OPEN", "eval": "*", "action_indecies": [0]},
                    {"event": "AGAIN", "eval": "*", "action_indecies": [2]},
                    {"event": "RESET", "eval": "*", "action_indecies": [3]}],
        "actions": [{"type": "ENTER_STATE"},
                    {"type": "WRITE_DATA", "data_write_path": "sessionData.taps", "data_type": "long", "increment": true},
                    {"type": "TIP_BUTTON_ENABLE"}, {"type": "RESET_STEP"}]}]})",
                                                   0);
    GuidedFlowManager::fireEvent("OPEN", "*");
    game.waitForPopup("GenericTipPopup");
    game.tap("footer.btn_set_1.btn");
    game.settle();
    game.tap("footer.btn_set_1.btn");
    game.settle();
    EXPECT_EQ(stored("taps"), "1");
    ASSERT_TRUE(sceneStack().isCurrentPopup("GenericTipPopup"));

    GuidedFlowManager::fireEvent("AGAIN", "*");
    game.tap("footer.btn_set_1.btn");
    game.settle();
    EXPECT_EQ(stored("taps"), "2");

    const PopupScene* first = sceneStack().currentPopup.get();
    GuidedFlowManager::fireEvent("RESET", "*");
    game.waitForPopup("GenericTipPopup");
    EXPECT_NE(sceneStack().currentPopup.get(), first);
    EXPECT_EQ(sceneStack().getPopupCount(), 1);
}

class StaleTips : public test::Journey {
protected:
    static GuidedFlowManager& manager() { return *GuidedFlowManager::singleton(); }
    static std::string stored(const std::string& key) { return GuidedFlowManager::getUtil()->sessionData()[key]; }
};

/// Two tips under the top bar; the first also moves on when the flow hears "MOVE_ON", without an answer.
constexpr const char* kMovingOnFlow = R"({"mandatory_steps": [
    {"type": "TIP", "id": "first", "text": "tip_top_bar", "button_text": "tip_got_it", "target_node": "->hud",
     "arrow_loc": 3, "yes_action_indecies": [1],
     "observe": [{"event": "START_TIPS", "eval": "*", "action_indecies": [0]},
                 {"event": "MOVE_ON", "eval": "*", "action_indecies": [2]}],
     "actions": [{"type": "ENTER_STATE"},
                 {"type": "WRITE_DATA", "data_write_path": "sessionData.answer", "data_type": "string", "data_value": "first"},
                 {"type": "EXIT_AND_ENTER_NEXT_STEP"}]},
    {"type": "TIP", "id": "second", "text": "tip_lost_target", "button_text": "tip_got_it", "target_node": "->hud",
     "arrow_loc": 3, "yes_action_indecies": [0],
     "actions": [{"type": "WRITE_DATA", "data_write_path": "sessionData.answer", "data_type": "string",
                  "data_value": "second"}]}]})";

/// The back key answers the first tip on the next frame; before that frame the flow has moved on to the second, whose
/// bubble stands over the first. The late answer closes its own bubble and runs nothing of its step, which has moved
/// on: the second bubble stays, unanswered, and takes the player's tap.
TEST_F(StaleTips, ABackKeyThatLandsAsTheFlowMovesOnClosesOnlyItsOwnTip)
{
    game.launch();
    manager().initGuidedFlow(970, "moving", kMovingOnFlow, 0);
    GuidedFlowManager::fireEvent("START_TIPS", "*");
    game.waitForPopup("GenericTipPopup");
    const PopupScene* first = sceneStack().currentPopup.get();

    engine::eventDispatcher().dispatchKey(engine::KeyCode::Back, true);
    engine::eventDispatcher().dispatchKey(engine::KeyCode::Back, false);
    GuidedFlowManager::fireEvent("MOVE_ON", "*");
    ASSERT_NE(sceneStack().currentPopup.get(), first);
    const PopupScene* second = sceneStack().currentPopup.get();
    game.settle();

    EXPECT_EQ(sceneStack().currentPopup.get(), second);
    EXPECT_FALSE(sceneStack().isOnStack(first));
    EXPECT_EQ(stored("answer"), "");
    GuidedFlow* flow = manager().getGuidedFlow("moving");
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->getMandatoryStep(1)->getState(), BaseStep::State::Active);

    game.tap("footer.btn_set_1.btn");
    game.settle();
    EXPECT_EQ(stored("answer"), "second");
}

/// The flow moves on from a tip to a step that shows nothing and waits; the tip's bubble stays up, and the player
/// answers it after all. The answer closes the bubble and belongs to a step that has moved on: it runs nothing and,
/// above all, does not take touch away from the step that waits, which no next step would give back.
TEST_F(StaleTips, AnAnswerAfterItsStepHasMovedOnRunsNothingAndLeavesTouchOn)
{
    game.launch();
    manager().initGuidedFlow(971, "waiting", R"({"mandatory_steps": [
        {"type": "TIP", "id": "first", "text": "tip_top_bar", "button_text": "tip_got_it", "target_node": "->hud",
         "arrow_loc": 3, "yes_action_indecies": [1],
         "observe": [{"event": "START_TIPS", "eval": "*", "action_indecies": [0]},
                     {"event": "MOVE_ON", "eval": "*", "action_indecies": [2]}],
         "actions": [{"type": "ENTER_STATE"},
                     {"type": "WRITE_DATA", "data_write_path": "sessionData.answer", "data_type": "string",
                      "data_value": "first"},
                     {"type": "EXIT_AND_ENTER_NEXT_STEP"}]},
        {"type": "TIP", "id": "waits"}]})",
                             0);
    GuidedFlowManager::fireEvent("START_TIPS", "*");
    game.waitForPopup("GenericTipPopup");
    GuidedFlowManager::fireEvent("MOVE_ON", "*");
    game.settle();
    GuidedFlow* flow = manager().getGuidedFlow("waiting");
    ASSERT_NE(flow, nullptr);
    ASSERT_EQ(flow->getMandatoryStep(1)->getState(), BaseStep::State::Active);
    ASSERT_TRUE(sceneStack().isCurrentPopup("GenericTipPopup"));

    game.tap("footer.btn_set_1.btn");
    game.settle();
    EXPECT_EQ(sceneStack().getPopupCount(), 0);
    EXPECT_EQ(stored("answer"), "");
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());
}

/// A tip shown again waits behind the bubble of its earlier showing, which is still up. The old bubble's answer is not
/// the answer to the new one: it closes, and the new bubble comes and takes the answer that counts.
TEST_F(StaleTips, TheBubbleOfAnEarlierShowingDoesNotAnswerForTheNewOne)
{
    game.launch();
    manager().initGuidedFlow(972, "again", R"({"optional_steps": [{"type": "TIP", "repeatable": true,
        "text": "tip_top_bar", "button_text": "tip_got_it", "target_node": "->hud", "arrow_loc": 3, "cue_popup": true,
        "yes_action_indecies": [1, 3],
        "observe": [{"event": "OPEN", "eval": "*", "action_indecies": [0]},
                    {"event": "CLOSE", "eval": "*", "action_indecies": [2]}],
        "actions": [{"type": "ENTER_STATE"},
                    {"type": "WRITE_DATA", "data_write_path": "sessionData.taps", "data_type": "long", "increment": true},
                    {"type": "EXIT_STATE"}, {"type": "ENABLE_TOUCH"}]}]})",
                             0);
    GuidedFlowManager::fireEvent("OPEN", "*");
    game.waitForPopup("GenericTipPopup");
    const PopupScene* old = sceneStack().currentPopup.get();
    GuidedFlowManager::fireEvent("CLOSE", "*");
    GuidedFlowManager::fireEvent("OPEN", "*");
    game.settle();
    ASSERT_EQ(sceneStack().currentPopup.get(), old);
    ASSERT_EQ(sceneStack().getPopupCount(), 2);

    game.tap("footer.btn_set_1.btn");
    game.waitForPopup("GenericTipPopup");
    EXPECT_NE(sceneStack().currentPopup.get(), old);
    EXPECT_EQ(stored("taps"), "");

    game.tap("footer.btn_set_1.btn");
    game.settle();
    EXPECT_EQ(stored("taps"), "1");
    EXPECT_EQ(sceneStack().getPopupCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, TipJourney,
                         testing::Values(Setting{"Phone", test::kPhone, 3}, Setting{"Tablet", test::kTablet, 3},
                                         Setting{"ClassicPhone", test::kPhone, 2}),
                         [](const auto& setting) { return setting.param.name; });

} // namespace
} // namespace velloquin
