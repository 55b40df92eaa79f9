// The tip bubble on its own: where it goes for each arrow place, and how it answers.
#include "Data/Json/GameJSONDocument.h"
#include "Engine/Base/Director.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Tutorials/GenericTipPopup.h"
#include "Layouts/PopupScenes/Tutorials/GenericTipPopupData.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/Photographs.h"

namespace {

using namespace velloquin;

// Shows one bubble at a time over an empty base scene. The handlers made by bubble() add to the
// counters yes and no, which nothing resets, so the numbers a test expects are running totals over
// all the bubbles it has shown.
class TipPopup : public test::DeviceFixture, public test::FrameworkRig {
protected:
    TipPopup()
    {
        sceneStack().pushScene("LevelOne", "base");
        game.settle();
    }

    /// A bubble pointing at `target`, a rectangle given by its top left corner, in world points.
    engine::Ref<GenericTipPopupData> bubble(int arrow, engine::Rect target, bool withButtons)
    {
        // Without buttons both labels stay unset but the handlers are still attached, because a
        // bubble with no button can be answered by a tap elsewhere. The handlers capture this
        // fixture, so neither the data nor a clone of it may be called after the test has ended.
        auto data = engine::make<GenericTipPopupData>();
        data->text = "Pick the dress that suits the theme.";
        data->arrowLocation = arrow;
        data->target = target;
        if (withButtons) {
            data->yesLabel = "GOT IT";
            data->noLabel = "LATER";
        }
        data->yesHandler = [this](engine::Node*) { ++yes; };
        data->noHandler = [this](engine::Node*) { ++no; };
        return data;
    }

    // The reference returned belongs to the popup on top of the stack, so it may be used only
    // until that popup is closed or popped.
    GenericTipPopup& show(const engine::Ref<GenericTipPopupData>& data)
    {
        sceneStack().pushPopup("GenericTipPopup", "tip_generic", data);
        // Over an empty stage: the tutorials photograph the bubble over the game's screens.
        test::waitForPopupUnphotographed(game, "GenericTipPopup");
        return *sceneStack().currentPopupAs<GenericTipPopup>();
    }

    static engine::Rect bubbleBounds() { return sceneStack().currentPopup->findOptional("tip")->getWorldBoundingBox(); }
    static engine::Size screen() { return engine::director().getVisibleSize(); }

    int yes = 0;
    int no = 0;
};

// Goes through every arrow place, with and without buttons. The bubble must lie on the proper side
// of a target with room around it, then must stay on screen for targets in two opposite corners.
// Comparisons allow one unit of slack for rounding.
TEST_F(TipPopup, EachArrowPlaceKeepsTheBubbleOnScreenBesideItsTarget)
{
    const engine::Size window = screen();
    // A target in the middle, and one in each corner that the bubble would leave the screen for.
    const engine::Rect middle(window.width / 2 - 100, window.height / 2 + 50, 200, 100);
    // Rectangles start at their top left corner and y grows upwards. The first one therefore hangs
    // from the top left of the screen, and the second, whose top is at 90 with a height of 90,
    // stands on the bottom edge at the right.
    const engine::Rect corners[] = {{0, window.height, 120, 90}, {window.width - 120, 90, 120, 90}};
    // Counts through the arrow constants as consecutive integers, so a new place must lie between
    // these two ends to be covered, and the range checks below depend on the same order.
    for (int arrow = GenericTipPopupData::kNoArrow; arrow <= GenericTipPopupData::kBottomRight; ++arrow) {
        for (const bool buttons : {false, true}) {
            SCOPED_TRACE(std::to_string(arrow) + (buttons ? " with buttons" : ""));
            show(bubble(arrow, middle, buttons));
            const engine::Rect face = sceneStack().currentPopup->findOptional("bg")->getWorldBoundingBox();
            // The origin is the top edge, so the bottom is found by subtraction: on a screen 1000
            // high the top is 550, the height 100 and the bottom 450.
            const float targetBottom = middle.origin.y - middle.size.height;
            if (arrow >= GenericTipPopupData::kTopLeft && arrow <= GenericTipPopupData::kTopRight) {
                EXPECT_LE(face.maxY(), targetBottom + 1); // below, pointing up
            }
            if (arrow >= GenericTipPopupData::kBottomLeft) {
                // A bubble above its target may reach down over the target's top edge by the
                // device's nudge, so that much is taken off the limit.
                EXPECT_GE(face.minY(), middle.origin.y - GenericTipPopup::deviceNudge() - 1); // above, pointing down
            }
            if (arrow == GenericTipPopupData::kLeft || arrow == GenericTipPopupData::kRight) {
                // Beside a target at the edge the bubble points from: on a phone there is no room beside the middle.
                const bool left = arrow == GenericTipPopupData::kLeft;
                const engine::Rect edge(left ? 0 : window.width - 100, middle.origin.y, 100, 100);
                // The bubble for the middle target has to go first, since bubbleBounds() measures
                // whichever popup is current.
                sceneStack().popAllPopup(false, true);
                game.settle();
                show(bubble(arrow, edge, buttons));
                const engine::Rect beside = bubbleBounds();
                // With the left target covering 0 to 100, the bubble must begin at 99 or further
                // right; with the right one it must end no more than one unit past the target's
                // left side.
                if (left) {
                    EXPECT_GE(beside.minX(), edge.maxX() - 1);
                } else {
                    EXPECT_LE(beside.maxX(), edge.minX() + 1);
                }
            }
            if (arrow == GenericTipPopupData::kTopCentre && buttons)
                game.screenshot("StageTipPopupPointingUp");
            // For a side arrow the popup now showing is the one beside the edge target, so that is
            // what this picture holds.
            if (arrow == GenericTipPopupData::kLeft && !buttons)
                game.screenshot("StageTipPopupPointingLeft");
            sceneStack().popAllPopup(false, true);
            game.settle();

            for (const engine::Rect& corner : corners) {
                show(bubble(arrow, corner, buttons));
                const engine::Rect placed = bubbleBounds();
                EXPECT_GE(placed.minX(), -1);
                EXPECT_LE(placed.maxX(), window.width + 1);
                EXPECT_LE(placed.maxY(), window.height + 1);
                sceneStack().popAllPopup(false, true);
                game.settle();
            }
        }
    }
}

// Keeping a bubble on screen can shift it sideways, away from the middle of its target. The arrow
// then has to sit off centre, so the test measures the arrow's own node apart from the bubble's
// bounds.
TEST_F(TipPopup, AnArrowStillPointsAtItsTargetWhenTheBubbleIsKeptOnScreen)
{
    const engine::Size window = screen();
    // A narrow button in each bottom corner, as the dressing room's submit button stands, and one in the middle,
    // which the bubble has room around.
    const engine::Rect targets[] = {
        {window.width - 160, 120, 150, 70}, {10, 120, 150, 70}, {window.width / 2 - 75, window.height / 2, 150, 70}};
    // The left and right places are left out because their arrow stands beside the target, where
    // its centre cannot fall within the target's width.
    for (int arrow :
         {GenericTipPopupData::kTopLeft, GenericTipPopupData::kTopCentre, GenericTipPopupData::kTopRight,
          GenericTipPopupData::kBottomLeft, GenericTipPopupData::kBottomCentre, GenericTipPopupData::kBottomRight}) {
        for (const engine::Rect& target : targets) {
            SCOPED_TRACE(std::to_string(arrow) + " at " + std::to_string(target.origin.x));
            show(bubble(arrow, target, true));
            const engine::Rect pointer = sceneStack().currentPopup->findOptional("arw")->getWorldBoundingBox();
            const float tip = pointer.center().x;
            EXPECT_GE(tip, target.minX());
            EXPECT_LE(tip, target.maxX());
            EXPECT_GE(bubbleBounds().minX(), -1);
            EXPECT_LE(bubbleBounds().maxX(), window.width + 1);
            sceneStack().popAllPopup(false, true);
            game.settle();
        }
    }
}

// The target spans 300 to 500 across and 800 to 900 up, so a tap at (50, 100) hits the background
// and one at (400, 850) hits the target's centre.
TEST_F(TipPopup, TheBackgroundAnswersOnlyAfterASecondAndEachBubbleAnswersOnce)
{
    const engine::Rect target(300, 900, 200, 100);
    show(bubble(GenericTipPopupData::kTopCentre, target, false));
    game.tapAt({50, 100});
    game.settle();
    EXPECT_EQ(yes, 0);
    EXPECT_TRUE(sceneStack().isCurrentPopup("GenericTipPopup"));
    // The same tap that was ignored a moment ago must now count, so the waiting time is the sole
    // difference between the two.
    game.advance(1.0);
    game.tapAt({50, 100});
    game.settle();
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(sceneStack().currentPopup);

    // The pointed widget's place answers yes too, and a second quick tap changes nothing.
    show(bubble(GenericTipPopupData::kTopCentre, target, true));
    game.tapAt({400, 850});
    // Sent before any settling, while the first tap is still being dealt with. The total must go
    // from 1 to 2, not to 3.
    game.tapAt({400, 850});
    game.settle();
    EXPECT_EQ(yes, 2);

    show(bubble(GenericTipPopupData::kTopCentre, target, true));
    // Two labels bring up the button set with two buttons; the bubble with one label in the next
    // test uses btn_set_1 instead.
    game.tap("footer.btn_set_2.btn_2");
    game.settle();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 2);
}

// With manualClose a press runs the handler but leaves the popup open with its buttons dead.
// Whoever opened it must call enableButtons before another press can count.
TEST_F(TipPopup, AManualBubbleStaysUntilItsButtonsAreEnabledAgain)
{
    auto data = bubble(GenericTipPopupData::kBottomCentre, {300, 600, 200, 100}, false);
    data->yesLabel = "NEXT";
    data->manualClose = true;
    GenericTipPopup& tip = show(data);
    game.tap("footer.btn_set_1.btn");
    game.settle();
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(sceneStack().isCurrentPopup("GenericTipPopup"));
    // This press reaches a disabled button, so the total stays at 1.
    game.tap("footer.btn_set_1.btn");
    game.settle();
    EXPECT_EQ(yes, 1);

    tip.enableButtons(true);
    game.tap("footer.btn_set_1.btn");
    game.settle();
    EXPECT_EQ(yes, 2);

    // A copy keeps everything but its own birth.
    const auto copy = engine::Ref<GenericTipPopupData>(dynamic_cast<GenericTipPopupData*>(data->clone().get()));
    EXPECT_EQ(copy->text, data->text);
    EXPECT_EQ(copy->arrowLocation, data->arrowLocation);
    EXPECT_TRUE(copy->manualClose);
    EXPECT_EQ(copy->target.origin, data->target.origin);
    // The copied handler still counts into this fixture, which takes yes from 2 to 3. The null
    // node does no harm because the handler ignores its argument.
    copy->yesHandler(nullptr);
    EXPECT_EQ(yes, 3);
}

class TipDataFromJson : public testing::TestWithParam<desktop::DeviceProfile> {
protected:
    // The device profile must be in place before a test parses anything, because parseJson picks
    // the offsets by device. The driver is a member, so it already exists when this body runs.
    TipDataFromJson() { game.start({.profile = GetParam()}); }

    test::GameDriver game;
};

TEST_P(TipDataFromJson, ReadsWhatItIsGivenAndTheOffsetsOfItsOwnDevice)
{
    const bool tablet = GetParam().isTablet;
    auto given = engine::make<GenericTipPopupData>();
    // Flags are accepted as a boolean, a number or a string. Labels are text keys: a known key
    // gives its localized text, and an unknown one comes back unchanged.
    given->parseJson(parseJson(R"({"type": "GenericTipPopupData", "to_upper_case": true, "has_click_quad": 1,
        "manual_close": "true", "button_label": "localization_ok", "button_label_2": "no_such_text_key",
        "arrow_location": 7, "phone_offset_x": 12.5, "phone_offset_y": -4, "tablet_offset_x": 30, "tablet_offset_y": 8})"));
    EXPECT_TRUE(given->toUpperCase);
    EXPECT_TRUE(given->hasClickQuad);
    EXPECT_TRUE(given->manualClose);
    EXPECT_EQ(given->yesLabel, localized("localization_ok"));
    EXPECT_EQ(given->noLabel, "no_such_text_key");
    EXPECT_EQ(given->arrowLocation, GenericTipPopupData::kBottomCentre);
    EXPECT_EQ(given->offset, tablet ? engine::Vec2(30, 8) : engine::Vec2(12.5F, -4));

    // What is absent keeps its default, and only the other device's offsets count for nothing.
    auto bare = engine::make<GenericTipPopupData>();
    bare->yesLabel = "KEPT";
    // The JSON holds an offset for the other device alone, so the offset must remain zero. The
    // label set beforehand shows that an absent key leaves the field as it was.
    bare->parseJson(parseJson(tablet ? R"({"phone_offset_x": 5, "arrow_location": 2})"
                                     : R"({"tablet_offset_x": 5, "arrow_location": 2})"));
    EXPECT_FALSE(bare->toUpperCase);
    EXPECT_FALSE(bare->manualClose);
    EXPECT_EQ(bare->yesLabel, "KEPT");
    EXPECT_EQ(bare->noLabel, "");
    EXPECT_EQ(bare->arrowLocation, GenericTipPopupData::kTopLeft);
    EXPECT_EQ(bare->offset, engine::Vec2());
}

// The names tell the runs apart by isTablet alone. GoogleTest requires unique names, so a second
// phone or tablet profile would need a different naming function.
INSTANTIATE_TEST_SUITE_P(On, TipDataFromJson, testing::Values(test::kPhone, test::kTablet),
                         [](const auto& info) { return std::string(info.param.isTablet ? "Tablet" : "Phone"); });

} // namespace
