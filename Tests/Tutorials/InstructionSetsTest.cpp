// The instruction sets that the game ships and the server hands out: every step, kind, event and index they name
// exists.
#include "Data/Json/GameJSONDocument.h"
#include "Data/Json/GameJSONValue.h"
#include "Tests/Support/Folders.h"
#include "Tutorials/GuidedFlowAction.h"
#include "Tutorials/GuidedFlowEvent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace velloquin;

// Reads the JSON instruction sets straight from the source tree and checks the names and indexes
// in them without running a tutorial. shippedSets() parses the folder afresh for each test,
// stepsOf() joins a document's two step lists, and indexListsOf() gathers a step's index lists so
// that one loop can range check them. The first test goes from data to code: what a set names must
// be known. The second goes from code to data: a kind the code offers must appear in some set or
// stand in kKindsNoSetUses.
struct Set {
    std::string name;
    GameJSONValue document;
};

// Looks only at the top level of the folder, and the order of the result is unspecified, so no
// check may lean on which set comes first. A missing folder makes the iterator throw, which fails
// the test.
std::vector<Set> shippedSets()
{
    std::vector<Set> sets;
    for (const auto& entry : std::filesystem::directory_iterator(test::sourceFolder() / "Resources/Tutorials/files")) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        sets.push_back({entry.path().stem().string(), parseJson(text.str())});
    }
    return sets;
}

// Mandatory steps come first, then optional ones, and both are held to the same rules by the
// callers.
std::vector<GameJSONValue> stepsOf(const GameJSONValue& document)
{
    std::vector<GameJSONValue> steps;
    for (const char* list : {"mandatory_steps", "optional_steps"}) {
        for (const GameJSONValue& step : document[list].elements())
            steps.push_back(step);
    }
    return steps;
}

/// Each list of action indexes that a step holds, by the key it stands under.
std::vector<std::pair<std::string, GameJSONValue>> indexListsOf(const GameJSONValue& step)
{
    // A vector of pairs and not a map, because a key can repeat: a step with two actions yields
    // "true_actions" twice, and both lists have to be checked. The key serves only to label a
    // failure.
    std::vector<std::pair<std::string, GameJSONValue>> lists;
    for (const GameJSONValue& observer : step["observe"].elements())
        lists.emplace_back("observer of " + observer["event"].GetString(), observer["action_indecies"]);
    for (const char* key : {"btn_1_action_indecies", "btn_2_action_indecies", "btn_3_action_indecies",
                            "tap_action_indecies", "yes_action_indecies", "no_action_indecies"})
        lists.emplace_back(key, step[key]);
    // The lists nested in an action count into the same step's actions, so they are checked
    // against the same bound as those of buttons and observers.
    for (const GameJSONValue& action : step["actions"].elements()) {
        lists.emplace_back("true_actions", action["true_actions"]);
        lists.emplace_back("false_actions", action["false_actions"]);
    }
    return lists;
}

TEST(InstructionSets, EveryStepKindEventAndIndexThatASetNamesExists)
{
    const std::vector<Set> sets = shippedSets();
    // Without this, a folder with no JSON in it would leave the loops below nothing to do and the
    // test would pass unchecked.
    ASSERT_FALSE(sets.empty());
    // Filled in a full pass of its own before any observer is checked, since an event may be
    // dispatched by a later step or by another set than the one that observes it.
    std::set<std::string> dispatched;
    for (const Set& set : sets) {
        for (const GameJSONValue& step : stepsOf(set.document)) {
            for (const GameJSONValue& action : step["actions"].elements()) {
                if (action["type"].GetString() == "DISPATCH_EVENT")
                    dispatched.insert(action["event_name"].GetString());
            }
        }
    }

    for (const Set& set : sets) {
        SCOPED_TRACE(set.name);
        // A document that is not an object ends the whole test here, so sets after it go
        // unchecked; the expectations below record a failure and carry on.
        ASSERT_TRUE(set.document.IsObject());
        for (const GameJSONValue& step : stepsOf(set.document)) {
            const std::string type = step["type"].GetString();
            SCOPED_TRACE(step["id"].GetString());
            EXPECT_TRUE(type == "BASE_STEP" || type == "TIP" || type == "NAVIGATE") << type;
            // Cast to int so that an index is compared as a signed number. With 3 actions, 0 to 2
            // pass, while -1 and 3 fail; with no actions, any index fails.
            const int actionCount = static_cast<int>(step["actions"].Size());
            for (const GameJSONValue& action : step["actions"].elements())
                EXPECT_TRUE(GuidedFlowAction::kindNamed(action["type"].GetString())) << action["type"].GetString();
            for (const GameJSONValue& observer : step["observe"].elements()) {
                const std::string event = observer["event"].GetString();
                EXPECT_TRUE(GuidedFlowEvent::isKnown(event) || dispatched.contains(event)) << event;
            }
            // An empty list passes, as there is no index in it to be wrong.
            for (const auto& [key, indices] : indexListsOf(step)) {
                for (const GameJSONValue& index : indices.elements())
                    EXPECT_TRUE(index.GetInt() >= 0 && index.GetInt() < actionCount) << key << ": " << index.GetInt();
            }
        }
    }
}

/// Kinds that no shipped set uses, each with the reason: the test fails for a kind that no set uses and that is not
/// listed, and for a listed kind that a set has come to use, which is then to be struck from here.
const std::map<std::string, std::string> kKindsNoSetUses = {
    {"SUPRESS_BTN_ACTION",
     "it can do no work: it sets and keeps nothing, since a button tells the tutorials before its handlers run and "
     "asks nothing afterwards, and no caller reads what an action reports"},
};

TEST(InstructionSets, EveryKindOfActionHasWorkInSomeSet)
{
    // Gathered over all sets before any kind is judged, because one use in one set is enough.
    std::set<std::string> used;
    for (const Set& set : shippedSets()) {
        for (const GameJSONValue& step : stepsOf(set.document)) {
            for (const GameJSONValue& action : step["actions"].elements())
                used.insert(action["type"].GetString());
        }
    }
    for (const auto& [kind, name] : GuidedFlowAction::kinds()) {
        const std::string kindName(name);
        // The two branches expect opposite things, so a kind's entry in the list must change
        // together with the sets that use it.
        if (const auto listed = kKindsNoSetUses.find(kindName); listed != kKindsNoSetUses.end())
            EXPECT_FALSE(used.contains(kindName))
                << kindName << " is listed as used by no set (" << listed->second << "): strike it from the list";
        else
            EXPECT_TRUE(used.contains(kindName)) << "no set uses " << kindName;
    }
}

} // namespace
