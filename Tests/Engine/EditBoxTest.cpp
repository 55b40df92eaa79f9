/*
 * Drives a text box with simulated taps, keys and typed text, and checks its contents, its
 * delegate calls and its pixels. The fixture is itself the delegate, and its callbacks append to
 * one list whose order or last entry the tests compare. The constructor taps the box, so test
 * bodies begin with editing already under way.
 */
#include "Engine/Text/EditBox.h"

#include "Engine/Base/Director.h"
#include "Engine/Input/EventDispatcher.h"
#include "Tests/Support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

class EditBoxTest : public test::EngineFixture, public EditBoxDelegate {
protected:
    EditBoxTest()
    {
        box->initWithSizeAndBackground({300, 60}, nullptr);
        box->setPosition(360, 640);
        box->setDelegate(this);
        tap(*box);
    }

    ~EditBoxTest() override { director().runScene(nullptr); }

    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("began"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("ended"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back(text); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
    bool editBoxShouldTextChange(const std::string& text) override { return text != "#"; }

    EditBox* box = addToScene<EditBox>();
    // Member initialisers run before the constructor body, so the list is ready when the tap there
    // reports "began".
    std::vector<std::string> calls;
};

TEST_F(EditBoxTest, EnterEndsOneLineButAddsToSeveral)
{
    // "#" is refused without a change call, the newline ends editing, and "lost" then reaches no
    // one. In the Any mode a newline is text, giving "a\n" and "a\nb", until dismissing on Enter
    // is switched on.
    type("a#\nlost");
    box->setInputMode(EditBox::InputMode::Any);
    tap(*box);
    type("\nb");
    box->setDismissOnEnterKey(true);
    type("\n");
    EXPECT_THAT(calls, ElementsAre("began", "a", "ended", "return", "began", "a\n", "a\nb", "ended", "return"));
}

TEST_F(EditBoxTest, EditingEndsWhenThePlayerOrTheBoxLeaves)
{
    const std::function<void()> waysOut[] = {
        [&] {
            tap({5, 5});
        },
        [&] { pressBack(); },
        [&] { box->setTextEditBoxEnabled(false); },
        [&] { box->setVisible(false); },
    };
    eventDispatcher().setEnabled(false);
    for (const auto& leave : waysOut) {
        tap(*box);
        ASSERT_TRUE(box->isEditing());
        leave();
        EXPECT_EQ(calls.back(), "ended");
        box->setTextEditBoxEnabled(true);
        box->setVisible(true);
        // Opens the session that the next pass ends; the one left after the last pass is ended by
        // removing the box.
        box->openKeyboard();
    }
    box->removeFromParent();
    type("nobody is listening");
    EXPECT_EQ(calls.back(), "ended");
}

TEST_F(EditBoxTest, LimitsCountCharactersAndThePrefixStays)
{
    box->setText("é:");
    box->setUneditableTextLength(2);
    box->setMaxLength(5);
    // The prefix is two characters but three bytes in UTF-8. One backspace removes "ü" and the
    // other two stop at the prefix.
    type("ü\b\b\b");
    EXPECT_EQ(box->getText(), "é:");
    // The tab is dropped, and of four "ñ" only three fit beside the prefix.
    textInput().insertText("ñ\tñññ");
    EXPECT_EQ(box->getText(), "é:ñññ");

    // Home stops after the prefix and Left cannot pass it, so Delete takes the first "ñ". Right
    // steps over the next one, "x" fills the fifth place and "y" is refused.
    textInput().pressKey(EditingKey::Home);
    textInput().pressKey(EditingKey::Left);
    textInput().pressKey(EditingKey::Delete);
    textInput().pressKey(EditingKey::Right);
    type("xy");
    EXPECT_EQ(box->getText(), "é:ñxñ");
}

TEST_F(EditBoxTest, RestrictionsAddUpUntilLifted)
{
    for (const int flags : {EditBox::kLettersAndDigits, EditBox::kSpace, EditBox::kUnrestricted}) {
        box->setInputRestriction(flags);
        // The passes add "a1", "a1 " and "a1 -", as each call widens what the earlier ones
        // allowed.
        type("a1 -");
    }
    EXPECT_EQ(box->getText(), "a1a1 a1 -");
}

TEST_F(EditBoxTest, LongTextScrollsToTheCaretAndIsClipped)
{
    box->setFontColor(colors::kWhite);
    type(std::string(60, 'W') + std::string(5, ' '));
    const auto image = screenshot();
    const auto hasInk = [&](int left, int right) {
        for (int x = left; x < right; ++x) {
            if (image->getPixel(x, 640) != Color4(colors::kBlack))
                return true;
        }
        return false;
    };
    // The box is 300 wide and covers 210 to 510. The trailing spaces leave the gap from 485, and
    // the caret is the ink after 500.
    EXPECT_FALSE(hasInk(0, 210));
    EXPECT_TRUE(hasInk(210, 240));
    EXPECT_FALSE(hasInk(485, 500));
    EXPECT_TRUE(hasInk(500, 510));
    EXPECT_FALSE(hasInk(510, 720));
}

} // namespace
