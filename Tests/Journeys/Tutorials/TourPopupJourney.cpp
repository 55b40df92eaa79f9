// The tour popup and the multi-part tip popup, opened as their callers open them: the arrangements of the tour's
// buttons and how often each answers, the push question's answers, and the tip's single answer.
#include "Data/Json/GameJSONDocument.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Image.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SceneDataBase.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Tutorials/TipPopupData.h"
#include "Layouts/PopupScenes/Tutorials/TourPopup.h"
#include "Layouts/PopupScenes/Tutorials/TourPopupData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/PlatformScreenHost.h"
#include "Platform/Preferences.h"
#include "Tests/Support/Journey.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <string>
#include <vector>

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Tests share one shape: launch the game, fill the data, open the popup, tap, then settle or wait
// before reading what was heard. The handlers made here write into this object, so they must not
// outlive the test.
class TourPopupJourney : public test::Journey {
protected:
    // Returns only once the popup of that name is up, so a caller can tap straight away. The
    // defaults fit the tour; the tip test has to pass both its name and its layout.
    void open(const engine::Ref<SceneDataBase>& data, const std::string& name = "TourPopup",
              const std::string& layout = "tour")
    {
        sceneStack().pushPopup(name, layout, data, {.removePrevious = false, .hidePrevious = false});
        game.waitForPopup(name);
    }

    // The result is dereferenced unchecked, so a tour must be the current popup: call it after
    // open, and not while a confirmation lies on top.
    static TourPopup& tour() { return *sceneStack().currentPopupAs<TourPopup>(); }

    // The suffix makes a null node visible in the expected list: a handler for "closed" logs
    // "closed" when given a node and "closed without a node" when given null.
    TapHandler record(std::string answer)
    {
        return [this, answer](engine::Node* node) { heard.push_back(answer + (node ? "" : " without a node")); };
    }

    // A missing button gives false just as a hidden or disabled one does, so a false result
    // doesn't tell which of them it was.
    bool isButtonUp(std::string_view path) const
    {
        const auto* button = game.find<PlacableButton>(path);
        return button && button->isVisible() && button->isEnabled();
    }

    static std::string upper(const std::string& key) { return StringUtil::getUpperString(localized(key)); }

    // Answers in the order they arrived. A test that opens a second popup has to clear this first
    // if the first one left entries.
    std::vector<std::string> heard;
};

// The name becomes the suffix of the generated test's name, so it must be unique in the list and
// made of characters GoogleTest accepts there.
struct Device {
    const char* name;
    desktop::DeviceProfile profile;
};

class TourPopupOnDevices : public TourPopupJourney, public testing::WithParamInterface<Device> {};

TEST_P(TourPopupOnDevices, WithoutAnswersTheContinueButtonAloneShowsAndClosesThePopup)
{
    game.launch({.device = {.profile = GetParam().profile}});
    auto data = engine::make<TourPopupData>();
    data->setText(localized("tour_runway_title"), localized("tour_runway_body"));
    data->setImgFilePath(PlacableLayout::appendAssetType("help_style") + ".jpg", 0);
    open(data);
    // This handler goes on the open popup and not into the data, so it can only be added after
    // open.
    tour().addCloseActivationHandler(record("closed"));

    EXPECT_EQ(game.text("btn_close"), upper("continue"));
    for (const char* hidden : {"btn_action_1", "btn_action_2", "btn_facebook"})
        EXPECT_FALSE(game.isShown(hidden)) << hidden;
    EXPECT_TRUE(game.find<DynamicButton>("img")->isDisplayingContent());
    game.screenshot("TourPopupContinue");

    game.tap("btn_close");
    game.waitForNoPopup();
    EXPECT_THAT(heard, ElementsAre("closed"));
}

TEST_P(TourPopupOnDevices, AFlowHearsTheAnswerWhoseLabelWasTappedWhateverTheLabelsCase)
{
    game.launch({.device = {.profile = GetParam().profile}});
    // As a guided flow builds it: texts are keys, the labels have small letters, and the answers are the
    // inherited button handlers.
    auto data = SceneDataBase::createSceneDataFromJson(parseJson(R"({"type": "TourPopupData",
        "title": "tour_style_title", "body": "tour_style_body", "button_text_1": "tour_style_later",
        "button_text_2": "tour_style_show_me", "use_nuf_image": true})"));
    ASSERT_TRUE(data);
    // The handlers are set through the base type, without a cast to the tour's data. The second
    // handler belongs to button_text_2, so a tap on "tour_style_show_me" must log "show me".
    data->setBtn1Delegate(record("later"));
    data->setBtn2Delegate(record("show me"));
    open(data);
    game.screenshot("TourPopupTwoAnswers");
    EXPECT_FALSE(game.isShown("btn_close"));
    EXPECT_EQ(game.text("btn_action_2"), upper("tour_style_show_me"));

    // Tapping the second button first makes swapped handlers show up in the order heard. It also
    // shows that one answer leaves the other button working.
    game.tap("btn_action_2");
    game.tap("btn_action_1");
    game.settle();
    EXPECT_THAT(heard, ElementsAre("show me", "later"));
    EXPECT_TRUE(sceneStack().isCurrentPopup("TourPopup")) << "the flow decides when it closes";
}

INSTANTIATE_TEST_SUITE_P(Devices, TourPopupOnDevices,
                         testing::Values(Device{"Phone", test::kPhone}, Device{"Tablet", test::kTablet}),
                         [](const auto& device) { return device.param.name; });

TEST_F(TourPopupJourney, EachAnswerFiresOnceUnlessItsDataOrAConfirmationItOpenedKeepsItArmed)
{
    game.launch();
    auto data = engine::make<TourPopupData>();
    data->setButtonLabels("Later", "Set");
    data->action1Delegate = record("later");
    data->action2Delegate = record("set");
    // Only the second answer is made repeatable; the first keeps its default of firing once. Two
    // rounds of taps therefore give later, set, then set alone: three entries from four taps.
    data->action2FiresOnce = false;
    open(data);
    for (int tap = 0; tap < 2; ++tap) {
        game.tap("btn_action_1");
        game.tap("btn_action_2");
    }
    game.settle();
    EXPECT_THAT(heard, ElementsAre("later", "set", "set"));

    // An answer that asks for confirmation can be given again once the confirmation has gone.
    sceneStack().popAllPopup(false, true);
    // Both popups here are named "TourPopup", so the old one has to be gone before open waits for
    // that name again.
    game.waitForNoPopup();
    heard.clear();
    auto asking = engine::make<TourPopupData>();
    asking->setButtonLabels("Leave", "Stay");
    // It logs by hand because it must also open the confirmation. With removePrevious false the
    // tour stays in the stack beneath, ready to come back.
    asking->action1Delegate = [this](engine::Node*) {
        heard.push_back("asked");
        showConfirmation({.title = "SURE?", .body = "Really leave?", .yesHandler = closeTopPopup},
                         {.removePrevious = false, .hidePrevious = false});
    };
    asking->disableButtonsOnAction1 = true;
    open(asking);
    game.tap("btn_action_1");
    game.waitForPopup("ConfirmationPopup");
    // This drops the confirmation without a tap on yes, so its yesHandler doesn't close the tour
    // and the same popup is on top again.
    sceneStack().popPopup(true);
    game.waitForPopup("TourPopup");
    EXPECT_FALSE(isButtonUp("btn_action_2")) << "the first answer disabled every button";
    // The buttons stay disabled after the confirmation has gone, so they must be enabled before
    // the next tap. That tap then logs the second "asked", although a first answer otherwise fires
    // once.
    sceneStack().currentPopupAs<TourPopup>()->setEnableButtons(true);
    game.tap("btn_action_1");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_THAT(heard, ElementsAre("asked", "asked"));
}

TEST_F(TourPopupJourney, TheBackKeyAnswersNoToThePushQuestionAndTheYesButtonYes)
{
    game.launch();
    auto question = engine::make<TourPopupData>();
    question->setText("STAY IN THE LOOP", "We'll tell you when your looks are judged.");
    question->setBtn1Delegate(record("no"));
    question->setBtn2Delegate(record("yes"));
    hud().showNotificationPopup(question, false);
    game.waitForPopup("TourPopup");
    // The question was given no labels, so this "no" was filled in on the way through
    // showNotificationPopup.
    EXPECT_EQ(game.text("btn_action_1"), upper("no"));
    // The back key reaches the first button's handler with a node, since the entry is plain "no"
    // without the suffix. The popup stays open, which the tap on yes below relies on.
    game.back();
    game.settle();
    EXPECT_THAT(heard, ElementsAre("no"));
    EXPECT_FALSE(loadNotificationStatus());

    game.tap("btn_action_2");
    game.settle();
    EXPECT_THAT(heard, ElementsAre("no", "yes"));
    // The later answer replaces the stored one: false after "no", true after "yes". The caller's
    // own handlers run as well as the saving.
    EXPECT_TRUE(loadNotificationStatus());
}

TEST_F(TourPopupJourney, ThePushQuestionOffersTheSystemsSettingsWhileItIsOnTop)
{
    game.launch();
    // Checked with no popup open, so that the true below can be put down to the question.
    EXPECT_FALSE(PlatformScreenHost::current().popupOffersNotificationSettings());
    auto question = engine::make<TourPopupData>();
    question->setText("STAY IN THE LOOP", "We'll tell you when your looks are judged.");
    hud().showNotificationPopup(question, false);
    game.waitForPopup("TourPopup");
    EXPECT_TRUE(PlatformScreenHost::current().popupOffersNotificationSettings());

    showConfirmation({.title = "SURE?", .body = "Really leave?", .yesHandler = closeTopPopup},
                     {.removePrevious = false, .hidePrevious = false});
    game.waitForPopup("ConfirmationPopup");
    EXPECT_FALSE(PlatformScreenHost::current().popupOffersNotificationSettings()) << "the tour is beneath";
    // Popping the confirmation uncovers the question, and the offer must return with it: the
    // answer follows whichever popup is on top, not the last one opened.
    sceneStack().popPopup(true);
    game.waitForPopup("TourPopup");
    EXPECT_TRUE(PlatformScreenHost::current().popupOffersNotificationSettings());
}

TEST_F(TourPopupJourney, AnAnswerThatClosesThePushQuestionEndsTheTapThere)
{
    game.launch();
    // The HUD's own reminder: its "no" closes the popup, and with it the data that names the second answer.
    hud().showNotificationPopup(nullptr, false);
    game.waitForPopup("TourPopup");
    // The popup goes away while its own button's tap is still being handled, so nothing later in
    // that tap may rely on the popup's data.
    game.tap("btn_action_1");
    game.waitForNoPopup();
    EXPECT_FALSE(loadNotificationStatus());
}

TEST_F(TourPopupJourney, TheBackKeyDoesNothingWhereTheDataSaysSo)
{
    game.launch();
    auto data = engine::make<TourPopupData>();
    data->returnOnKeyRelease = true;
    // A close handler is set although none should run, so that a back key that got through would
    // leave an entry.
    data->closeDelegate = record("closed");
    open(data);
    game.back();
    game.back();
    // Settling first matters because the next check is for silence; made too early, it could pass
    // before a late handler had run.
    game.settle();
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_TRUE(sceneStack().isCurrentPopup("TourPopup"));

    // Without the flag the back key runs the close handler.
    sceneStack().popAllPopup(false, true);
    game.waitForNoPopup();
    auto closing = engine::make<TourPopupData>();
    closing->closeDelegate = record("closed");
    open(closing);
    game.back();
    game.settle();
    // The back key calls the close handler with a null node, hence the suffix. A close handler
    // must therefore cope without one.
    EXPECT_THAT(heard, ElementsAre("closed without a node"));
}

TEST_F(TourPopupJourney, TheInviteArrangementClosesOnItsFirstButtonAndSharesThroughFacebook)
{
    game.launch();
    auto data = engine::make<TourPopupData>();
    data->setText("BRING A FRIEND", "Styling is better together.");
    data->setImgFilePath(PlacableLayout::appendAssetType("help_style") + ".jpg", 0);
    data->showFbInvite = true;
    // Set so that its silence means something: the invite arrangement must pass over this handler
    // even though the data carries it.
    data->action1Delegate = record("the first answer");
    open(data);
    game.screenshot("TourPopupInvite");
    EXPECT_TRUE(isButtonUp("btn_facebook"));
    EXPECT_TRUE(isButtonUp("btn_action_1"));

    // The share button goes first because the first button closes the popup.
    game.tap("btn_facebook");
    game.settle();
    EXPECT_THAT(game.serviceCalls("facebookPublishFeedDialog"), SizeIs(1));
    game.tap("btn_action_1");
    game.waitForNoPopup();
    EXPECT_THAT(heard, IsEmpty()) << "the invite arrangement's first button only closes";
}

TEST_F(TourPopupJourney, ATipPopupShowsItsPartsAndItsButtonAnswersOnce)
{
    game.launch();
    auto data = SceneDataBase::createSceneDataFromJson(parseJson(R"({"type": "TipPopupData",
        "event_text_title": "tip_event_title", "event_text_message": "tip_event_message", "to_upper_case": true,
        "title_1": "tip_timing_title", "text_message_1": "tip_timing_body",
        "title_2": "tip_timing_enter", "text_message_2": "tip_timing_enter_body",
        "title_3": "tip_timing_vote", "text_message_3": "tip_timing_vote_body",
        "title_4": "tip_timing_results", "text_message_4": "tip_timing_results_body", "manual_close": true})"));
    // A borrowed pointer into the data. It serves for the checks and the copy below, and must not
    // be used once data is replaced by the clone.
    auto* tip = dynamic_cast<TipPopupData*>(data.get());
    ASSERT_NE(tip, nullptr);
    // Keys are already turned into text when the JSON is read, and to_upper_case leaves this
    // part's title in its own case.
    EXPECT_EQ(tip->title1, localized("tip_timing_title"));
    // A picture made in code; the popup gets a copy, and the original goes before it opens.
    {
        auto original = engine::make<TipPopupData>(*tip);
        original->image = engine::Image::load(engine::fileUtils().fullPathForFilename("help_leaderboards-hd.jpg"));
        ASSERT_TRUE(original->image);
        data = original->clone();
    }
    // Set after cloning because data now refers to the new object. The cast to a reference throws
    // if the clone has another type, so a wrong copy can't pass unnoticed.
    dynamic_cast<TipPopupData&>(*data).buttonDelegate = record("continue");
    open(data, "TipPopup", "tip_popup");

    EXPECT_EQ(game.text("txt_title"), upper("tip_event_title"));
    // The layout counts parts from 0 and the data from 1, so txt_tip_title2 shows title_3,
    // "tip_timing_vote". The icon below follows the same count: part 2 shows color_2 and not
    // color_1.
    EXPECT_EQ(game.text("txt_tip_title2"), localized("tip_timing_vote"));
    EXPECT_TRUE(game.isShown("icn_tip_2.color_2"));
    EXPECT_FALSE(game.isShown("icn_tip_2.color_1"));
    // The picture was set only on the original, so seeing it here shows that the clone carried it
    // over.
    EXPECT_TRUE(game.find<DynamicButton>("info.img")->isDisplayingContent());

    // Two taps and a back key must add up to one "continue": the button answers once, and the back
    // key neither answers again nor closes a tip with manual_close set.
    game.tap("tip_btn");
    game.tap("tip_btn");
    game.back();
    game.settle();
    EXPECT_THAT(heard, ElementsAre("continue"));
    EXPECT_TRUE(sceneStack().isCurrentPopup("TipPopup")) << "a manual tip stays until its flow closes it";
}

} // namespace
} // namespace velloquin
