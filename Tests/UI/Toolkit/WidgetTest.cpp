/*
 * Builds small layouts in code, shows them on a simulated screen and checks the widgets by their
 * sizes, their drawn pixels and the handlers that ran. A test hands element descriptions to show,
 * looks up the placed widgets by name, then drives them through setters, touches or time steps.
 * Element rectangles count y downwards from the top, while touches and pixels count it upwards on
 * a screen 1280 high, so a point inside an element lies at 1280 minus its layout value. The
 * fixture aliases just group test names; the button tests share one button, one handler and its
 * tap counter.
 */
#include "Engine/Render/Program.h"
#include "Tests/UI/Toolkit/ToolkitFixture.h"
#include "UI/Layout/JsonPlacer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/ProgressBar.h"
#include "UI/Widgets/SpinningWheelLayout.h"
#include "UI/Widgets/TabbedLayout.h"

#include <fmt/format.h>

namespace test {
namespace {

using namespace engine;
using namespace velloquin;
using testing::ElementsAre;

using Labels = ToolkitFixture;
using Quads = ToolkitFixture;
using Tabs = ToolkitFixture;

// Long enough to wrap onto several lines in a label 300 wide, which the height checks rely on.
const std::string kLongText = "Die Abendgarderobe der Saison ist soeben eingetroffen und wartet auf Sie";

TEST_F(Labels, ShrinkFindsTheLargestSizeThatFitsWithinItsLimits)
{
    PlacableLabel* widget = show({label("txt", {0, 0, 300, 60}, 24)})->findLabel("txt");
    Label& text = *widget->getLbl();

    widget->setText(kLongText, Fit::Shrink);
    const float fitted = text.getFontSize();
    EXPECT_LT(fitted, 24);
    EXPECT_LE(text.getTextSize().height, 60);
    // Two points more must overflow the 60 high box, which shows that the fitted size is close to
    // the largest possible one and not merely small enough.
    text.setFontSize(fitted + 2);
    EXPECT_GT(text.getTextSize().height, 60);

    // Five copies cannot be made to fit by shrinking alone, so the size stops at the lower limit
    // of 12.
    widget->setText(kLongText + kLongText + kLongText + kLongText + kLongText, Fit::Shrink);
    EXPECT_EQ(text.getFontSize(), 12);
    // Shrink can also enlarge: a short text goes well beyond the declared size of 24.
    widget->setText("Hi", Fit::Shrink);
    EXPECT_GT(text.getFontSize(), 40);
    // The same call with the same text gives another size the second time, so repeating it is not
    // a no-op.
    widget->setText("Hi", Fit::Shrink);
    EXPECT_EQ(text.getFontSize(), 24);
}

TEST_F(Labels, ALongWordShrinksInsteadOfBreaking)
{
    // The box is high enough for several lines at size 40, so only the rule against breaking a
    // word forces the smaller size.
    PlacableLabel* widget = show({label("txt", {0, 0, 200, 200}, 40)})->findLabel("txt");
    widget->setText("Abendgarderobe", Fit::Shrink);
    EXPECT_EQ(widget->getLbl()->getLineCount(), 1);
}

TEST_F(Labels, GrowthIsPassedOnToTheLayoutItsQuadsAndItsButtons)
{
    // The face and the button span the full height of 100 and should stretch, while the one point
    // high rule sits on the bottom edge and should move with it.
    PlacableLayout* row = show({quad("face", {0, 0, 720, 100}, 0), quad("rule", {0, 99, 720, 1}, 0),
                                button("btn", {0, 0, 720, 100}), label("txt", {0, 10, 300, 30}, 25)});
    float reported = 0;
    const float growth =
        row->findLabel("txt")->setText(kLongText, Fit::GrowHeight, {}, [&](float dh) { reported = dh; });

    // Asserted, not just expected, because the checks below say nothing if the label did not grow.
    ASSERT_GE(growth, 60);
    EXPECT_EQ(reported, growth);
    EXPECT_NEAR(row->getContentSize().height, 100 + growth, 1);
    // Positions count from the bottom of the layout. The label's top edge was at 100 - 10 = 90 and
    // keeps its distance from the top, so it rises by the growth.
    EXPECT_NEAR(row->find("txt")->getPositionY(), 90 + growth, 1);
    // The rule stays on the bottom edge: its top is still 1 above it, however high the layout has
    // become.
    EXPECT_NEAR(row->find("rule")->getPositionY(), 1, 1);
    EXPECT_NEAR(row->find("face")->getBoundingBox().size.height, 100 + growth, 0.01);
    EXPECT_NEAR(row->find("btn")->getBoundingBox().size.height, 100 + growth, 0.01);

    // A shorter text returns a negative growth and takes the stretched quads back to their first
    // height.
    EXPECT_NEAR(row->setText("txt", "Short", Fit::GrowHeight), -growth, 1);
    EXPECT_NEAR(row->find("face")->getBoundingBox().size.height, 100, 1);
}

TEST_F(Labels, GrowingInWidthWidensTheLayoutOnlyWhenItMust)
{
    PlacableLayout* row = show({label("txt", {0, 0, 300, 30}, 24)});

    // The label gets narrower here, but the layout keeps its width of 300; it widens only for a
    // child that needs more.
    EXPECT_LT(row->setText("txt", "Hi", Fit::GrowWidth), 0);
    EXPECT_EQ(row->getContentSize().width, 300);
    row->setText("txt", kLongText, Fit::GrowWidth);
    EXPECT_GE(row->getContentSize().width, row->getChildSize("txt").width);
}

TEST_F(Labels, ColoursNumbersAndCapitals)
{
    // Both spellings must give the same red: the 0x prefix is optional, and the last two digits of
    // the longer form leave no mark on the text colour.
    PlacableLayout* row = show({label("long", {0, 0, 99, 30}, 20, R"("color":"0xFF000080")"),
                                label("short", {0, 0, 99, 30}, 20, R"("color":"FF0000","text":"updating")")});

    EXPECT_EQ(row->findLabel("long")->getLbl()->getTextColor(), Color4(colors::kRed));
    EXPECT_EQ(row->findLabel("short")->getLbl()->getTextColor(), Color4(colors::kRed));
    // The text shown differs from the one in the element: "updating" comes out capitalised and
    // with an ellipsis.
    EXPECT_EQ(row->getText("short"), "Updating…");
    // The overload for numbers writes two decimals.
    row->findLabel("long")->setText(4.5);
    EXPECT_EQ(row->getText("long"), "4.50");
    // The ö takes two bytes in UTF-8, so a conversion that handles bytes one by one would leave it
    // small.
    row->setText("long", "schön", Fit::None, TextFlags::UpperCase);
    EXPECT_EQ(row->getText("long"), "SCHÖN");
}

/// A 200 x 100 button around `middle`.
class Buttons : public ToolkitFixture {
protected:
    // The members below are initialised before this body runs, so the layout already exists when
    // the handler is added.
    Buttons()
    {
        layout->onTap("btn", [this] { ++taps; });
    }

    // Reads the drawn pixel instead of the button's state, so a state change that never reaches
    // the screen fails too.
    Color3 face() { return screen.pixelAt(middle).rgb(); }

    // The button's centre in screen coordinates: x is 100 + 200 / 2 = 200, y is 1280 - 100 - 100 /
    // 2 = 1130.
    const Vec2 middle{200, 1130};
    const Ref<PlacableLayout> layout = show({button("btn", {100, 100, 200, 100})});
    // Must stay declared after layout, since members are initialised in order of declaration and
    // this one is looked up in it.
    PlacableButton* const btn = layout->findButton("btn");
    int taps = 0;
};

TEST_F(Buttons, APressShowsTheActiveLookAndTheReleaseRunsEachSetOfHandlers)
{
    std::vector<TouchEventType> phases;
    btn->setActivateTouchHandler([&](Node*, TouchEventType phase) { phases.push_back(phase); });

    press(middle);
    EXPECT_EQ(face(), colors::kGreen);
    EXPECT_EQ(taps, 0);
    lift(middle);
    EXPECT_EQ(face(), colors::kRed);
    EXPECT_EQ(taps, 1);
    EXPECT_THAT(phases, ElementsAre(TouchEventType::Began, TouchEventType::Tap));
    // A single touch reports the event twice, while the tap handler has run once.
    EXPECT_THAT(host.events, ElementsAre("BTN_TAP", "BTN_TAP"));

    // A tap triggered by code runs the tap handler but reports no further event, so the count of
    // events stays at two.
    btn->triggerTap();
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(host.events.size(), 2);
}

TEST_F(Buttons, ATapToleratesALittleDrift)
{
    // The first four cases start at the centre and end inside the button, so they test the drift
    // alone: 45.9 sideways still counts and 46 does not, 30 upwards counts and 31 downwards does
    // not. The last two start 5 from the right edge at 300: ending at 315, outside the button, is
    // still a tap, ending at 355 is not.
    const struct {
        Vec2 from, drift;
        int taps;
    } cases[] = {{middle, {45.9, 0}, 1}, {middle, {46, 0}, 0},      {middle, {0, 30}, 1},
                 {middle, {0, -31}, 0},  {{295, 1130}, {20, 0}, 1}, {{295, 1130}, {60, 0}, 0}};
    for (const auto& [from, drift, expected] : cases) {
        taps = 0;
        screen.drag(from, from + drift, 1);
        EXPECT_EQ(taps, expected) << drift.x << ", " << drift.y;
        // Holds for both outcomes: a touch that drifted too far must release the active look as
        // well.
        EXPECT_FALSE(btn->getIsInActiveState());
    }
}

TEST_F(Buttons, ADisabledButtonIgnoresTapsAndStaysDisabledWhenItsScreenIsEnabledAgain)
{
    btn->setDisabledSpinningWheel();
    btn->setEnabled(false);
    // Switching the whole layout off and on again must not undo the button's own
    // setEnabled(false).
    PlacableContainer::disableTouchofChildren(layout, true);
    PlacableContainer::enableTouchofChildren(layout, true);
    screen.tap(middle);

    EXPECT_EQ(taps, 0);
    // Once chosen, the spinning wheel takes the place of the label for the disabled state.
    EXPECT_TRUE(PlacableLayout::getChildOfType<SpinningWheelLayout>(btn)->isVisible());
    EXPECT_FALSE(btn->getStateLabel(PlacableButton::kDisabled)->isVisible());

    // Now the button itself is enabled, so the layout's switch alone decides: the first tap is
    // lost and the second one counts.
    btn->setEnabled(true);
    PlacableContainer::disableTouchofChildren(layout, false);
    screen.tap(middle);
    PlacableContainer::enableTouchofChildren(layout, false);
    screen.tap(middle);
    EXPECT_EQ(taps, 1);
}

TEST_F(Buttons, AStateQuadsAlphaIsAByteThatPremultipliesItsCorners)
{
    const Rect whole(0, 0, 200, 100);
    // The order of the quads picks the state: the first, with alpha 128, is the normal look, and
    // the second, without alpha, the active one.
    const std::string looks = fmt::format(R"("isEnabled":true,"texture":[{},{}])",
                                          quad("", whole, 0xFFFFFF, R"("alpha":"128")"), quad("", whole, 0xFFFFFF));
    PlacableButton* faded = show({element("Button", "faded", {0, 0, 200, 100}, looks)})->findButton("faded");

    const auto cornersOf = [faded](int state) {
        // The cast to a reference throws if the state image is not a Quad, so a wrong type cannot
        // pass unnoticed.
        return dynamic_cast<Quad&>(*faded->getStateImage(state)).getColors().front();
    };
    // White times 128 / 255 gives 128 in every channel, equal to the alpha.
    EXPECT_EQ(cornersOf(PlacableButton::kNormal), Color4(128, 128, 128, 128));
    EXPECT_EQ(cornersOf(PlacableButton::kActive), Color4(255, 255, 255, 255));
}

TEST_F(Buttons, APinnedButtonKeepsItsActiveLookThroughATouchThatComesToNothing)
{
    // A drift of 100 is beyond the tolerance for taps, so these drags end without one and must put
    // back the look that was there before.
    const Vec2 away = middle + Vec2(100, 0);
    btn->pinActiveState(true);
    EXPECT_EQ(face(), colors::kGreen);
    screen.drag(middle, away, 1);
    EXPECT_EQ(face(), colors::kGreen);

    btn->pinActiveState(false);
    EXPECT_EQ(face(), colors::kRed);
    screen.drag(middle, away, 1);
    EXPECT_EQ(face(), colors::kRed);
    EXPECT_EQ(taps, 0);
}

TEST_F(Buttons, AButtonWithoutHandlersDoesNotStayPressed)
{
    btn->removeAllActivateHandlers();
    // With no handler to run, the release must still reset the look.
    screen.tap(middle);
    EXPECT_EQ(face(), colors::kRed);
}

TEST_F(Buttons, ATouchThatTheEngineCancelsLeavesNoTrace)
{
    press(middle);
    screen.touch(TouchPhase::Cancelled, middle);
    EXPECT_EQ(face(), colors::kRed);
    // This tap lies off the button, so a count here could only come from the cancelled press.
    screen.tap(middle + Vec2(0, 200));
    EXPECT_EQ(taps, 0);
}

TEST_F(Buttons, AHandlerMayCloseTheScreenThatOwnsTheNextOne)
{
    PlacableLayout* popup = show({button("close", {400, 100, 200, 100})});
    std::string seen;
    // Handlers run in the order they were added. This one takes the popup off the screen, and the
    // next still reads from it, so the popup has to live until the last handler has returned.
    popup->onTap("close", [popup] { popup->removeFromParent(); });
    popup->onTap("close", [popup, &seen] { seen = popup->layoutName; });

    screen.tap(*popup->find("close"));
    EXPECT_EQ(seen, "shown");
}

TEST_F(Buttons, ALongTouchFiresOnceWhileTheFingerIsStillDown)
{
    bool wasLong = false;
    btn->longTouchEnabled = true;
    // Added beside the handler from the fixture. It copies the flag while it runs, which shows
    // that longTouchFired is set before the handlers are called.
    btn->setActivateHandler([&] { wasLong = btn->longTouchFired; });

    press(middle);
    // The long touch falls between the 14th and the 16th step after the press.
    screen.step(14);
    EXPECT_EQ(taps, 0);
    screen.step(2);
    EXPECT_TRUE(wasLong);
    lift(middle);
    // One tap in total: lifting the finger after a long touch must not count a second time.
    EXPECT_EQ(taps, 1);
}

TEST_F(Buttons, ExtraBoundsWidenTheTouchAreaByWholeSteps)
{
    PlacableSprite* small = show({button("small", {340, 620, 40, 40})})->findButton("small");
    // Asks the button directly, with offsets from its centre at x = 340 + 20 = 360 and y = 1280 -
    // 620 - 20 = 640.
    const auto reaches = [small](Vec2 offset) { return small->touchApplies(make<Touch>(Vec2(360, 640) + offset)); };

    small->isExtraTouchBoundsEnabled(true);
    // Half the button is 20, so a reach just short of 80 means 60 extra on either side.
    EXPECT_TRUE(reaches({79, -79}));
    EXPECT_FALSE(reaches({80, 0}));
    small->isExtraTouchBoundsEnabled(true, 0.2f, ExtraBoundsLockType::Horizontal);
    // Locked to the horizontal, the width still reaches 79, while the height is back to the bare
    // half of 20: 19 is inside and 21 outside.
    EXPECT_TRUE(reaches({79, 19}));
    EXPECT_FALSE(reaches({0, 21}));
}

TEST_F(Buttons, AHintSlidesAtMostFiftyPointsAndLeavesNothingBehind)
{
    PlacableButton* wide = show({button("wide", {0, 400, 720, 100})})->findButton("wide");
    // Taken before the hint exists, so the comparison at the end finds anything the hint leaves in
    // the button.
    const int children = wide->getChildrenCount();
    wide->enableTutorialState(true, "Tap", 4, Quad::TIPBLUE);
    // The hint is a placed instance named "_clone" below the button, and its text is a label
    // inside that.
    const Label& text = *PlacableLayout::getChildOfType<Label>(JsonPlacer::getPlacedInstance(wide, "_clone"));

    screen.stepSeconds(2);
    // The button is 720 wide, yet the text moves no further than 50; 1.2 seconds later it is half
    // way, at 25.
    EXPECT_NEAR(text.getPositionX(), 50, 0.01);
    screen.stepSeconds(1.2);
    EXPECT_NEAR(text.getPositionX(), 25, 0.01);
    EXPECT_EQ(text.getOpacity(), 255);

    wide->enableTutorialState(false);
    EXPECT_EQ(wide->getChildrenCount(), children);
}

TEST_F(Quads, FadingALayoutRespectsEachQuadsCapAndReachesButtons)
{
    PlacableLayout* layout =
        show({group("box", {0, 0, 99, 99}, {quad("half", {0, 0, 9, 9}, 0xFFFFFF, R"("alpha":50)")}),
              button("btn", {0, 0, 99, 99})});
    // The quad's alpha of 50 is a percentage here and caps it at 255 * 0.5 = 127, below the 200
    // asked for. The button has no cap and takes the full 200, for its image as well as its label.
    layout->updateTweenAction(200, "opacity");

    EXPECT_EQ(layout->find<Quad>("half")->getColors()[0], Color4(127, 127, 127, 127));
    EXPECT_EQ(layout->findButton("btn")->getStateImage()->getOpacity(), 200);
    EXPECT_EQ(layout->findButton("btn")->getStateLabel()->getLbl()->getOpacity(), 200);

    Quad* spacer = Quad::createHorizontalSpacer(9, 9, Quad::GREY);
    spacer->setOpacity(255);
    EXPECT_EQ(spacer->getColors()[0], Quad::GREY);
}

TEST_F(Quads, ColourArithmetic)
{
    // Channels are scaled by the alpha and rounded down: 255 * 0.5 = 127.5 gives 127, and 128 *
    // 0.5 gives 64.
    EXPECT_EQ(Quad::colorFromFlashInt(0xFF8000, 0.5f), Color4(127, 64, 0, 127));

    Quad* fading = show({element("Quad", "q", {0, 0, 9, 9}, R"("bl":1315860,"tr":16777215)")})->find<Quad>("q");
    // 1315860 is 0x141414, or 20 in each channel. It was given as "bl" and is read back at
    // kTopRight.
    EXPECT_EQ(fading->getColors()[kTopRight], Color4(20, 20, 20, 255));
    fading->setGrey(0.5f, 255);
    EXPECT_EQ(fading->getColors()[kTopRight], Color4(0, 0, 0, 255));
}

TEST_F(Quads, OnlyABlockingQuadShieldsWhatIsBelowAndAWindowShowsIt)
{
    PlacableLayout* layout = show({button("btn", {0, 0, 720, 200}), quad("shield", {0, 0, 720, 200}, 0x0000FF)});
    int taps = 0;
    layout->onTap("btn", [&] { ++taps; });
    Quad* shield = layout->find<Quad>("shield");
    // Being enabled is not enough to stop a touch: the first tap goes through to the button below,
    // and after blocksTouches is set the second does not.
    shield->setEnabled(true);

    screen.tap(*shield);
    shield->blocksTouches = true;
    screen.tap(*shield);
    EXPECT_EQ(taps, 1);

    // The rectangle is a hole in the shield, and its y is the upper edge: it spans 1250 down to
    // 1200. At 1225 the red button shows through; at 1190 the shield is still blue.
    shield->setScissorRect({100, 1250, 100, 50});
    EXPECT_EQ(screen.pixelAt({150, 1225}).rgb(), colors::kRed);
    EXPECT_EQ(screen.pixelAt({150, 1190}).rgb(), colors::kBlue);
}

TEST_F(Quads, ABarIsDrawnAsFarAsItsProgress)
{
    auto* bar = show({quad("track", {0, 0, 200, 20}, 0x0000FF), quad("bar", {0, 0, 0, 20}, 0xFF0000)})
                    ->find<ProgressBar>("bar");
    // The element itself has width 0, so the full length comes from here: 0.25 * 200 = 50, and the
    // pixels at 48 and 52 lie on either side of the end.
    bar->progressWidth = 200;
    bar->setCurrentProgress(0.25f, 0.1f);
    // Longer than the 0.1 seconds given to the animation, so the bar has arrived.
    screen.stepSeconds(0.2);

    EXPECT_EQ(screen.pixelAt({48, 1270}).rgb(), colors::kRed);
    EXPECT_EQ(screen.pixelAt({52, 1270}).rgb(), colors::kBlue);
}

TEST_F(Quads, AGreyLayoutAndAClippedContainerAreDrawnSo)
{
    writeLayout("grey", {quad("back", {0, 0, 200, 100}, 0), label("txt", {0, 0, 200, 30}, 20, R"("text":"updating")"),
                         group("box", {0, 0, 100, 100}, {quad("wide", {0, 0, 200, 100}, 0xFF0000)}),
                         element("ScrollView", "list", {300, 0, 100, 100})});
    const auto layout = make<PlacableLayout>("grey");
    // Set between construction and parseLayout, so that it is in force while the children are
    // created.
    layout->skipGreyProgram = false;
    layout->parseLayout();
    layout->find<PlacableContainer>("box")->clipToScreenRect = true;
    scene.addChild(layout);

    // Pure red turns into its luminance, 0.299 * 255 = 76. At x = 150 the red quad would go on,
    // but the box ends at 100, so the black one behind it shows.
    EXPECT_EQ(screen.pixelAt({50, 50}).rgb(), Color3(76, 76, 76));
    EXPECT_EQ(screen.pixelAt({150, 50}).rgb(), colors::kBlack);
    EXPECT_NE(layout->find<PlacableScrollView>("list")->getProgram(), programCache().getProgram("ColorToGreyShader"));
}

TEST_F(Tabs, TogglingAlertsAndLocks)
{
    const auto bar = make<TabbedLayout>(3);
    bar->setButtonLabel(0, "Shop", Fit::Shrink, TextFlags::UpperCase);
    // The callback receives the tapped node, so this uses the overload that takes a node instead
    // of an index.
    bar->setButtonCallback(2, [&](Node* tab) { bar->setButtonToggled(tab, true); });
    scene.addChild(bar);
    const auto toggled = [&] {
        std::string marks;
        for (int index = 0; index < 3; ++index)
            marks += bar->getButtonAt(index)->getIsInActiveState() ? 'X' : '-';
        return marks;
    };

    // One call sets all the tabs: the named one gets the flag and the others its opposite, hence
    // "X-X" here and "--X" after the tap.
    bar->setButtonToggled(1, false);
    EXPECT_EQ(toggled(), "X-X");
    screen.tap(*bar->getButtonAt(2));
    EXPECT_EQ(toggled(), "--X");

    bar->setAlertToggled(0, true);
    // Names count from 1 and indices from 0, so tab 0 is "btn_1" and tab 1 has "lock_2". The alert
    // is added after the upper-casing and keeps its small letters.
    EXPECT_EQ(bar->getText("btn_1"), "SHOP <red_1>alert</>");
    bar->setAlertToggled(0, false);
    EXPECT_EQ(bar->getText("btn_1"), "SHOP");

    EXPECT_FALSE(bar->find("lock_2")->isVisible());
    bar->setButtonLocked(1, true);
    // Leaving the scene and coming back must not reset the lock.
    bar->removeFromParent(false);
    scene.addChild(bar);
    EXPECT_TRUE(bar->find("lock_2")->isVisible());
}

TEST_F(Tabs, EveryStockBarHasItsTabsAndNoOthers)
{
    const char* const names[] = {"New", "Dresses", "Shoes", "Bags", "Brands", "Sale", "Hair", "Looks"};
    float top = 1280;
    for (const int count : {1, 2, 3, 4, 5, 6, 8}) {
        const auto bar = make<TabbedLayout>(count);
        for (int index = 0; index < count; ++index)
            bar->setButtonLabel(index, names[index], Fit::Shrink, TextFlags::UpperCase);
        // Stacks the bars 100 apart, from 1180 down to 580, so that one screenshot holds all
        // seven.
        bar->setPositionY(top -= 100);
        scene.addChild(bar);
        bar->setButtonToggled(count / 2, true);
        bar->setButtonLocked(0, count % 2 == 0);
        EXPECT_NE(bar->getButtonAt(count - 1), nullptr) << count;
        EXPECT_EQ(bar->getButtonAt(count), nullptr) << count;
    }
    game.screenshot("StageTabbedLayout");

    // There is no stock bar with seven tabs: the layout stays empty, and calls on it must be
    // harmless.
    const auto none = make<TabbedLayout>(7);
    none->setButtonToggled(0, true);
    EXPECT_EQ(none->getChildrenCount(), 0);
}

} // namespace
} // namespace test
