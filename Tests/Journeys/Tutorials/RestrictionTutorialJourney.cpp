// The tutorial's explanation of an event's requirements, as a guided flow opens it: a row for each requirement in the
// server's order, two answers that close it before the flow hears them, and the cases where there is less to show.
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Tutorials/RestrictionTutorialPopup.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Journey.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace velloquin {
namespace {

using testing::ElementsAre;

// These tests show the popup through a one-step guided flow written as JSON, so that its data and
// its answers take the same path as in a tour. The fixture launches the game, puts the event in
// the model cache, starts the flow and fires the event that its step observes. A test then reads
// the result in two places: the rows in the popup's scroll area, and the session data, where each
// answer's action counts under its own key.
constexpr int kEvent = 7001;
// The id inside the text has to match kEvent, since nothing derives one from the other. Each
// filter's "text" differs from its "display_text", so a popup that showed the wrong field would
// fail the comparison of requirements.
constexpr const char* kEventWithRules = R"([{"$": "EventData", "id": 7001, "restriction_filters": [
    {"id": 1, "text": "A dress", "display_text": "Wear a dress", "type": 3, "value": 1},
    {"id": 2, "text": "Shoes", "display_text": "Put on shoes", "type": 3, "value": 1},
    {"id": 3, "text": "No jeans", "display_text": "Leave the jeans at home", "type": 2, "value": 0}]}])";

class RestrictionTutorialJourney : public test::Journey {
protected:
    // `buttons` is a raw piece of JSON spliced in behind "sub_title", so it has to begin with a
    // comma. An `eventId` other than kEvent opens the popup for an event that the cache was not
    // given here.
    void open(int eventId, const std::string& buttons, desktop::DeviceProfile device = test::kPhone)
    {
        game.launch({.device = {.profile = device}});
        ModelsCache::singleton()->storeModels(parseJson(kEventWithRules));
        // Doubled braces are literal ones for fmt; the two single pairs take the event id and the
        // buttons. Indices count from 0 in "actions": RULES runs 0, the first answer runs 1 and 3,
        // the second 2 and 3. No action closes the popup, so its closing is not the flow's doing.
        const std::string flow = fmt::format(R"({{"mandatory_steps": [{{"type": "NAVIGATE",
            "popup": "RestrictionTutorialPopup", "layout": "restriction_tutorial",
            "scene_data": {{"type": "RestrictionTutorialPopupData", "event_id": {}, "title": "nuf_rules_title",
                            "sub_title": "nuf_rules_subtitle"{}}},
            "btn_1_action_indecies": [1, 3], "btn_2_action_indecies": [2, 3],
            "observe": [{{"event": "RULES", "eval": "*", "action_indecies": [0]}}],
            "actions": [{{"type": "ENTER_STATE"}},
                {{"type": "WRITE_DATA", "data_write_path": "sessionData.first", "data_type": "long", "increment": true}},
                {{"type": "WRITE_DATA", "data_write_path": "sessionData.second", "data_type": "long", "increment": true}},
                {{"type": "ENABLE_TOUCH"}}]}}]}})",
                                             eventId, buttons);
        GuidedFlowManager::singleton()->initGuidedFlow(996, "rules", flow, 0);
        GuidedFlowManager::fireEvent("RULES", "*");
    }

    // A key that no action has written reads as an empty string, which the tests take as an answer
    // that never ran.
    static std::string stored(const std::string& key) { return GuidedFlowManager::getUtil()->sessionData()[key]; }

    /// The layouts of the rows in the scroll area, and the text of each requirement.
    static std::vector<std::string> scrolledRows(std::vector<std::string>* requirements = nullptr)
    {
        std::vector<std::string> rows;
        // The current popup is dereferenced unchecked, so call this only once the popup is up.
        // Without a scroll area the result is empty.
        const auto* list =
            PlacableLayout::getChildOfType<PlacableScrollView>(sceneStack().currentPopup->findOptional("content"));
        if (!list)
            return rows;
        for (const ScrollCell* cell : list->getCells()) {
            for (engine::Node* child : cell->getChildren()) {
                if (auto* row = dynamic_cast<PlacableLayout*>(child)) {
                    rows.push_back(row->layoutName);
                    if (requirements && row->layoutName == "tip_requirement")
                        requirements->push_back(row->getText("txt"));
                }
            }
        }
        return rows;
    }
};

constexpr const char* kTwoButtons = R"(, "btn_text_1": "nuf_rules_later", "btn_text_2": "nuf_rules_dress")";

struct Device {
    const char* name;
    desktop::DeviceProfile profile;
};

class RestrictionTutorialOnDevices : public RestrictionTutorialJourney, public testing::WithParamInterface<Device> {};

TEST_P(RestrictionTutorialOnDevices, EachRequirementHasItsRowInTheServersOrderAndAnAnswerClosesFirst)
{
    open(kEvent, kTwoButtons, GetParam().profile);
    game.waitForPopup("RestrictionTutorialPopup");
    // The panel that grows with its modules, as the game fills it: through its one subclass.
    game.screenshot("DynamicSizePopup");
    std::vector<std::string> requirements;
    const std::vector<std::string> rows = scrolledRows(&requirements);
    // Four rows of heading plus four for each of three requirements: 4 + 3 * 4 = 16. The assertion
    // has to stop the test on a mismatch, because the slice below would run past the end of a
    // shorter list.
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_THAT(std::vector<std::string>(rows.begin(), rows.begin() + 8),
                ElementsAre("tip_title", "tip_spacer", "tip_divider", "tip_spacer", "tip_requirement", "tip_spacer",
                            "tip_divider", "tip_spacer"));
    EXPECT_THAT(requirements, ElementsAre("Wear a dress", "Put on shoes", "Leave the jeans at home"));
    EXPECT_FALSE(game.isShown("btn_set_1"));

    game.tapText(localized("nuf_rules_dress"));
    game.waitForNoPopup();
    // The counter starts absent, so "1" means that the second answer ran exactly once.
    EXPECT_EQ(stored("second"), "1");
    EXPECT_EQ(stored("first"), "");
}

INSTANTIATE_TEST_SUITE_P(Devices, RestrictionTutorialOnDevices,
                         testing::Values(Device{"Phone", test::kPhone}, Device{"Tablet", test::kTablet}),
                         [](const auto& device) { return device.param.name; });

TEST_F(RestrictionTutorialJourney, WithoutAnEventThePopupClosesItself)
{
    open(0, kTwoButtons);
    game.waitUntil([] { return !sceneStack().isCurrentPopup("RestrictionTutorialPopup"); }, "the popup to go");
    game.waitForNoPopup();
}

TEST_F(RestrictionTutorialJourney, AnUncachedEventShowsTheTitlesAndOneLabelLeavesTheFootersOwnButtonToClose)
{
    // Event 7002 is not among the stored models, so only the four heading rows remain.
    open(kEvent + 1, R"(, "btn_text_1": "nuf_rules_later")");
    game.waitForPopup("RestrictionTutorialPopup");
    game.screenshot("RestrictionTutorialPopup.uncached");
    EXPECT_THAT(scrolledRows(), ElementsAre("tip_title", "tip_spacer", "tip_divider", "tip_spacer"));
    EXPECT_FALSE(game.isShown("btn_set_2"));
    game.tap("btn_set_1.btn_1");
    game.waitForNoPopup();
    EXPECT_EQ(stored("first"), "") << "the footer's own button has no handler of the flow";
}

} // namespace
} // namespace velloquin
