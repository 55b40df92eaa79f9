/*
 * Times guided flows in two situations: a button tap while many steps observe taps, and the
 * building of one very long flow. The flows are generated as JSON text and handed to
 * `GuidedFlowManager`. Each figure has a reference made from the same data: resolving all the
 * observed paths once for the tap, and merely parsing the same text for the build.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/GameDriver.h"
#include "Tutorials/BaseStep.h"
#include "Tutorials/GuidedFlow.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Widgets/PlacableButton.h"

#include <string>
#include <vector>

using namespace velloquin;

namespace {

// The division is rounded up so that there are at least 300 observers: 300 / 8 + 1 = 38 for each
// flow, 304 in all.
constexpr int kFlows = 8;
constexpr int kObserversPerFlow = 300 / kFlows + 1;
constexpr int kLongSetSteps = 500;

/// Paths into the scene's layout that name other widgets than the one tapped.
std::vector<std::string> targetPaths()
{
    // One path for each observer of every flow, 304 in all, going round the six kinds in turn; the
    // last kind stands for a path that leads nowhere.
    std::vector<std::string> paths;
    for (int i = 0; paths.size() < kObserversPerFlow * kFlows; ++i) {
        const char* const kinds[] = {"header.btn_back", "->scene.content",  "->popup.footer.btn",
                                     "->hud.btn_menu",  "header.txt_title", "no.such.widget"};
        paths.push_back(kinds[i % std::size(kinds)]);
    }
    return paths;
}

// Each flow takes its own slice of the paths: flow 0 has 0 to 37 and flow 7 has 266 to 303, so
// `flow` must stay below `kFlows`. All its observers wait for the same event and point at the
// step's only action, index 0.
std::string flowWatchingTaps(const std::vector<std::string>& paths, int flow)
{
    std::string observers;
    for (int i = 0; i < kObserversPerFlow; ++i) {
        observers += std::string(i ? "," : "") + R"({"event": "BTN_TAP", "eval": ")" +
                     paths[flow * kObserversPerFlow + i] + R"(", "action_indecies": [0]})";
    }
    return R"({"optional_steps": [{"type": "BASE_STEP", "observe": [)" + observers +
           R"(], "actions": [{"type": "ENTER_STATE"}]}]})";
}

// Each step carries two observers and three actions, so that the build has nested data to read at
// every step. The observers refer to actions by their place in the list, counted from 0: entering
// a state leads to action 0, a button tap to actions 1 and 2. Step 0 watches for state -1, step 1
// for state 0, and so on.
std::string longSet()
{
    std::string steps;
    for (int i = 0; i < kLongSetSteps; ++i) {
        steps += std::string(i ? "," : "") + R"({"type": "TIP", "id": "step_)" + std::to_string(i) +
                 R"(", "text": "tip_top_bar", "target_node": "->hud", "resume_index": )" + std::to_string(i) +
                 R"(, "scene_data": {"type": "GenericTipPopupData", "arrow_location": 3},
                    "observe": [{"event": "ENTER_STATE", "eval": ")" +
                 std::to_string(i - 1) +
                 R"(", "action_indecies": [0]}, {"event": "BTN_TAP", "eval": "?PlacableButton",
                    "action_indecies": [1, 2]}],
                    "actions": [{"type": "ENTER_STATE"}, {"type": "WRITE_DATA", "data_write_path": "sessionData.n",
                    "data_type": "long", "increment": true}, {"type": "EXIT_AND_ENTER_NEXT_STEP"}]})";
    }
    return R"({"mandatory_steps": [)" + steps + "]}";
}

} // namespace

YARDSTICK(GuidedFlowTap)
{
    test::GameDriver game;
    game.start();
    const test::FrameworkRig rig;
    sceneStack().pushScene("LevelOne", "base");
    game.settle();

    const std::vector<std::string> paths = targetPaths();
    for (int flow = 0; flow < kFlows; ++flow)
        GuidedFlowManager::singleton()->initGuidedFlow(flow + 1, "taps " + std::to_string(flow),
                                                       flowWatchingTaps(paths, flow), 0);
    // A reference into the first flow, so that flow must stay with the manager while `resolver` is
    // in use.
    const BaseStep& resolver = *GuidedFlowManager::singleton()->getGuidedFlow("taps 0")->getOptionalSteps()[0];
    // Given no parent, so it is in no layout that the observers' paths lead into.
    auto* button = engine::create<PlacableButton>();

    // Resolves each path once, which is the amount of lookup that one tap would need if every
    // observer resolved its own path.
    const double resolving = yardstick::seconds([&] {
        for (const std::string& path : paths)
            benchmark::DoNotOptimize(resolver.getTargetNode(path, nullptr));
    });
    const double tap = yardstick::seconds([&] { GuidedFlowManager::fireEvent("BTN_TAP", button); });
    yardstick::report("tap_with_8_flows_and_300_observers", tap, resolving, 2);
}

YARDSTICK(GuidedFlowLongSet)
{
    test::GameDriver game;
    game.start();
    const test::FrameworkRig rig;
    // Built once, outside both timings, so that joining the strings counts in neither.
    const std::string text = longSet();
    const double parsing = yardstick::seconds([&] { benchmark::DoNotOptimize(parseJson(text)); });
    // A removed flow is freed on the next frame, once no dispatch can still be running its steps; so is each run's
    // here, as in the game, rather than kept to the end, which would make every build write to memory not yet used.
    const double building =
        yardstick::seconds([&] { GuidedFlowManager::singleton()->initGuidedFlow(1, "long", text, 0); },
                           [&] {
                               GuidedFlowManager::singleton()->removeAllGuidedFlows();
                               game.settle();
                           });
    yardstick::report("build_flows_of_500_steps", building, parsing, 3);
}
