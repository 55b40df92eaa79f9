// The guided-flow engine on its own: the data store and its expressions, flows, steps, observers, actions and the
// manager's groups and removals, against a host that records what the screens were asked to do.
#include "Tutorials/GuidedFlow.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Tutorials/BaseStep.h"
#include "Tutorials/GuidedFlowAction.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "Tutorials/TutorialHost.h"
#include "Utilities/EventUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace velloquin;
using State = BaseStep::State;

// Stands in for the screens. Touch and HUD requests share one list, so a test can compare their
// order as well as their number; tips and scene data go to lists of their own.
struct RecordingHost : TutorialHost {
    void enableTouchUnderLock() override { calls.push_back("enable touch"); }
    void disableTouchUnderLock() override { calls.push_back("disable touch"); }
    void releaseTouchLock() override { calls.push_back("release touch"); }
    void setHudButtonsEnabled(bool enabled) override { calls.push_back(enabled ? "hud on" : "hud off"); }
    void showTip(const TipBubble& bubble, bool) override { tips.push_back(bubble); }
    // The one user variable that exists in these tests. Its value differs from what the tests
    // write, so a read shows which map answered.
    std::map<std::string, std::string> userVariables() const override { return {{"quenbryKey", "from hud"}}; }
    // A blank object is enough, since the tests look at the JSON handed to parseIntoSceneData()
    // and not at the object.
    engine::Ref<engine::Object> createSceneData(const GameJSONValue&) override
    {
        return engine::make<engine::Object>();
    }
    bool parseIntoSceneData(engine::Object*, const GameJSONValue& json) override
    {
        // Kept as text, which does not depend on how long the flow's own JSON lives.
        parsed.push_back(json.WriteToString());
        return true;
    }

    std::vector<std::string> calls;
    std::vector<TipBubble> tips;
    std::vector<std::string> parsed;
};

// Installs the recording host for the length of one test. The manager, its store and the models
// cache are singletons, so what a test leaves there can be seen by the next; the destructor takes
// the flows away.
class GuidedFlowTest : public ::testing::Test {
protected:
    GuidedFlowTest() { TutorialHost::install(&host); }
    ~GuidedFlowTest() override
    {
        // The order matters: removing the last flow gives touch and the HUD back through the host,
        // and removals that were put off run in the later frames. The host may be uninstalled only
        // after both, and before the member itself is destroyed.
        manager().removeAllGuidedFlows();
        runLaterFrames();
        TutorialHost::install(nullptr);
    }

    static GuidedFlowManager& manager() { return *GuidedFlowManager::singleton(); }
    static GuidedFlowUtil& store() { return *GuidedFlowManager::getUtil(); }
    // Lets the work queue run what was put off, such as a removal that was not asked for at once.
    // Three updates leave room for work that queues more work.
    static void runLaterFrames()
    {
        for (int frame = 0; frame < 3; ++frame)
            WorkQueue::getInstance()->update(1.0f / 60);
    }

    // The text has to make a flow, because the result is dereferenced even after a failed
    // expectation; tests of broken sets call initGuidedFlow() themselves. Flows are looked up by
    // name, so several may share the default id.
    GuidedFlow& start(const std::string& name, const std::string& json, int resume = 0, std::int32_t id = 1)
    {
        manager().initGuidedFlow(id, name, json, resume);
        GuidedFlow* flow = manager().getGuidedFlow(name);
        EXPECT_NE(flow, nullptr) << json;
        return *flow;
    }

    // The states of the mandatory steps in their order, so that one comparison covers the whole
    // flow. Optional steps are not among them.
    static std::vector<State> states(const GuidedFlow& flow)
    {
        std::vector<State> all;
        for (const auto& step : flow.getMandatorySteps())
            all.push_back(step->getState());
        return all;
    }

    RecordingHost host;
};

TEST_F(GuidedFlowTest, ExpressionsCutTheirOperandAtTheOperatorsWidth)
{
    struct Case {
        const char* expr;
        const char* value;
        bool expected;
    };
    // Text knows "=" and "!=" but no "==": a single "=" is cut from "==x", which therefore matches
    // "=x" and not "x". A star matches from either side, which is why later tests can fire "*" at
    // an observer. Plain text has to be equal as a whole; a common beginning is not enough.
    const Case strings[] = {
        {"*", "", true},
        {"abc", "*", true},
        {"!empty", "", false},
        {"!empty", "x", true},
        {"!=abc", "abd", true},
        {"!=abc", "abc", false},
        {"=x", "x", true},
        {"==x", "=x", true},
        {"==x", "x", false},
        {"EventStyle", "EventStyle", true},
        {"EventStyle", "EventStyleUltra", false},
    };
    for (const Case& test : strings)
        EXPECT_EQ(GuidedFlowUtil::evaluateAsString(test.expr, test.value), test.expected) << test.expr;

    struct IntCase {
        const char* expr;
        std::int64_t value;
        bool expected;
    };
    // The longer operator has to be tried first: were ">=10" read as ">", its operand "=10" would
    // parse as 0 and 9 would pass. The operand is cut from the front of the text by the operator's
    // width, wherever the operator stands. "1>5" thus loses its "1", ">5" parses as 0, and 1 > 0
    // holds although 1 > 5 does not.
    const IntCase numbers[] = {
        {">=10", 10, true}, {">=10", 9, false}, {"<=3", 3, true}, {"!=4", 4, false}, {"<5", 4, true},
        {">5", 5, false},   {"=7", 7, true},    {"5", 5, true},   {"1>5", 1, true}, // the operand "5" starts at 1: ">5"
        {"x>5", 1, true},                                                           // the operand ">5" parses as 0
    };
    for (const IntCase& test : numbers)
        EXPECT_EQ(GuidedFlowUtil::evaluateAsInt64(test.expr, test.value), test.expected) << test.expr;

    // Unlike text, the boolean form takes "==" as an operator, so "==true" and "=true" ask for the
    // same.
    EXPECT_TRUE(GuidedFlowUtil::evaluateAsBool("!=true", false));
    EXPECT_TRUE(GuidedFlowUtil::evaluateAsBool("==true", true));
    EXPECT_TRUE(GuidedFlowUtil::evaluateAsBool("=true", true));
    EXPECT_TRUE(GuidedFlowUtil::evaluateAsBool("yes", false)); // any operand but "true" tests for false
    // Leading blanks are skipped and the number ends at the first character that is no digit; a
    // text without a number gives 0.
    EXPECT_EQ(GuidedFlowUtil::parseInt64("  42abc"), 42);
    EXPECT_EQ(GuidedFlowUtil::parseInt64("abc"), 0);
}

TEST_F(GuidedFlowTest, WritesGoToTheSessionDataAndTheUserVariablesAreOnlyRead)
{
    // A key that was never written reads as 0 and is no error.
    EXPECT_EQ(store().readInt64Data("sessionData.count"), 0);
    store().writeData("sessionData.count", std::int64_t{5});
    // Numbers are stored as text, so what was written as an integer can be read as a string.
    EXPECT_EQ(store().readStringData("sessionData.count"), "5");

    // The part before the dot does not choose where a write goes: the value lands in the session
    // data under "quenbryKey", and the host's variable keeps its own.
    store().writeData("userVariableMap.quenbryKey", std::string("written"));
    EXPECT_EQ(store().readStringData("sessionData.quenbryKey"), "written");
    EXPECT_EQ(store().readStringData("userVariableMap.quenbryKey"), "from hud");
    EXPECT_EQ(store().readStringData("quenbryKey"), ""); // no "." selects no map
    EXPECT_EQ(store().readStringData("elsewhere.quenbryKey"), "");
}

TEST_F(GuidedFlowTest, ResumingCompletesTheStepsBeforeTheMatchingOne)
{
    // Four entries make three steps, numbered 0 to 2. "resume_index" is a label to be matched and
    // not a position: the 3 belongs to the step at index 2.
    const std::string set = R"({"mandatory_steps": [{"type": "BASE_STEP"}, {"type": "BASE_STEP"},
        {"type": "BASE_STEP", "resume_index": 3}, {"type": "NONE"}]})";
    GuidedFlow& resumed = start("resumed", set, 3);
    EXPECT_EQ(resumed.getMandatoryStepCount(), 3); // an unknown type takes no index
    EXPECT_EQ(states(resumed), (std::vector{State::Completed, State::Completed, State::Waiting}));
    // The index stands on the last completed step, one before the step that may be entered next.
    EXPECT_EQ(resumed.getCurrentIndex(), 1);
    EXPECT_TRUE(resumed.canEnterNufStep(*resumed.getMandatoryStep(2)));

    // No step carries the label 7, so the search runs through the whole list and completes all
    // three steps; none is left to enter.
    GuidedFlow& lost = start("lost", set, 7);
    EXPECT_EQ(states(lost), (std::vector{State::Completed, State::Completed, State::Completed}));
    EXPECT_FALSE(lost.canEnterNufStep(*lost.getMandatoryStep(2)));
}

TEST_F(GuidedFlowTest, ObserverGatesFollowTheStepsStateWhileTheCacheSeesEveryMatch)
{
    // START names no "eval_state" and so can open the flow at index -1, while EARLY, which asks
    // for WAITING, cannot. NEXT asks for WAITING as well, but on step 1 and at a time when the
    // index has reached 0, so it gets through.
    GuidedFlow& flow = start("gates", R"({"mandatory_steps": [
        {"type": "BASE_STEP", "observe": [
            {"event": "EARLY", "eval": "*", "eval_state": "WAITING", "action_indecies": [0]},
            {"event": "START", "eval": "*", "action_indecies": [0]},
            {"event": "FINISH", "eval": "*", "eval_state": "ACTIVE", "action_indecies": [1]},
            {"event": "SEEN", "eval": "*", "eval_state": "COMPLETED", "write_to_cache": true, "action_indecies": [2]}],
         "actions": [{"type": "ENTER_STATE"}, {"type": "EXIT_STATE"},
                     {"type": "WRITE_DATA", "data_write_path": "sessionData.ran", "data_type": "string", "data_value": "yes"}]},
        {"type": "BASE_STEP", "observe": [{"event": "NEXT", "eval": "*", "eval_state": "WAITING", "action_indecies": [0]}],
         "actions": [{"type": "ENTER_STATE"}]}], "auto_remove_tutorial": false})");

    GuidedFlowManager::fireEvent("EARLY", "x");
    EXPECT_EQ(flow.getMandatoryStep(0)->getState(), State::Waiting); // index -1: no gate opens
    // FINISH asks for an active step, and step 0 still waits, so its exit action does not run.
    GuidedFlowManager::fireEvent("FINISH", "x");
    EXPECT_EQ(flow.getMandatoryStep(0)->getState(), State::Waiting);
    GuidedFlowManager::fireEvent("START", "x");
    EXPECT_EQ(flow.getMandatoryStep(0)->getState(), State::Active);
    GuidedFlowManager::fireEvent("FINISH", "x");
    EXPECT_EQ(flow.getMandatoryStep(0)->getState(), State::Completed);

    // Step 0 is the last step now: its gate opens, but its observers went quiet when it exited.
    GuidedFlowManager::fireEvent("SEEN", "payload");
    // Writing to the cache and running the actions are separate: the match alone stores the
    // payload under the event's name, while WRITE_DATA did not run and "ran" stays empty.
    EXPECT_EQ(store().sessionData()["SEEN"], "payload");
    EXPECT_EQ(store().readStringData("sessionData.ran"), "");

    GuidedFlowManager::fireEvent("NEXT", "x");
    EXPECT_EQ(flow.getMandatoryStep(1)->getState(), State::Active);
}

TEST_F(GuidedFlowTest, APayloadOfAnotherKindThanTheEventsMatchesNothing)
{
    // Each event has a kind of payload that it expects: a number for ENTER_EVENT, a node for
    // BTN_TAP. The observers name no "eval_state", so nothing but the payload's kind can keep the
    // step waiting.
    GuidedFlow& flow = start("kinds", R"({"optional_steps": [{"type": "BASE_STEP", "observe": [
        {"event": "ENTER_EVENT", "eval": ">=1", "write_to_cache": true, "action_indecies": [0]},
        {"event": "BTN_TAP", "eval": "?PlacableButton", "action_indecies": [0]}],
        "actions": [{"type": "ENTER_STATE"}]}]})");
    BaseStep& step = *flow.getOptionalSteps()[0];

    GuidedFlowManager::fireEvent("ENTER_EVENT", "5"); // a text where a number belongs
    GuidedFlowManager::fireEvent("BTN_TAP", "PlacableButton");
    EXPECT_EQ(step.getState(), State::Waiting);
    // A payload of the wrong kind is no match, so "write_to_cache" has no effect either.
    EXPECT_EQ(store().sessionData().count("ENTER_EVENT"), 0u);

    // The same five as an integer satisfies ">=1": the step enters, and the cache holds the number
    // as text.
    GuidedFlowManager::fireEvent("ENTER_EVENT", std::int64_t{5});
    EXPECT_EQ(step.getState(), State::Active);
    EXPECT_EQ(store().sessionData()["ENTER_EVENT"], "5");
}

TEST_F(GuidedFlowTest, MoveStepByWalksBothWays)
{
    // Five steps, of which step 1 jumps two ahead to step 3 and step 3 goes two back to step 1.
    // Step 4 is there to show that neither move touches what lies beyond.
    GuidedFlow& flow = start("moves", R"({"auto_remove_tutorial": false, "mandatory_steps": [
        {"type": "BASE_STEP", "observe": [{"event": "GO", "eval": "*", "action_indecies": [0]}],
         "actions": [{"type": "ENTER_STATE"}]},
        {"type": "BASE_STEP", "observe": [{"event": "JUMP", "eval": "*", "eval_state": "ACTIVE", "action_indecies": [0]}],
         "actions": [{"type": "MOVE_STEP_BY", "num_steps": 2}]},
        {"type": "BASE_STEP"},
        {"type": "BASE_STEP", "observe": [
            {"event": "BACK", "eval": "*", "eval_state": "ACTIVE", "action_indecies": [0]}],
         "actions": [{"type": "MOVE_STEP_BY", "num_steps": -2}]},
        {"type": "BASE_STEP"}]})");
    GuidedFlowManager::fireEvent("GO", "*");
    // No action in this set leads from step 0 to step 1, so the test walks there by hand, leaving
    // the old step before entering the new one.
    flow.getMandatoryStep(0)->onExitState();
    flow.getMandatoryStep(1)->onEnterState();

    GuidedFlowManager::fireEvent("JUMP", "*");
    // From 1 by 2 is 3: the step that moved and the one passed over both count as completed.
    EXPECT_EQ(states(flow),
              (std::vector{State::Completed, State::Completed, State::Completed, State::Active, State::Waiting}));

    // Back, every step from the destination to the one that moved is still to come, and listens again.
    GuidedFlowManager::fireEvent("BACK", "*");
    EXPECT_EQ(states(flow),
              (std::vector{State::Completed, State::Active, State::Waiting, State::Waiting, State::Waiting}));
    for (int index : {1, 2, 3})
        EXPECT_TRUE(flow.getMandatoryStep(index)->getObserversActive()) << index;
    // The index follows the move back, from 3 to 1; otherwise the gates would still be judged from
    // step 3.
    EXPECT_EQ(flow.getCurrentIndex(), 1);

    GuidedFlowManager::fireEvent("JUMP", "*");
    EXPECT_EQ(states(flow),
              (std::vector{State::Completed, State::Completed, State::Completed, State::Active, State::Waiting}));
    GuidedFlowManager::fireEvent("BACK", "*");
    EXPECT_EQ(flow.getMandatoryStep(1)->getState(), State::Active) << "the step that moved back moves back again";
}

TEST_F(GuidedFlowTest, MoveStepByExitsTheStepWhereItMovesNothing)
{
    struct Case {
        const char* name;
        int numSteps;
        bool optional;
    };
    // From step 1 of three, or from an optional step numbered 1, while step 1 is active.
    const Case cases[] = {
        {"zero", 0, false}, {"to step 0", -1, false}, {"past the end", 2, false}, {"optional", 1, true}};
    // Steps 0 to 2 exist. From step 1 the moves lead to 1 itself, to 0, and to 3, which is past
    // the end; none of them is carried out, and the step is left all the same. For the optional
    // step, 1 + 1 would be a valid mandatory index, but its move must not touch the mandatory
    // steps.
    for (const Case& test : cases) {
        const std::string move = R"({"type": "MOVE_STEP_BY", "num_steps": )" + std::to_string(test.numSteps) + "}";
        GuidedFlow& flow = start(test.name, R"({"auto_remove_tutorial": false, "mandatory_steps": [
            {"type": "BASE_STEP", "observe": [{"event": "GO", "eval": "*", "action_indecies": [0, 1]}],
             "actions": [{"type": "ENTER_STATE"}, {"type": "EXIT_AND_ENTER_NEXT_STEP"}]},
            {"type": "BASE_STEP", "observe": [{"event": "MOVE", "eval": "*", "action_indecies": [0]}],
             "actions": [)" + move + R"(]},
            {"type": "BASE_STEP"}],
            "optional_steps": [{"type": "BASE_STEP"}, {"type": "BASE_STEP",
             "observe": [{"event": "MOVE_OPTIONAL", "eval": "*", "action_indecies": [0, 1]}],
             "actions": [{"type": "ENTER_STATE"}, )" +
                                                move + "]}]}");
        // Runs two actions in a row: step 0 enters, then exits and enters step 1, from which each
        // case starts.
        GuidedFlowManager::fireEvent("GO", "*");
        ASSERT_EQ(states(flow), (std::vector{State::Completed, State::Active, State::Waiting})) << test.name;

        GuidedFlowManager::fireEvent(test.optional ? "MOVE_OPTIONAL" : "MOVE", "*");
        // The step that ran the move is the one that ends. In the optional case that is the
        // optional step, and mandatory step 1 stays active.
        const State stepOne = test.optional ? State::Active : State::Completed;
        EXPECT_EQ(states(flow), (std::vector{State::Completed, stepOne, State::Waiting})) << test.name;
        EXPECT_EQ(flow.getCurrentIndex(), 1) << test.name;
        // The optional step listens in the first three cases too, but to another event, so it has
        // to be waiting still.
        const State optionalStep = test.optional ? State::Completed : State::Waiting;
        EXPECT_EQ(flow.getOptionalSteps()[1]->getState(), optionalStep) << test.name;
        // Removed at once, so that this flow does not hear the next case's GO.
        manager().removeGuidedFlow(test.name, true);
    }
}

TEST_F(GuidedFlowTest, AnActionReadsTheFirstOfEqualNames)
{
    // The names "type" and "num_steps" each stand twice in one action. The first pair moves by 1,
    // from step 1 to step 2; the second count would lead to step 3, and the second type would end
    // the tutorial.
    GuidedFlow& flow = start("twice", R"({"auto_remove_tutorial": false, "mandatory_steps": [
        {"type": "BASE_STEP", "observe": [{"event": "GO", "eval": "*", "action_indecies": [0]}],
         "actions": [{"type": "ENTER_STATE"}]},
        {"type": "BASE_STEP", "observe": [{"event": "JUMP", "eval": "*", "eval_state": "ACTIVE", "action_indecies": [0]}],
         "actions": [{"num_steps": 1, "type": "MOVE_STEP_BY", "num_steps": 2, "type": "EXIT_TUTORIAL"}]},
        {"type": "BASE_STEP"}, {"type": "BASE_STEP"}]})");
    EXPECT_EQ(flow.getMandatoryStep(1)->getActions().at(0)->getType(), "MOVE_STEP_BY");
    GuidedFlowManager::fireEvent("GO", "*");
    flow.getMandatoryStep(0)->onExitState();
    flow.getMandatoryStep(1)->onEnterState();

    GuidedFlowManager::fireEvent("JUMP", "*");
    // Step 2 is active and step 3 waits, which tells a move by 1 from a move by 2.
    EXPECT_EQ(states(flow), (std::vector{State::Completed, State::Completed, State::Active, State::Waiting}));
}

TEST_F(GuidedFlowTest, EvalAndWriteDataCountRetries)
{
    // One event runs actions 0, 1 and 2 in that order, so the count is raised before it is tested.
    // Actions 3 and 4 are not in the observer's list and run just as branches of EVAL.
    GuidedFlow& flow = start("retries", R"({"optional_steps": [{"type": "BASE_STEP",
        "observe": [{"event": "TRY", "eval": "*", "action_indecies": [0, 1, 2]}],
        "actions": [{"type": "ENTER_STATE"},
            {"type": "WRITE_DATA", "data_write_path": "sessionData.tries", "data_type": "long", "increment": true},
            {"type": "EVAL", "data_read_path": "sessionData.tries", "data_type": "long", "eval": ">=2",
             "true_actions": [3], "false_actions": [4]},
            {"type": "WRITE_DATA", "data_write_path": "sessionData.verdict", "data_type": "string", "data_value": "enough"},
            {"type": "EXIT_STATE"}]}]})");
    BaseStep& step = *flow.getOptionalSteps()[0];
    GuidedFlowManager::fireEvent("TRY", "*");
    // The missing count starts at 0 and becomes 1. Since ">=2" fails for 1, the false branch runs
    // action 4, which exits, and the verdict of action 3 is not written.
    EXPECT_EQ(store().readStringData("sessionData.tries"), "1");
    EXPECT_EQ(step.getState(), State::Completed); // the false branch exited
    EXPECT_EQ(store().readStringData("sessionData.verdict"), "");
}

TEST_F(GuidedFlowTest, AnIncrementStopsAtTheLargestCount)
{
    // The observer has no "eval_state", so it goes on counting when TRY comes again to the step
    // that the first round made active.
    start("counter", R"({"optional_steps": [{"type": "BASE_STEP",
        "observe": [{"event": "TRY", "eval": "*", "action_indecies": [0, 1]}],
        "actions": [{"type": "ENTER_STATE"},
            {"type": "WRITE_DATA", "data_write_path": "sessionData.tries", "data_type": "long", "increment": true}]}]})");
    // One below the largest count goes up to it, and the largest stays where it is instead of
    // wrapping to a negative number. A text too long for 64 bits reads as the largest. The
    // smallest value shows that negative counts still go up by one.
    for (const auto& [stored, written] : {std::pair{"9223372036854775806", "9223372036854775807"},
                                          std::pair{"9223372036854775807", "9223372036854775807"},
                                          std::pair{"99999999999999999999", "9223372036854775807"},
                                          std::pair{"-9223372036854775808", "-9223372036854775807"}}) {
        // Written as text, since the third value would not fit the integer form of writeData().
        store().writeData("sessionData.tries", std::string(stored));
        GuidedFlowManager::fireEvent("TRY", "*");
        EXPECT_EQ(store().readStringData("sessionData.tries"), written) << stored;
    }
}

TEST_F(GuidedFlowTest, OnlyTheHighestPriorityOfAGroupActsAndTheNextTakesOver)
{
    // The models tie a flow to its group: "instruction_set_id" is matched with the id that
    // initGuidedFlow() gets. Sets 11 and 13 share priority 5 in "tours", 12 has 3, and 14 belongs
    // to no group.
    ModelsCache::singleton()->storeModels(parseJson(R"([
        {"$": "TacticalTutorialData", "id": 1, "instruction_set_id": 11, "priority_group": "tours", "priority": 5},
        {"$": "TacticalTutorialData", "id": 2, "instruction_set_id": 12, "priority_group": "tours", "priority": 3},
        {"$": "TacticalTutorialData", "id": 3, "instruction_set_id": 13, "priority_group": "tours", "priority": 5},
        {"$": "TacticalTutorialData", "id": 4, "instruction_set_id": 14, "priority_group": "", "priority": 9}])"));
    const std::string set = R"({"mandatory_steps": [{"type": "BASE_STEP"}]})";
    GuidedFlow& high = start("high", set, 0, 11);
    GuidedFlow& low = start("low", R"({"enabled": false, "mandatory_steps": [{"type": "BASE_STEP"}]})", 0, 12);
    GuidedFlow& loose = start("loose", R"({"enabled": false})", 0, 14);
    EXPECT_TRUE(high.isEnabled());
    EXPECT_FALSE(low.isEnabled());
    EXPECT_FALSE(loose.isEnabled()); // no group: its own word holds
    EXPECT_TRUE(loose.getGroup().empty());

    GuidedFlow& second = start("second", set, 0, 13);
    // The list runs from the highest priority down, and among equals the newcomer stands first.
    // Equals act together, so "high" stays enabled beside "second".
    EXPECT_EQ(manager().getGroup("tours"), (std::vector{&second, &high, &low}));
    EXPECT_TRUE(second.isEnabled());
    EXPECT_TRUE(high.isEnabled());

    // With false the removal is queued; with true, as further down, it happens within the call.
    manager().removeGuidedFlow("second", false);
    EXPECT_NE(manager().getGuidedFlow("second"), nullptr); // until the work order runs
    runLaterFrames();
    EXPECT_EQ(manager().getGuidedFlow("second"), nullptr);
    manager().removeGuidedFlow("high", true);
    // With both flows of priority 5 gone, priority 3 has its turn. The group's choice outweighs
    // the "enabled": false in the flow's own text.
    EXPECT_TRUE(low.isEnabled());
}

TEST_F(GuidedFlowTest, ARemovedFlowThatAwaitsItsReplyStaysOutOfItsGroupsTurns)
{
    // Two priorities in a group of its own, so that flows of other tests cannot take part in the
    // turns.
    ModelsCache::singleton()->storeModels(parseJson(R"([
        {"$": "TacticalTutorialData", "id": 5, "instruction_set_id": 21, "priority_group": "waits", "priority": 5},
        {"$": "TacticalTutorialData", "id": 6, "instruction_set_id": 22, "priority_group": "waits", "priority": 3}])"));
    const std::string set = R"({"mandatory_steps": [{"type": "BASE_STEP",
        "observe": [{"event": "GO", "eval": "*", "action_indecies": [0]}], "actions": [{"type": "ENTER_STATE"}]}]})";
    GuidedFlow& old = start("tour", set, 0, 21);
    GuidedFlow& low = start("later", set, 0, 22);
    // An awaited reply keeps the object alive: removal, even at once, just marks it for deletion,
    // because the reply still has to find its flow.
    old.addAwaitedReply(); // as a server action of its steps would
    manager().removeGuidedFlow("tour", true);
    ASSERT_TRUE(old.isPendingDelete());
    EXPECT_FALSE(old.isEnabled());

    // Started again under its name, as a reset does: only the new flow runs, and the old one stays idle.
    GuidedFlow& again = start("tour", set, 0, 21);
    // The marked flow keeps its place in the list although it may not act. It must not block its
    // successor, nor may "later" step in while the new "tour" runs.
    EXPECT_EQ(manager().getGroup("waits"), (std::vector{&again, &old, &low}));
    EXPECT_TRUE(again.isEnabled());
    EXPECT_FALSE(old.isEnabled());
    EXPECT_FALSE(low.isEnabled());
    GuidedFlowManager::fireEvent("GO", "*");
    EXPECT_EQ(again.getMandatoryStep(0)->getState(), State::Active);
    EXPECT_EQ(old.getMandatoryStep(0)->getState(), State::Waiting);

    // The last reply deletes the old flow; the one after it in the list takes over, as any removal hands over.
    old.removeAwaitedReply();
    // `old` is destroyed here and must not be read afterwards. The turn passes by position in the
    // list: "later" is enabled even though the new "tour", with the higher priority, still runs.
    manager().deleteDetachedFlow(old);
    EXPECT_EQ(manager().getGroup("waits"), (std::vector{&again, &low}));
    EXPECT_TRUE(low.isEnabled());
    runLaterFrames();
}

TEST_F(GuidedFlowTest, ResetTutorialStartsTheFlowAgainFromItsStoredText)
{
    // RESET runs two actions, the reset and then an exit. The exit is there to be skipped: if the
    // old flow went on after its reset, step 0 would end up completed.
    GuidedFlow& first = start("again", R"({"mandatory_steps": [
        {"type": "BASE_STEP", "observe": [{"event": "GO", "eval": "*", "action_indecies": [0]},
                                          {"event": "RESET", "eval": "*", "action_indecies": [1, 2]}],
         "actions": [{"type": "ENTER_STATE"}, {"type": "RESET_TUTORIAL"}, {"type": "EXIT_STATE"}]},
        {"type": "BASE_STEP"}]})");
    GuidedFlowManager::fireEvent("GO", "*");
    ASSERT_EQ(first.getMandatoryStep(0)->getState(), State::Active);

    GuidedFlowManager::fireEvent("RESET", "*");
    GuidedFlow* second = manager().getGuidedFlow("again");
    ASSERT_NE(second, nullptr);
    // Both flows exist at this moment under one name, and the lookup gives the new one. `first`
    // may be read only until the later frames run, since the old flow may be gone after them.
    EXPECT_NE(second, &first);
    EXPECT_TRUE(first.isStopped());
    // The stopped flow ran none of what followed the reset in the same list.
    EXPECT_EQ(first.getMandatoryStep(0)->getState(), State::Active);
    EXPECT_EQ(states(*second), (std::vector{State::Waiting, State::Waiting}));
    // The new flow has entered nothing, so none of the old flow's progress was carried over.
    EXPECT_EQ(second->getCurrentIndex(), -1);
    runLaterFrames();
}

TEST_F(GuidedFlowTest, WhatTheFlowsHeldComesBackWhenTheLastGoes)
{
    // One optional step holds back both touch and the HUD buttons, so that the removal has two
    // things to undo.
    start("holder", R"({"optional_steps": [{"type": "BASE_STEP",
        "observe": [{"event": "HOLD", "eval": "*", "action_indecies": [0, 1, 2]}],
        "actions": [{"type": "ENTER_STATE"}, {"type": "DISABLE_TOUCH"}, {"type": "DISABLE_HUD_BUTTONS"}]}]})");
    // An empty object is a valid set: it makes a flow without steps, which still counts as
    // running.
    start("other", R"({})", 0, 2);
    GuidedFlowManager::fireEvent("HOLD", "*");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"disable touch", "hud off"}));

    manager().removeGuidedFlow("holder", true);
    EXPECT_EQ(host.calls.size(), 2u); // another flow still runs
    manager().removeGuidedFlow("other", true);
    // Giving back is tied to the last flow and not to the one that did the holding. Touch comes
    // first, then the HUD.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"disable touch", "hud off", "release touch", "hud on"}));
}

TEST_F(GuidedFlowTest, TouchHeldBackComesBackOnceWhenAServerCallFails)
{
    start("holder", R"({"optional_steps": [{"type": "BASE_STEP",
        "observe": [{"event": "HOLD", "eval": "*", "action_indecies": [0, 1]}],
        "actions": [{"type": "ENTER_STATE"}, {"type": "DISABLE_TOUCH"}]}]})");
    GuidedFlowManager::fireEvent("HOLD", "*");
    // Two failures in a row give a single "enable touch"; a second one would show up in the list
    // as a third entry.
    EventUtil::fireEvent(kActionFailureEvent, std::string("InitializeEvent"));
    EventUtil::fireEvent(kActionFailureEvent, std::string("Poll"));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"disable touch", "enable touch"}));

    // The last flow's removal still releases the touch lock, although touch had come back before.
    // A failure after that adds nothing, since no flow holds touch any more.
    manager().removeGuidedFlow("holder", true);
    EventUtil::fireEvent(kActionFailureEvent, std::string("Poll"));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"disable touch", "enable touch", "release touch"}));
}

TEST_F(GuidedFlowTest, IdsWaitForTheGameDataAndBrokenSetsMakeNoFlow)
{
    // Four ids, one good set: 21 is an object, 22 is no JSON, 23 is JSON but a list, and 99 has no
    // model at all.
    ModelsCache::singleton()->storeModels(parseJson(R"([
        {"$": "InstructionSetData", "id": 21, "name": "first", "instruction": "{\"mandatory_steps\": []}"},
        {"$": "InstructionSetData", "id": 22, "name": "broken", "instruction": "{not json"},
        {"$": "InstructionSetData", "id": 23, "name": "list", "instruction": "[1, 2]"}])"));
    // The ids are kept but nothing starts until setHasLocalizationData() is called.
    manager().proccessIncommingInstructionIds(parseJson("[21, 22, 23, 99]"));
    EXPECT_TRUE(manager().getGuidedFlows().empty());

    manager().setHasLocalizationData();
    // The flow takes its name from the model. The three bad ids leave no flow behind, and they do
    // not keep the good one from starting.
    EXPECT_NE(manager().getGuidedFlow("first"), nullptr);
    EXPECT_EQ(manager().getGuidedFlows().size(), 1u);
}

TEST_F(GuidedFlowTest, TipsAskForTheirBubbleAndReportAMissingTarget)
{
    // The tip points into a popup, and none is open. The second step is there as a witness: it
    // listens for the missing target and stores the payload, which is the tip's id.
    GuidedFlow& flow = start("tips", R"({"mandatory_steps": [{"type": "TIP", "id": "tip_one", "text": "tip_text",
        "button_text": "ok", "target_node": "->popup.btn", "skip_if_node_not_found": true,
        "tap_action_indecies": [1], "yes_action_indecies": [2],
        "observe": [{"event": "GO", "eval": "*", "action_indecies": [0]}],
        "actions": [{"type": "ENTER_STATE"}, {"type": "EXIT_STATE"}, {"type": "PIXLOG"}]},
        {"type": "TIP", "text": "second_tip", "observe": [{"event": "TARGET_NODE_NOT_FOUND", "eval": "tip_one",
        "write_to_cache": true}]}]})");
    auto& tip = *flow.getMandatoryStep(0);
    GuidedFlowManager::fireEvent("GO", "*");
    // The step is entered although its bubble is skipped, so the flow does not hang on a missing
    // node.
    EXPECT_EQ(tip.getState(), State::Active);
    EXPECT_TRUE(host.tips.empty()); // skipped: no popup to point into
    EXPECT_EQ(store().sessionData()["TARGET_NODE_NOT_FOUND"], "tip_one");
}

TEST_F(GuidedFlowTest, BrokenInstructionSetsSkipWhatTheyGetWrongAndLeaveNothingHeld)
{
    // In turn: a step list that is no list; entries that are no steps; bad events, indexes and
    // actions; a tip with wrong types and targets that lead nowhere; and a screen that does not
    // exist, with flags of the wrong type.
    const char* const broken[] = {
        R"({"mandatory_steps": {"type": "BASE_STEP"}})",
        R"({"mandatory_steps": [7, "TIP", null, {"type": 3}, {"type": "BASE_STEP", "observe": "BTN_TAP"}]})",
        R"({"mandatory_steps": [{"type": "BASE_STEP", "observe": [{"eval": "*"}, {"event": "HIT", "eval": "*",
            "action_indecies": ["0", -1, 9, 0, 1, 2, 3]}], "actions": [{"type": "ENTER_STATE"}, {"type": "NO_SUCH_KIND"},
            {"name": "no type"}, {"type": "DISABLE_TOUCH"}, {"type": "MOVE_STEP_BY", "num_steps": "x"}]}]})",
        R"({"optional_steps": [{"type": "TIP", "text": 5, "arrow_loc": "left", "target_node": "->nowhere.at.all",
            "target_node_range": "->scene.[#x]", "observe": [{"event": "HIT", "eval": "*", "action_indecies": [0, 1]}],
            "actions": [{"type": "ENTER_STATE"}, {"type": "TRIGGER_ACTION", "action_data": "not an object"},
            {"type": "EVAL"}, {"type": "WRITE_DATA", "data_type": "long"}, {"type": "CREATE_OBSERVER", "observe": 3}]}]})",
        R"({"mandatory_steps": [{"type": "NAVIGATE", "popup": "NoSuchPopup", "observe": [{"event": "HIT",
            "action_indecies": [0]}], "actions": [{"type": "ENTER_STATE"}, {"type": "COMPLETE_MANDETORY_STEPS"}]}],
            "enabled": "sometimes", "auto_remove_tutorial": []})",
    };
    int id = 100;
    for (const char* text : broken) {
        // Raised before use, so the flows get the ids 101 to 105 and, through them, names that
        // differ.
        ++id;
        manager().initGuidedFlow(id, "broken " + std::to_string(id), text, 0);
    }
    // The text of each set is valid JSON with an object on top, so each one makes a flow, however
    // little of it can be used.
    ASSERT_EQ(manager().getGuidedFlows().size(), std::size(broken));
    // Later rounds meet steps that have already entered or finished. Touch must not be held a
    // second time, nor the tip shown again.
    for (int round = 0; round < 3; ++round) {
        GuidedFlowManager::fireEvent("HIT", "*");
        // A tap without a node is a payload too and has to pass through the observers without
        // being followed.
        GuidedFlowManager::fireEvent("BTN_TAP", static_cast<engine::Node*>(nullptr));
    }
    // One list ran its indexes in order, skipping those out of range and the kind that names nothing: it entered,
    // held touch, and its move by a count that is no number moved nothing but exited the step, which then ran no
    // more. A tip whose target is nowhere showed without one.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "disable touch"), 1);
    ASSERT_EQ(host.tips.size(), 1u);
    EXPECT_FALSE(host.tips[0].target);

    manager().removeAllGuidedFlows();
    EXPECT_TRUE(manager().getGuidedFlows().empty());
    // No set disabled the HUD buttons, so no "hud on" follows and the release of touch is the last
    // call.
    EXPECT_EQ(host.calls.back(), "release touch");
    // Flows without a group are listed under the empty name, and that list has to be emptied along
    // with the flows.
    EXPECT_TRUE(manager().getGroup("").empty());
}

TEST_F(GuidedFlowTest, AStoredTextReachesAScreensDataAsItWasWritten)
{
    // Quotes and a backslash are the characters that JSON has to escape. Put into the step's data
    // as they are, the first quote would end the string early.
    store().writeData("sessionData.name", std::string(R"(Ann "Jo" \ Lee)"));
    GuidedFlow& flow = start("names", R"({"optional_steps": [{"type": "NAVIGATE", "scene_data": {"type": "Any"},
        "observe": [{"event": "NAME", "eval": "*", "action_indecies": [0, 1]}],
        "actions": [{"type": "ENTER_STATE"}, {"type": "UPDATE_KEY_TO_DATA", "key": "scene_data.title",
                     "data_read_path": "sessionData.name", "data_type": "string"}]}]})");
    GuidedFlowManager::fireEvent("NAME", "*");
    ASSERT_EQ(flow.getOptionalSteps()[0]->getState(), State::Active);
    // One parse means that the screen's data was built a single time, with the updated title
    // already in it.
    ASSERT_EQ(host.parsed.size(), 1u);
    // Parsing the recorded text again undoes the escaping, so the comparison is with the name as
    // it was stored.
    EXPECT_EQ(parseJson(host.parsed[0])["title"].GetString(), R"(Ann "Jo" \ Lee)");
}

} // namespace
