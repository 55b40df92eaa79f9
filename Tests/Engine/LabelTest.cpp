/*
 * Checks how a label turns marked-up text into measured, wrapped, aligned and drawn lines. Sizes
 * are compared with other measured sizes instead of fixed numbers, so they do not depend on the
 * font's exact metrics, while placement and colour are read back from screenshots. Markup is also
 * parsed directly, without a label. The theme, the shared shapes and the list of asset problems
 * outlive a single label, so tests that touch them depend on the order of their calls.
 */
#include "Engine/Text/Label.h"

#include "Engine/Files/FileUtils.h"
#include "Engine/Text/Markup.h"
#include "Engine/Text/ShapedText.h"
#include "Engine/Text/TextTheme.h"
#include "Tests/Support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

constexpr const char* kFont = "Tivro-Regular.ttf";

class LabelTest : public test::EngineFixture {
protected:
    static Size measure(const std::string& text, float width = 0)
    {
        // A width of 0 leaves the line unwrapped, and a height of 0 leaves the height to the text.
        return make<Label>(text, kFont, 40, Size(width, 0))->getTextSize();
    }

    /// The box, y up, around the pixels of exactly that colour.
    Rect inkBox(Color4 color)
    {
        const auto image = screenshot();
        std::optional<Rect> box;
        for (int y = 0; y < image->getHeight(); ++y) {
            for (int x = 0; x < image->getWidth(); ++x) {
                // Image rows count from the top while scene coordinates count from the bottom, so
                // the row is flipped: in an image 600 high, row 0 becomes y 599.
                const Rect pixel{x, image->getHeight() - 1 - y, 1, 1};
                if (image->getPixel(x, y) == color)
                    box = box ? box->unionWith(pixel) : pixel;
            }
        }
        // With no pixel of that colour the result is the empty box at the origin, whose centre is
        // far from the places the alignment test expects.
        return box.value_or(Rect());
    }
};

TEST_F(LabelTest, BreaksLinesAtSpacesHyphensAndLineBreaks)
{
    // The wrap width comes from the font itself: at exactly this width two words must still fit,
    // and 2 less must push the second word down.
    const float twoWords = measure("silk silk").width;
    const struct {
        const char* text;
        float width;
        int lines;
        bool brokenWord;
    } cases[] = {
        {"", 0, 0, false},
        {"silk silk silk", 0, 1, false},
        {"silk silk", twoWords, 1, false},
        {"silk silk   ", twoWords, 1, false},
        {"silk silk", twoWords - 2, 2, false},
        {"silk silk silk silk silk", twoWords, 3, false},
        {"silk-silk", twoWords - 2, 2, false},
        {"silk\n\nsilk", 0, 3, false},
        {"silksilksilk", twoWords, 2, true},
        {"abc", 1, 3, true},
    };
    for (const auto& [text, width, lines, brokenWord] : cases) {
        const auto label = make<Label>(text, kFont, 40, Size(width, 0));
        EXPECT_EQ(label->getLineCount(), lines) << text << " in " << width;
        EXPECT_EQ(label->hasBrokenWord(), brokenWord) << text;
    }
}

TEST_F(LabelTest, ItsBoxFollowsTheTextWhereNoDimensionIsGiven)
{
    auto* label = addToScene<Label>("Runway", kFont, 40);
    const Rect small = label->getBoundingBox();
    label->setFontSize(80);
    EXPECT_NEAR(label->getBoundingBox().size.width, small.size.width * 2, 2);
    // The label was never positioned, so a centre at the origin shows that it grows evenly about
    // its middle.
    EXPECT_EQ(label->getBoundingBox().center(), Vec2());

    label->setDimensions(500, 0);
    // Only the width is fixed here, and the 0 keeps the height following the text.
    EXPECT_EQ(label->getContentSize(), Size(500, label->getTextSize().height));
}

TEST_F(LabelTest, AlignsItsInkInTheBox)
{
    auto* label = addToScene<Label>("H", kFont, 100, Size(600, 600));
    label->setPosition(300, 300);
    // Taken before any alignment is set, so this also pins the default: left and top.
    const Vec2 topLeft = inkBox(colors::kWhite).center();
    label->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
    const Vec2 middle = inkBox(colors::kWhite).center();
    label->setAlignment(TextHAlignment::Right, TextVAlignment::Bottom);
    const Vec2 bottomRight = inkBox(colors::kWhite).center();

    // The box spans 0 to 600 on both axes with y up, so the top left letter is near y 540 and the
    // bottom right one near y 60.
    EXPECT_LT(topLeft.distance({40, 540}), 10);
    EXPECT_LT(middle.distance({300, 300}), 10);
    EXPECT_LT(bottomRight.distance({560, 60}), 10);
}

TEST_F(LabelTest, TagsTakeNoRoomAndColourTheirText)
{
    EXPECT_EQ(measure("a <red_1>b <underline>c</></> d"), measure("a b c d"));
    EXPECT_GT(measure("<bold>wide words</>").width, measure("wide words").width);
    // An unknown tag is kept as plain text and takes room, as does a lone "<".
    EXPECT_GT(measure("a <3 <unknown>").width, measure("a <3 ").width);

    addToScene<Label>("H<red_1>H</>", kFont, 100)->setPosition(300, 300);
    // Both letters are equally wide and the label is centred on x 300, so the colour changes
    // exactly there.
    EXPECT_LE(inkBox(colors::kWhite).maxX(), 300);
    EXPECT_GE(inkBox(Color3::fromHex(0xC2405E)).minX(), 300);
}

TEST(Markup, TagsNestAndSurviveBadInput)
{
    // The input opens with a closing tag that has nothing to close, holds a UTF-8 lead byte
    // without its second byte, and leaves the last tag open. Six characters remain: a, b, c, d,
    // the replacement character and e.
    const auto characters = parseMarkup("</><bold>a<gold_1>b</>c</>d\xC3<strike_1>e");
    ASSERT_EQ(characters.size(), 6u);
    EXPECT_EQ(characters[0].style, TextStyle({.bold = true}));
    EXPECT_EQ(characters[1].style, TextStyle({.color = Color3::fromHex(0xB08A3E), .bold = true}));
    // The first closing tag ends only the colour, the innermost one, so bold still holds for c.
    EXPECT_EQ(characters[2].style, TextStyle({.bold = true}));
    EXPECT_EQ(characters[3].style, TextStyle());
    EXPECT_EQ(characters[4].code, U'\uFFFD');
    EXPECT_TRUE(characters[5].style.strike);
}

TEST(Markup, ColourTagsAreTheThemesOwn)
{
    const TextTheme game = textTheme();
    const Color3 teal = Color3::fromHex(0x008080);
    setTextTheme({.colorTags = {{"<teal>", teal}}});
    const auto characters = parseMarkup("a<teal>b</><red_1>");
    // The theme is shared by the whole program. It goes back before the ASSERT, which would leave
    // the function on failure and let the teal theme leak into later tests.
    setTextTheme(game);

    // Two letters plus the seven characters of "<red_1>", which is plain text under a theme that
    // does not list it.
    ASSERT_EQ(characters.size(), 9u);
    EXPECT_EQ(characters[1].style, TextStyle({.color = teal}));
    EXPECT_EQ(characters[2].code, U'<');
    EXPECT_EQ(characters[2].style, TextStyle());
}

TEST_F(LabelTest, FallsBackForIconsAndRareCharactersAndReportsWhatNoFontHas)
{
    EXPECT_GT(measure("\uE600 \u2605 é").width, 0);
    EXPECT_THAT(takeAssetProblems(), testing::IsEmpty());

    measure("\U0010FFF0");
    ASSERT_TRUE(FileUtils::writeFile(scratchDirectory() / "Broken.ttf", "not a font"));
    // Each font name must still give visible text through a fallback. Only the first two are
    // reported as problems; "Arial" is accepted silently.
    for (const char* font : {"Broken.ttf", "Absent.ttf", "Arial"})
        EXPECT_GT(make<Label>("text", font, 20)->getContentSize().width, 0) << font;
    EXPECT_THAT(takeAssetProblems(),
                ElementsAre("missing glyph: U+10FFF0", "damaged file: Broken.ttf", "missing font: Absent.ttf"));
}

TEST_F(LabelTest, TheSameTextInTheSameFontIsShapedOnceAndAMissingCharacterAtEachUse)
{
    // Text, font and flag together identify a shape: changing any one of them below gives another
    // object.
    const auto shapes = ShapedText::shared("8 entered", kFont, true);
    EXPECT_EQ(ShapedText::shared("8 entered", kFont, true), shapes);
    EXPECT_NE(ShapedText::shared("8 entered", kFont, false), shapes);
    EXPECT_NE(ShapedText::shared("8 entered", "Arial", true), shapes);
    EXPECT_NE(ShapedText::shared("9 entered", kFont, true), shapes);
    EXPECT_EQ(measure("8 entered"), measure("8 entered"));

    // Kept for the most recent texts only, and shaped anew for a theme that may give other fonts.
    for (std::size_t index = 0; index < ShapedText::kSharedShapes; ++index)
        ShapedText::shared(std::to_string(index), kFont, true);
    const auto again = ShapedText::shared("8 entered", kFont, true);
    EXPECT_NE(again, shapes);
    // Setting even an equal theme drops the kept shapes.
    setTextTheme(textTheme());
    EXPECT_NE(ShapedText::shared("8 entered", kFont, true), again);

    // The second label can reuse the shape, yet the missing character must be reported again.
    measure("\U0010FFF0");
    measure("\U0010FFF0");
    EXPECT_THAT(takeAssetProblems(), ElementsAre("missing glyph: U+10FFF0", "missing glyph: U+10FFF0"));
}

TEST_F(LabelTest, KeepsItsLookWhenTheGlyphAtlasStartsAfresh)
{
    addToScene<Label>("Keep", kFont, 60)->setPosition(300, 300);
    const auto before = screenshot()->getPixels();

    auto* filler = addToScene<Label>("ABCDEFGHIJKLMNOPQRSTUVWXYZ", kFont, 1);
    // Ten sizes of 26 large letters crowd the atlas. Each size needs its own screenshot, since
    // glyphs are wanted only for what is drawn.
    for (int size = 300; size < 320; size += 2) {
        filler->setFontSize(size);
        screenshot();
    }
    // The filler has to go before the comparison, or its own letters would differ from the first
    // picture.
    filler->removeFromParent();
    EXPECT_TRUE(screenshot()->getPixels() == before);
}

} // namespace
