/*
 * Checks text boxes and particle effects through what they answer, report and draw. The text box
 * tests call the box's own handlers in place of typing, and the particle test reads pixels from
 * the screen after the effect has run for a while. Elements come from small layouts that the
 * fixture writes and shows.
 */
#include "Engine/Text/Label.h"
#include "Tests/Engine/Pictures.h"
#include "Tests/UI/Toolkit/ToolkitFixture.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/Quad.h"
#include "UI/Widgets/TextEditBox.h"
#include "UI/Widgets/VQParticle.h"

namespace test {
namespace {

using namespace engine;
using namespace velloquin;

using TextBoxes = ToolkitFixture;
using Particles = ToolkitFixture;

TEST_F(TextBoxes, RestrictionsAddUpUntilEverythingIsAllowedAgain)
{
    // Restrictions widen one set of allowed characters: letters and digits plus a space let "ab
    // 12" through but not the hyphen of "a-b". No restriction allows everything, and so does the
    // unrestricted one after another. The two bytes of an accented letter don't count as a letter.
    const struct {
        std::vector<int> restrictions;
        const char* text;
        bool allowed;
    } cases[] = {
        {{}, "a-b !", true},
        {{TextEditBox::kLettersAndDigits, TextEditBox::kSpace}, "ab 12", true},
        {{TextEditBox::kLettersAndDigits, TextEditBox::kSpace}, "a-b", false},
        {{TextEditBox::kLettersAndDigits, TextEditBox::kUnrestricted}, "a-b", true},
        {{TextEditBox::kPunctuation}, "!?", true},
        {{TextEditBox::kPunctuation}, "a", false},
        {{TextEditBox::kPunctuation}, "", true},
        {{TextEditBox::kLettersAndDigits}, "caf\xC3\xA9", false},
    };
    for (const auto& [restrictions, text, allowed] : cases) {
        Ref<TextEditBox> box = TextEditBox::create({400, 80}, nullptr, TextEditBox::TextEditType::Plain);
        for (const int restriction : restrictions)
            box->setInputRestriction(restriction);
        EXPECT_EQ(box->editBoxShouldTextChange(text), allowed) << '"' << text << '"';
    }
}

TEST_F(TextBoxes, ALineBreakIsReportedOnlyWhenTheTextGrowsWithIt)
{
    Ref<TextEditBox> box = TextEditBox::create({400, 80}, nullptr, TextEditBox::TextEditType::Plain);
    int newlines = 0;
    std::vector<int> lengths;
    box->newlineDelegate = [&newlines] { ++newlines; };
    box->lengthChangedDelegate = [&lengths](int length) { lengths.push_back(length); };

    // The breaks that count are those of the fourth text, which grows from "hi", and of the last,
    // which grows from "hi\n". The length is reported for each of the seven changes.
    for (const char* text : {"hi\n", "", "hi", "hi\n", "hi\nyo", "hi\n", "hi\n\n"})
        box->editBoxTextChanged(box, text);
    EXPECT_EQ(newlines, 2) << "not the first change, not an emptied box, not a deletion back to a break";
    EXPECT_THAT(lengths, testing::ElementsAre(3, 0, 2, 3, 5, 3, 4));
}

TEST_F(TextBoxes, ABoxOverALabelTakesItsScaledSize)
{
    PlacableLayout* layout = show({label("txt", {0, 0, 400, 60}, 20)});
    auto* text = layout->find<PlacableLabel>("txt");
    // Set before the box is made, which reads it then: a size of 20 at a scale of 0.5 gives 10.
    text->labelScale = 0.5f;
    Ref<TextEditBox> box = TextEditBox::create(text, "Name");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getFontSize(), 10);
    EXPECT_EQ(box->getContentSize(), Size(400, 90));
    EXPECT_EQ(box->getPosition(), text->getBoundingBox().center()) << "centred on its label";
}

TEST_F(Particles, StayInTheirPanelAndWithinAnEnclosingClip)
{
    // Large, long-lived particles spread over more than the clip, so a dark point outside it is
    // the clip's work and not a gap in the cloud.
    writeFile("white.png", quartersPicture(16)->encodePng());
    writeFile("cloud.plist", plistFile(plistText("texture", "white.png") + plistText("life", "100") +
                                       plistText("count", "400") + plistText("rate", "4000") +
                                       plistText("startSize", "120") + plistText("positionVariance", "{400, 400}")));
    EXPECT_EQ(VQParticle::create("missing.plist"), nullptr);
    EXPECT_THAT(game.takeAssetProblems(), testing::ElementsAre("missing file: missing.plist"));

    const auto panel = make<Node>();
    panel->setPosition(100, 300);
    scene.addChild(panel);
    VQParticle* cloud = VQParticle::create("cloud.plist");
    ASSERT_NE(cloud, nullptr);
    cloud->setPosition(200, 200);
    cloud->setParticleContentSize({400, 300});
    panel->addChild(cloud);
    screen.stepSeconds(0.5);

    // The clip begins at the panel's left edge and at the effect's height.
    const auto lit = [&](Vec2 point) { return screen.pixelAt(point).rgb() != colors::kBlack; };
    // The clip runs from x 100 for 400 points and from y 300 + 200 = 500 for 300 points, so it
    // ends at x 500 and y 800.
    EXPECT_TRUE(lit({300, 650}));
    EXPECT_TRUE(lit({120, 520}));
    EXPECT_FALSE(lit({90, 650})) << "left of the panel";
    EXPECT_FALSE(lit({520, 650})) << "right of the clip";
    EXPECT_FALSE(lit({300, 820})) << "above the clip";
    EXPECT_FALSE(lit({300, 480})) << "below the clip";

    // Inside an enclosing clip the effect takes the enclosing box, since its own clip lies within the box's width.
    panel->removeFromParent();
    // The panel is still held by the test's reference, so it and the effect outlive the move to
    // another parent.
    Quad* frame = show({quad("frame", {0, 0, 700, 200}, 0)})->find<Quad>("frame");
    const Rect box = frame->getWorldBoundingBox();
    // The enclosing clip is given in world coordinates and covers 50 to 650 across and 50 to 150
    // up within the frame. The effect's own width ends at 200, so the lit point at 400 shows the
    // wider box in use.
    frame->scissorRect = {box.minX() + 50, box.minY() + 50, 600, 100};
    frame->addChild(panel);
    panel->setPosition(0, 0);
    cloud->setPosition(100, 0);
    cloud->setParticleContentSize({200, 300});
    screen.stepSeconds(0.1);
    EXPECT_TRUE(lit(box.origin + Vec2(150, 100)));
    EXPECT_TRUE(lit(box.origin + Vec2(400, 100))) << "widened to the enclosing box";
    EXPECT_FALSE(lit(box.origin + Vec2(30, 100))) << "left of the enclosing clip";
    EXPECT_FALSE(lit(box.origin + Vec2(150, 160))) << "above the enclosing clip";
    EXPECT_FALSE(lit(box.origin + Vec2(670, 100))) << "right of the enclosing clip";
}

} // namespace
} // namespace test
