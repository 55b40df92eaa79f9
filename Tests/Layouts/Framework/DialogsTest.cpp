/*
 * Opens the framework's dialogs over a nearly empty events scene and checks where their parts
 * stand, what their buttons do and when they close. A typical test fills a data object, pushes the
 * popup by name onto the scene stack, lets its entrance finish and then reads boxes and texts by
 * path from the popup on top. The same path therefore means another node after a push or a close,
 * and sizes needed later are copied first. The connection error is raised through the network host
 * instead, and its retries and restarts are recorded in the fixture.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Engine/Text/EditBox.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Framework/ConnectionErrorPopup.h"
#include "Layouts/PopupScenes/Framework/DynamicSizePopup.h"
#include "Layouts/PopupScenes/Framework/GenericPreamblePopup.h"
#include "Layouts/PopupScenes/Framework/GenericSimpleTextPopup.h"
#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"
#include "Layouts/PopupScenes/Framework/SelectionPopup.h"
#include "Tests/Layouts/Framework/FrameworkFixture.h"
#include "Tests/Support/Photographs.h"
#include "UI/Layout/Placer.h"
#include "UI/MainScene.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

#include <functional>
#include <utility>

using namespace velloquin;
using engine::Ref;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

/// Every dialog is tried, and photographed, on a phone and on a tablet. The events scene behind them holds only its
/// title, and the dialogs hold the test's own texts: their pictures are a stage's, apart from the game's screens.
class Dialogs : public test::FrameworkFixture, public testing::WithParamInterface<desktop::DeviceProfile> {
protected:
    Dialogs() : FrameworkFixture({.profile = GetParam()})
    {
        SwitchSceneManager::switchScene(SceneType::Events);
        game.step(2);
        stack().currentSceneAs<LevelOne>()->addTitleHeaderToScrollView("EVENTS");
        game.settle();
    }

    // World y grows upwards, so maxY() is a box's top edge and minY() its bottom edge.
    engine::Rect boxOf(const char* path) { return stack().currentPopup->find(path)->getWorldBoundingBox(); }
    bool isEnabled(const char* path) { return game.find<PlacableButton>(path)->isEnabled(); }

    void tapAndSettle(const char* path)
    {
        game.tap(path);
        game.settle();
    }

    static Ref<GenericSimpleTextPopupSceneData> textData(const std::string& body)
    {
        auto data = engine::make<GenericSimpleTextPopupSceneData>();
        data->setText("HOW VOTING WORKS");
        data->setBody(body);
        data->setBtn1Text("Got it");
        return data;
    }

    /// The dialog of a failed request, whose retries fail at once.
    void showConnectionError()
    {
        // The flag is true for a tap on the button and false when the countdown ran out. The
        // handler answers at once by asking for the next try in five seconds, which keeps the
        // countdown going without a network.
        const auto onRetry = [this](bool pressed) {
            retries.push_back(pressed);
            NetworkScreenHost::current().updateTryInSeconds(5);
        };
        // 60 is the time in seconds until the dialog gives up, 5 the wait before its first try on
        // its own.
        NetworkScreenHost::current().showConnectionError({"Connection Error", "We cannot reach the studio.",
                                                          "The studio does not answer. Please restart.", "RETRY",
                                                          "RESTART", 60, 5, onRetry, [this] { ++restarts; }});
    }

    std::vector<bool> retries;
    int restarts = 0;
};

INSTANTIATE_TEST_SUITE_P(On, Dialogs, testing::Values(test::kPhone, test::kTablet),
                         [](const auto& device) { return std::string(device.param.name); });

constexpr const char* kParagraph = "Two looks, one question: which wears the theme better? Tap your favourite and the "
                                   "next pair appears. Every vote counts towards the results.";

TEST_P(Dialogs, AShortGenericPopupIsCentredAndALongOneScrolls)
{
    stack().pushPopup("GenericSimpleTextPopup", "generic", textData(kParagraph));
    test::waitForPopupUnphotographed(game, "GenericSimpleTextPopup");
    game.screenshot("StageGenericSimpleTextPopup");
    EXPECT_NEAR(boxOf("container").center().y, Placer::winHeight / 2, 1);
    // The text rests on the footer without a gap, and its box is as high as what the scroll view
    // holds, so there is nothing to scroll.
    EXPECT_NEAR(boxOf("content").minY(), boxOf("footer").maxY(), 1);
    EXPECT_NEAR(boxOf("content").size.height, stack().currentPopup->getScrollView()->contentExtent, 1);
    EXPECT_FALSE(stack().currentPopup->getScrollView()->scrollEnabled);
    // The number in btn_set_1 is the count of buttons in the footer; a dialog with two buttons is
    // tapped through btn_set_2.
    tapAndSettle("btn_set_1.btn_1");
    EXPECT_THAT(popupsOnLayer(), IsEmpty());

    std::string longText;
    for (int paragraph = 0; paragraph < 12; ++paragraph)
        longText += kParagraph + std::string("\n\n");
    stack().pushPopup("GenericSimpleTextPopup", "generic", textData(longText));
    game.settle();
    // A long dialog grows up to the window's height less a margin, 256 on a tablet and 60 on a
    // phone, and from there on the text scrolls.
    EXPECT_EQ(boxOf("container").size.height, Placer::winHeight - (GetParam().isTablet ? 256 : 60));
    EXPECT_TRUE(stack().currentPopup->getScrollView()->scrollEnabled);
    // Twelve copies of one paragraph are the test's own text: the picture is a stage's.
    game.screenshot("StageGenericSimpleTextPopup-long");
}

TEST_P(Dialogs, AnUntitledTextPopupDrawsNoEmptyHeadingAndKeepsItsCloseButtonClearOfTheMessage)
{
    auto data = textData(kParagraph);
    data->setText("");
    stack().pushPopup("GenericSimpleTextPopup", "generic", data);
    test::waitForPopupUnphotographed(game, "GenericSimpleTextPopup");
    game.screenshot("StageGenericSimpleTextPopup-untitled");
    EXPECT_FALSE(game.isShown("header.rule"));
    ASSERT_TRUE(game.isShown("header.btn"));
    // The gap that opens the message lies beside the close button: the text begins just under the button.
    const engine::Rect close = boxOf("header.btn");
    const engine::Rect message = game.waitFor("content.[#1].txt_message").getWorldBoundingBox();
    // These two checks leave a narrow band for the text's top edge. With the button's bottom at
    // 500, a phone accepts a top above 460 and up to 500: 470 passes, 505 overlaps the button and
    // 450 leaves too wide a gap.
    EXPECT_LE(message.maxY(), close.minY()) << "the close button stands over the message";
    EXPECT_LT(close.minY() - message.maxY(), GetParam().isTablet ? 80 : 40) << "an empty band parts them";
    EXPECT_NEAR(boxOf("container").center().y, Placer::winHeight / 2, 1);
    // Measured on the untitled dialog and kept as a number, since the titled and the scrolling
    // dialogs below must show the same inset after this one has closed.
    const float closeInset = boxOf("container").maxY() - close.maxY();
    tapAndSettle("btn_set_1.btn_1");

    stack().pushPopup("GenericSimpleTextPopup", "generic", textData(kParagraph));
    game.settle();
    EXPECT_TRUE(game.isShown("header.rule")) << "a title keeps its hairline";
    EXPECT_NEAR(boxOf("container").maxY() - boxOf("header.btn").maxY(), closeInset, 1)
        << "the close button keeps its corner";
    tapAndSettle("btn_set_1.btn_1");

    std::string longText;
    for (int paragraph = 0; paragraph < 12; ++paragraph)
        longText += kParagraph + std::string("\n\n");
    auto scrolling = textData(longText);
    scrolling->setText("");
    stack().pushPopup("GenericSimpleTextPopup", "generic", scrolling);
    game.settle();
    ASSERT_TRUE(stack().currentPopup->getScrollView()->scrollEnabled);
    game.screenshot("StageGenericSimpleTextPopup-untitled-long");
    EXPECT_LE(stack().currentPopup->getScrollView()->getWorldBoundingBox().maxY(), boxOf("header.btn").minY())
        << "a message that scrolls passes under the close button";
    EXPECT_NEAR(boxOf("container").maxY() - boxOf("header.btn").maxY(), closeInset, 1);
}

TEST_P(Dialogs, TheGenericFooterShowsTheDefinedButtons)
{
    int taps = 0;
    auto data = engine::make<GenericPopupSceneData>();
    data->setText("HOUSE RALLY", "The runway rally ends in two hours");
    // Buttons are defined in order and need a handler: button 2 is refused while there is no
    // button 1, and an empty handler is refused unless showWithoutHandler is set.
    EXPECT_FALSE(data->setupButtonByIndex(2, "Too early", [] {}));
    EXPECT_FALSE(data->setupButtonByIndex(1, "No handler", {}));
    EXPECT_TRUE(data->setupButtonByIndex(1, "Later", {}, {.showWithoutHandler = true}));
    EXPECT_TRUE(data->setupButtonByIndex(2, "Style it", [&] { ++taps; }, {.disableAllOnTap = true}));
    // False although the footer below shows button 1: a button without a handler does not count
    // here.
    EXPECT_FALSE(data->hasButtonAtIndex(1));

    // The dialog itself, as the game opens it: a title, the alert row and the footer.
    stack().pushPopup("GenericPopup", "generic", data);
    test::waitForPopupUnphotographed(game, "GenericPopup");
    game.screenshot("StageGenericPopup");
    EXPECT_EQ(game.text("content.[#0].txt"), "The runway rally ends in two hours");
    EXPECT_EQ(game.text("footer"), "LATER | STYLE IT");

    // The first tap switches off both buttons through disableAllOnTap, so the second tap of the
    // pair reaches nothing.
    game.doubleTap("btn_set_2.btn_2");
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(isEnabled("btn_set_2.btn_1"));
}

TEST_P(Dialogs, TheGenericRowBuildersStackUnderTheAlert)
{
    struct Showcase : GenericPopup {
        void onEnter() override
        {
            // The base has to go first, because it puts in the alert row: that is row 0, the
            // spacer becomes row 1 and the title row 2.
            GenericPopup::onEnter();
            for (auto* row : {createSpacer(), createTitle("SPRING IN PARIS"), createMessage(kParagraph), createSpacer(),
                              createDivider(), createNavItemIcn("MY CLOSET", "128 pieces", "\uE025", [] {}),
                              createDivider(), createButton("SEE THE PRIZES", [] {})})
                addRow(row);
            resizePopupToContent();
        }
    };
    standIn<Showcase>({"GenericPopup"});
    auto data = engine::make<GenericPopupSceneData>();
    data->setText("NEW EVENT", "Ends in two hours");
    data->setupButtonByIndex(1, "Later", {}, {.showWithoutHandler = true});

    // The rows that the dialog's subclasses build, on a stage of the test's own.
    stack().pushPopup("GenericPopup", "generic", data);
    test::waitForPopupUnphotographed(game, "Showcase");
    EXPECT_EQ(game.text("content.[#0].txt"), "Ends in two hours");
    EXPECT_EQ(game.text("content.[#2].txt_message"), "SPRING IN PARIS");
    EXPECT_GT(boxOf("content").size.height, 0);
    game.screenshot("StageGenericPopupRows");
}

TEST_P(Dialogs, TheBackKeyClosesOnlyTheTopPopupAndNoConfirmation)
{
    int closes = 0;
    const auto data = textData("Underneath.");
    data->setBtn1Handler([&] { ++closes; });
    stack().pushPopup("GenericSimpleTextPopup", "generic", data);
    open("Second");
    showConfirmation({.title = "Wait", .body = "One moment."});
    game.settle();

    // The confirmation swallows the key, and all three popups stay. Once it is closed by hand, the
    // next key press takes Second away and leaves the text popup, whose handler has not run.
    game.back();
    game.settle();
    EXPECT_EQ(stack().getPopupCount(), 3);
    closeTop();
    game.back();
    game.settle();
    EXPECT_THAT(popupsOnLayer(), ElementsAre("GenericSimpleTextPopup"));
    EXPECT_EQ(closes, 0);

    // Back on a text popup stands for its first button and runs that handler. The second press
    // follows with no settling between and must not run it again.
    game.back();
    game.back();
    EXPECT_EQ(closes, 1);
}

TEST_P(Dialogs, ThePreambleLaunchesOrClosesEverything)
{
    bool launched = false;
    auto data = engine::make<GenericPreamblePopupSceneData>();
    data->setTitle("Riviera pack");
    data->setBody("Six pieces for long lunches by the sea.");
    data->setBtnText("View pack");
    data->setLaunchHandler([&] { launched = true; });
    open("First");
    // First is only hidden, so it is still on the stack when the close button is tapped, and that
    // one tap must take both away.
    stack().pushPopup("GenericPreamblePopup", "generic", data, {.hidePrevious = true});
    // A pack of the test's own, without a picture: the picture is a stage's, and the game's is the event room's.
    test::waitForPopupUnphotographed(game, "GenericPreamblePopup");
    game.screenshot("StageGenericPreamblePopup");

    game.tapText("VIEW PACK");
    EXPECT_TRUE(launched);
    tapAndSettle("header.btn");
    EXPECT_THAT(popupsOnLayer(), IsEmpty());
}

TEST_P(Dialogs, AConfirmationCallsItsHandlersAndClosesOnlyWithoutOne)
{
    int purchases = 0;
    showConfirmation({.title = "BUY THIS DRESS?",
                      .body = "The Marais wrap dress costs 450. It will be waiting in your closet.",
                      .yesLabel = "Buy",
                      .yesHandler = [&] { ++purchases; },
                      .noHandler = closeTopPopup,
                      .setSpinningWheel = true});
    test::waitForPopupUnphotographed(game, "ConfirmationPopup");
    game.screenshot("StageConfirmationPopup");
    EXPECT_EQ(game.text("buttons"), "NO | BUY");
    // The second button is Yes. Two quick taps buy once, and the dialog stays because it has been
    // given a handler and leaves the closing to it.
    game.doubleTap("btn_set_2.btn_2");
    game.settle();
    EXPECT_EQ(purchases, 1);
    ASSERT_EQ(game.popupName(), "ConfirmationPopup");

    stack().currentPopupAs<ConfirmationPopup>()->enableButtons(true);
    tapAndSettle("btn_set_2.btn_1");
    showConfirmation({.title = "Saved", .body = "Done."});
    tapAndSettle("btn_set_1.btn_1");
    EXPECT_THAT(popupsOnLayer(), IsEmpty());
}

TEST_P(Dialogs, ADialogWithoutATitleOpensOnItsBodyWhereTheTitleWouldStand)
{
    const char* body = "Another closet uses that e-mail address already.";
    showConfirmation({.title = "Already linked", .body = body});
    game.settle();
    ASSERT_TRUE(game.isShown("accent"));
    const engine::Rect titledPanel = boxOf("bg_quad");
    const engine::Rect title = boxOf("txt_title");
    const engine::Rect titledBody = boxOf("content");
    tapAndSettle("btn_set_1.btn_1");

    showConfirmation({.body = body});
    game.settle();
    EXPECT_FALSE(game.isShown("accent")) << "a rule under no title";
    const engine::Rect panel = boxOf("bg_quad");
    // Say the titled panel's top is at 400, the title's at 370 and the body's at 330. Without the
    // title the body must start 30 under the panel's top, and the panel must be 40 shorter, the
    // 370 - 330 that the title took up.
    EXPECT_NEAR(panel.maxY() - boxOf("content").maxY(), titledPanel.maxY() - title.maxY(), 0.5f);
    EXPECT_NEAR(panel.size.height, titledPanel.size.height - (title.maxY() - titledBody.maxY()), 0.5f);
    EXPECT_NEAR(panel.center().y, titledPanel.center().y, 1) << "the shorter panel stays in the middle";
    EXPECT_GT(boxOf("btn_set_1.btn_1").minY(), panel.minY()) << "the button stays on the panel";
}

TEST_P(Dialogs, EventNamesGiveBothButtonsEvenAfterTheDialogWasReplaced)
{
    int refusals = 0;
    engine::eventDispatcher().addCustomEventListener("refused", [&](engine::CustomEvent*) { ++refusals; });
    showConfirmation({.yesEventName = "agreed", .noEventName = "refused"});
    // The dialog is taken away and comes back when First closes; both buttons and the event behind
    // No have to come back with it.
    open("First", kReplacePrevious);
    closeTop();

    tapAndSettle("btn_set_2.btn_1");
    EXPECT_EQ(refusals, 1);
    EXPECT_THAT(popupsOnLayer(), IsEmpty());
}

TEST_P(Dialogs, PostingToChatIsOfferedOnlyToClanMembers)
{
    const Confirmation sharing{
        .title = "Show it off", .yesLabel = "Done", .yesHandler = [] {}, .postToChatHandler = [] {}};
    // The chat handler is passed here too, but the test has stored no user with a clan yet, so its
    // button is left out.
    showConfirmation(sharing);
    EXPECT_EQ(game.text("buttons"), "SHARE | DONE");
    closeTop();

    storeModels(R"([{"$": "UserData", "id": 7, "clan_id": 4},
                    {"$": "GameData", "id": 0, "socail_chat_connect_enabled": true, "socail_features_enabled": true}])");
    showConfirmation(sharing);
    game.settle();
    EXPECT_EQ(game.text("buttons"), "SHARE | POST TO CHAT | DONE");
}

TEST_P(Dialogs, ACountdownFromJsonCountsDownSafelyAndCloses)
{
    // The delay body is a format with more marks than the dialog has values: the first %s takes
    // the name, the first %d the seconds, and the rest must come out as plain text. Handed to
    // printf, the left-over %s and %n would read and write through arguments that are not there.
    stack().pushPopup("ConfirmationPopup", "popup", SceneDataBase::createSceneDataFromJson(parseJson(R"({
        "type": "ConfirmationSceneData", "body": "Soon.", "delay_timer": 3,
        "delay_body": "%s in %d %s%n", "delay_name": "Doors"})")));
    // Half a second puts the readings between the ticks: at 0.5 s the plain body stands, at 1.5 s
    // two seconds are left, at 2.5 s one, at 3.5 s none, and by 4.5 s the dialog has closed.
    game.advance(0.5);
    for (const char* expected : {"Soon.", "Doors in 2 %s%n", "Doors in 1 %s%n", "Doors in 0 %s%n"}) {
        EXPECT_EQ(game.text("txt_message"), expected);
        game.advance(1);
    }
    EXPECT_THAT(popupsOnLayer(), IsEmpty());
}

TEST_P(Dialogs, TheConnectionErrorRetriesUntilItTimesOutAndThenOffersARestart)
{
    showConnectionError();
    test::waitForPopupUnphotographed(game, "ConnectionErrorPopup");
    game.screenshot("StageConnectionErrorPopup");
    EXPECT_THAT(game.text("txt_description"), HasSubstr("Trying again in 5 seconds."));
    game.advance(5);
    game.tap("btn_1");
    EXPECT_THAT(retries, ElementsAre(false, true));

    // This brings the clock to 61 seconds. The tries were one at 5 s, the tap at 5 s and one every
    // five seconds from 10 s to 60 s: 1 + 1 + 11 = 13.
    game.advance(56);
    EXPECT_EQ(retries.size(), 13u);
    EXPECT_EQ(game.text("txt_description"), "The studio does not answer. Please restart.");
    EXPECT_FALSE(game.isShown("btn_1"));
    game.screenshot("StageConnectionErrorPopup-timed-out");
    game.advance(10);
    EXPECT_EQ(retries.size(), 13u);

    game.doubleTap("btn_2");
    game.step();
    EXPECT_EQ(restarts, 1);
}

TEST_P(Dialogs, BackFromTheBackgroundTheConnectionErrorGivesUpWithoutARetry)
{
    showConnectionError();
    // Calls the foreground hook directly. The six seconds that follow go past the first try, due
    // after five, so an empty list means that the countdown was given up and not merely
    // unfinished.
    ConnectionErrorPopup::connectionPopup->onApplicationWillEnterForeground();
    game.advance(6);
    EXPECT_THAT(retries, IsEmpty());
    EXPECT_FALSE(game.isShown("btn_1"));
    EXPECT_TRUE(isEnabled("btn_2"));
}

TEST_P(Dialogs, EachTextBoxGetsItsOwnTextBackAfterAConnectionError)
{
    struct Listening : test::TestDialog {
        // Listening starts in the constructor and has to end with the popup: the count of
        // listeners must be back at 0 after the close.
        Listening() { listenForConnectionErrors(); }
        void connectionErrorWillShow() override { heard.push_back("show"); }
        void connectionErrorWillHide() override { heard.push_back("hide"); }
        Names heard;
    };
    standIn<Listening>({"Form"});
    auto* form = static_cast<Listening*>(open("Form"));
    const Ref<engine::EditBox> boxes[] = {engine::make<engine::EditBox>(), engine::make<engine::EditBox>()};
    boxes[0]->setText("Ada");
    boxes[1]->setText("ada@example.com");
    for (engine::EditBox* box : boxes)
        form->addChild(box);

    showConnectionError();
    EXPECT_FALSE(boxes[0]->isVisible());
    ConnectionErrorPopup::hide(); // Before its entrance has finished.
    game.settle();

    EXPECT_EQ(boxes[0]->getText(), "Ada");
    EXPECT_EQ(boxes[1]->getText(), "ada@example.com");
    EXPECT_TRUE(boxes[0]->isVisible());
    EXPECT_TRUE(touchIsOn());
    EXPECT_THAT(form->heard, ElementsAre("show", "hide"));
    closeTop();
    EXPECT_EQ(PushedSceneBase::listenerCount, 0);
}

TEST_P(Dialogs, ABoxOfAPopupThatLeavesUnderAConnectionErrorStaysHiddenAsItSlidesOut)
{
    const std::pair<const char*, std::function<void()>> closings[] = {
        {"popped", [] { stack().popPopup(true); }},
        {"all closed", [] { stack().popAllPopup(false, true); }},
        {"replaced", [] { stack().pushPopup("Second", "generic", {}, kReplacePrevious); }},
    };
    for (const auto& [how, close] : closings) {
        SCOPED_TRACE(how);
        const Ref<PopupScene> form = open("First");
        const Ref<engine::EditBox> box = engine::make<engine::EditBox>();
        box->setText("Ada");
        form->addChild(box);
        showConnectionError();
        close();
        game.step();
        // The case needs the form half way out: had it already left, the loop below would count no
        // frames and prove nothing.
        ASSERT_TRUE(form->isRunning()) << "it should still be sliding out";
        ConnectionErrorPopup::hide();

        EXPECT_EQ(box->getText(), "Ada");
        // Counts from the moment the error is hidden, before the next step, then frame by frame
        // until the form stops running; even one visible frame would fail. The text is given back
        // all the same.
        int framesShown = box->isVisible() ? 1 : 0;
        while (form->isRunning()) {
            game.step();
            framesShown += box->isVisible() ? 1 : 0;
        }
        EXPECT_EQ(framesShown, 0);
        stack().popAllPopup(false, true);
        game.settle();
    }
}

class Page : public ModalPopupScene {
public:
    Page() { title = "STYLE NOTES"; }

    void actionSequenceFinished(engine::Node* node, Transition transition) override
    {
        ModalPopupScene::actionSequenceFinished(node, transition);
    }
};

TEST_P(Dialogs, ModalPagesRiseSlideBackAndCloseTogether)
{
    standIn<Page>({"Page"});
    // The Ref keeps the first page alive after it is replaced. Otherwise a new page could be given
    // the same address, and the comparison in the loop would mistake it for the old one.
    const Ref<PopupScene> first = stack().pushPopup("Page", "modal");
    // Before any frame has been stepped, the page stands below the window: even its header's top
    // edge is at 0 or under.
    EXPECT_LE(boxOf("header").maxY(), 0);
    test::waitForPopupUnphotographed(game, "Page");
    const engine::Rect page = boxOf("container2");
    EXPECT_EQ(page, engine::Rect(0, 0, Placer::winWidth, boxOf("header").minY()));
    EXPECT_EQ(boxOf("header").maxY(), Placer::winHeight);
    EXPECT_FALSE(game.isShown("btn_back"));

    for (const PopupOptions& options : {PopupOptions{.hidePrevious = true}, kReplacePrevious}) {
        stack().pushPopup("Page", "modal", {}, options);
        EXPECT_EQ(boxOf("container2").minX(), Placer::winWidth);
        EXPECT_FALSE(stack().currentPopup->find("dim")->isVisible());
        tapAndSettle("btn_back");
        // Going back from a page that hid the first returns that same object. From one that
        // replaced it, the first is gone from the stack and a new page is built in its place, so
        // the two must differ.
        EXPECT_EQ(stack().currentPopup == first, !options.removePrevious);
        EXPECT_NEAR(boxOf("container2").minX(), 0, 0.1);
        EXPECT_THAT(popupsOnLayer(), ElementsAre("Page"));
    }

    stack().pushPopup("Page", "modal");
    tapAndSettle("btn_close");
    EXPECT_THAT(popupsOnLayer(), IsEmpty());
    EXPECT_TRUE(touchIsOn());
}

TEST_P(Dialogs, AModalPageWithAFooterEndsAtIt)
{
    struct Form : Page {
        Form()
        {
            setModalWithFooter(true);
            setCloseButtonEnabled(false);
        }
    };
    standIn<Form>({"Form"});
    auto* form = static_cast<Form*>(stack().pushPopup("Form", "modal"));
    game.settle();
    form->showSecondaryContainer();
    EXPECT_NEAR(boxOf("container").minY(), boxOf("footer.bg_footer").maxY(), 0.1);
    EXPECT_NEAR(boxOf("footer.bg_footer").minY(), 0, 0.1);
    EXPECT_FALSE(game.isShown("btn_close"));
    EXPECT_FALSE(game.isShown("footer.btn_set_3.btn_3"));
    EXPECT_FALSE(game.isShown("footer.txt"));
}

TEST_P(Dialogs, TheSelectionReportsTheLastRowTappedOrThatItWasClosed)
{
    Names outcomes;
    const auto openList = [&] {
        auto data = engine::make<SelectionPopupData>();
        data->title = "LANGUAGE";
        data->items = {{"English"}, {"Português"}, {"Français"}, {"Italiano"}, {"Deutsch"}, {"Español"}};
        data->onConfirm = [&](engine::Node*, int index, auto text) {
            outcomes.push_back(std::to_string(index) + text);
        };
        data->onClose = [&] { outcomes.push_back("closed"); };
        stack().pushPopup("SelectionPopup", "select", data);
    };

    openList();
    // Two taps, one report: the second choice replaces the first, and the mark moves from row 2 to
    // row 0.
    game.tapText("Français");
    game.tapText("English");
    test::waitForPopupUnphotographed(game, "SelectionPopup");
    game.screenshot("StageSelectionPopup");
    EXPECT_TRUE(game.isShown("content.[#0].txt_icn"));
    EXPECT_FALSE(game.isShown("content.[#2].txt_icn"));
    tapAndSettle("footer.btn");
    openList();
    tapAndSettle("footer.btn");
    openList();
    game.back();
    game.settle();
    // Three lists leave two entries. The first reports the confirmed row; the other two, left
    // without a choice, add a single "closed" between them.
    EXPECT_THAT(outcomes, ElementsAre("0English", "closed"));

    // On the loading screen a confirmed list only tears itself down; the reload then clears the stack.
    session.loadingPaused = true;
    openList();
    game.tapText("Deutsch");
    game.tap("footer.btn");
    EXPECT_EQ(stack().getPopupCount(), 1);
    stack().clearAllData();
    EXPECT_THAT(popupsOnLayer(), IsEmpty());
}

TEST_P(Dialogs, ADynamicSizePopupIsAsHighAsItsModules)
{
    using Placement = DynamicSizePopup::Placement;
    auto* popup = static_cast<DynamicSizePopup*>(stack().pushPopup("DynamicSizePopup", "test_dynamic_size"));
    const auto add = [&](float height, Placement placement) {
        auto* module = engine::create<PlacableLayout>();
        module->setContentSize({400, height});
        popup->registerModule(module, placement);
        return module;
    };
    const auto* top = add(100, Placement::OverScrollView);
    add(300, Placement::InScrollView);
    add(200, Placement::InScrollView);
    // A placement other than the three used around it: the module is not taken in, or the height
    // below would be 999 greater.
    add(999, static_cast<Placement>(3));
    const auto* bottom = add(50, Placement::UnderScrollView);
    // Laid out once the modules are in: 50 under, 300 + 200 in the scroll view and 100 over it
    // make 650. From the bottom up, the list runs from 50 to 50 + 500 = 550, and the top module
    // starts there.
    popup->buildPopup();
    // Blank modules of the test's own: the game's panel is photographed where its subclass fills it.
    test::waitForPopupUnphotographed(game, "DynamicSizePopup");
    game.screenshot("StageDynamicSizePopup");

    const auto* list = game.find<PlacableScrollView>("scroll_view");
    EXPECT_EQ(popup->getChildSize("content").height, 650);
    EXPECT_EQ(list->getBoundingBox().minY(), 50);
    EXPECT_EQ(list->getBoundingBox().maxY(), 550);
    EXPECT_FALSE(list->scrollEnabled);
    EXPECT_EQ(top->getPositionY(), 550);
    EXPECT_EQ(bottom->getPositionY(), 0);

    // Built without any module, a popup does not stay: after settling, the stack counts the first
    // one alone.
    static_cast<DynamicSizePopup*>(stack().pushPopup("DynamicSizePopup", "test_dynamic_size"))->buildPopup();
    game.settle();
    EXPECT_EQ(stack().getPopupCount(), 1);
}

} // namespace
