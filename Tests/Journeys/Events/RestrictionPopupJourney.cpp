/*
 * Checks the popup that sums up a look before it enters an event: its bonuses, the requirements it
 * meets or misses, and whether it may be confirmed. The order matters in each test: the server's
 * reply is set, the game launched and the event stored, and only then is the popup opened, because
 * opening it asks the server about the look. Taps are counted by handlers attached to the popup's
 * data, so no real entry is made.
 */
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Events/RestrictionSceneData.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Journeys/Events/EventCardFixture.h"
#include "UI/Widgets/ProgressBar.h"

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

// Entry is allowed as a whole, yet one of the two requirements is unmet: status 1 is met, 0 is
// not. This lets the popup's own rule, not the server's refusal, decide about the confirm button.
constexpr const char* kOneUnmet =
    R"({"can_enter": true, "restrictions": [{"text": "A floral dress", "status": 1, "id": 11},
                                            {"text": "Heels", "status": 0, "id": 12}]})";

class RestrictionPopupJourney : public test::EventCardJourney {
protected:
    // Builds the same look for each test, with only requireAll differing. The confirm and close
    // handlers count into taps under their names; the requirement handler records the tag of the
    // tapped button. It captures the fixture, so the data must not be used after the test ends.
    engine::Ref<RestrictionSceneData> check(bool requireAll)
    {
        auto data = engine::make<RestrictionSceneData>();
        data->setText("Fall", "YOUR LOOK", nullptr, "ALMOST THERE", "ENTER", nullptr, 2, 0.25f, 3, 0.25f, true,
                      kEventId, localized("localization_none"));
        data->lookGarments = "2001,2002";
        data->skinTone = "_fair";
        data->requireAllRequirements = requireAll;
        data->confirmHandler = *handler("confirm");
        data->closeHandler = *handler("close");
        data->requirementHandler = [this](engine::Node* button) { requirementTags.push_back(button->getTag()); };
        return data;
    }

    void open(engine::Ref<RestrictionSceneData> data)
    {
        sceneStack().pushPopup("RestrictionPopup", "restriction", data);
        game.waitForPopup("RestrictionPopup");
    }

    std::vector<int> requirementTags;
};

TEST_F(RestrictionPopupJourney, AnUnmetRequirementWithholdsTheConfirmButton)
{
    server.reply("CanEnterEvent", kOneUnmet);
    game.launch();
    storeEvent();
    open(check(true));

    const auto sent = server.calls("CanEnterEvent");
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0]["event_id"], std::to_string(kEventId));
    EXPECT_EQ(sent[0]["garments"], "2001,2002");
    EXPECT_EQ(sent[0]["skin_tone"], "_fair");
    EXPECT_EQ(sent[0]["info_popup"], "true");

    EXPECT_EQ(rows(),
              (std::vector<std::string>{"restriction_title", "restriction_item", "restriction_item", "restriction_item",
                                        "restriction_title", "restriction_requirement", "restriction_requirement"}));
    // Each row has a "yes" and a "no" side, and the side not in use reads as empty. The first
    // bonus is missing, so its text stands under "no" and its number is blank here.
    EXPECT_THAT(rowTexts("restriction_item", "yes.txt_num"), ElementsAre("", "+2", "+0.25"));
    EXPECT_THAT(rowTexts("restriction_item", "no.txt_title"), ElementsAre("Nothing borrowed", "", ""));
    EXPECT_THAT(rowTexts("restriction_requirement", "yes.txt_title"), ElementsAre("A floral dress", ""));
    EXPECT_FALSE(game.isShown("restriction.btn_1"));
    EXPECT_EQ(game.text("restriction.txt_warning"), "Meet every requirement to enter this look");
    EXPECT_EQ(game.text("txt_title_2"), "YOUR LOOK");
    expectPictureFillsItsBox("restriction.img");
    game.screenshot("RestrictionPopup");

    game.tap("restriction_requirement.no.btn");
    // The button carries its requirement's id as its tag, and 12 is the unmet one.
    EXPECT_THAT(requirementTags, ElementsAre(12));
    game.back();
    game.settle();
    // The back key runs the popup's close handler, and runs it once.
    EXPECT_EQ(taps["close"], 1);
}

TEST_F(RestrictionPopupJourney, WithoutAllRequirementsAskedForTheLookMayBeConfirmed)
{
    server.reply("CanEnterEvent", kOneUnmet);
    game.launch();
    storeEvent();
    open(check(false));

    // The reply is the same as in the test above; without the demand for all requirements the
    // warning goes and the button comes back.
    EXPECT_FALSE(game.isShown("restriction.txt_warning"));
    EXPECT_EQ(game.text("restriction.btn_1"), "ENTER");
    game.tap("restriction.btn_1");
    EXPECT_EQ(taps["confirm"], 1);
}

/// The widget's box on screen, y up.
engine::Rect onScreen(const engine::Node& node)
{
    // A node's bounding box is in its parent's space, so both corners are converted through the
    // parent, which the node must have. Taking the size from the converted corners includes the
    // ancestors' scale: a box 100 wide under a scale of 0.5 comes out 50 wide.
    const engine::Rect box = node.getBoundingBox();
    const engine::Vec2 low = node.getParent()->convertToWorldSpace(box.origin);
    const engine::Vec2 high = node.getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
    return {low, {high.x - low.x, high.y - low.y}};
}

TEST_F(RestrictionPopupJourney, ALongJudgingTextPushesTheListDownInsteadOfCoveringItsRows)
{
    server.reply("CanEnterEvent", kOneUnmet);
    game.launch();
    // The value is JSON text, hence the quotes inside the raw strings, which the compiler joins
    // into one.
    storeEvent({{"judge_criteria", R"("Florals and lightness, a hat with a wide brim, a dress that moves in the )"
                                   R"(breeze, shoes for the lawn and a bag for the afternoon's little things.")"}});
    open(check(true));

    const engine::Rect message = onScreen(*game.find("restriction.txt_message"));
    const engine::Rect list = onScreen(*game.find("restriction.content"));
    const engine::Rect warning = onScreen(*game.find("restriction.txt_warning"));
    // With y up, the text's lower edge may touch the list's upper edge but not go below it. The
    // next check holds the list's foot above the warning, so the list has to give up height, not
    // slide down.
    EXPECT_GE(message.minY(), list.maxY()) << "the third line of the judging stands above the bonuses' title";
    EXPECT_GE(list.minY(), warning.maxY()) << "the list keeps its foot";
    game.screenshot("RestrictionPopupLongJudging");

    game.drag("restriction.content", {0, 600});
    game.settle();
    game.tap("restriction_requirement.no.btn");
    EXPECT_THAT(requirementTags, ElementsAre(12)) << "the last row scrolls into the shorter list";
}

} // namespace
} // namespace velloquin
