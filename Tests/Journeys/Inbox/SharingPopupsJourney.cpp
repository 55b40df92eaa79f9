/*
 * Drives the sharing and feedback popups through a launched game and a test server, then checks
 * what the player sees and what reached the server or the device. Each test calls launch() first,
 * since the helpers push popups onto the running game's scene stack. The helpers fill the scene
 * data, push the popup by name and wait for it to show; the tests then tap widgets by path.
 * Results are read back from the server's journal of calls and from the recorded service calls.
 * Both records build up during a test, so counts cover everything since its start unless the
 * journal is cleared.
 */
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Inbox/ShareLayout.h"
#include "Layouts/PopupScenes/Inbox/ReportSceneData.h"
#include "Layouts/PopupScenes/Inbox/Tivro4GoodSceneData.h"
#include "Platform/Settings.h"
#include "Tests/Journeys/Inbox/InboxFixture.h"
#include "Tests/Support/Photographs.h"
#include "UI/Layout/Placer.h"
#include "UI/Widgets/PlacableButton.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace velloquin;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

// The two ids differ so that a swapped offender and clan would show in the flags, where they come
// back as the strings "4321" and "77".
constexpr std::int32_t kOffender = 4321;
constexpr std::int32_t kClan = 77;

/// The report, rating, social-link and charity popups, opened as the screens that own them would.
class SharingPopupsJourney : public test::InboxFixture {
protected:
    // Fills both ids and the text for every kind of report, then lets choose set the kind or
    // override a default. Since choose is a plain function pointer, the lambdas passed here can't
    // capture anything.
    void openReport(void (*choose)(ReportSceneData&))
    {
        auto data = engine::make<ReportSceneData>();
        data->offenderId = kOffender;
        data->clanId = kClan;
        data->text = "a rude remark";
        choose(*data);
        sceneStack().pushPopup("ReportPopup", "report", data);
        game.waitForPopup("ReportPopup");
    }

    /// Each "FlagContent" sent, as type, offender, clan and text.
    std::vector<std::vector<std::string>> flagsSent() const
    {
        // Flags keep the journal's order. A call without a text field gives "-", which keeps a
        // missing text apart from one sent empty. The reporter is checked here for each call, so
        // the tests needn't list it.
        std::vector<std::vector<std::string>> flags;
        for (const auto& call : server.calls("FlagContent")) {
            EXPECT_EQ(call["reporter_id"], HudTopLayout::getCachedUserIDAsString());
            flags.push_back(
                {call["type"], call["offender_id"], call["clan_id"], call.has("text") ? call["text"] : "-"});
        }
        return flags;
    }

    // Returns once the popup shows, which may be before its picture has loaded; callers settle
    // before they look at the share button.
    void openCharityShare(const std::string& picture)
    {
        auto data = engine::make<Tivro4GoodSceneData>();
        data->setData(picture, 1);
        sceneStack().pushPopup("Tivro4GoodSharePopup", "generic", data, kReplacePrevious);
        game.waitForPopup("Tivro4GoodSharePopup");
    }

    /// The picture that the season's first charity event shows once a look is in, as the event's room hands it over.
    std::string charityPicture()
    {
        // Takes the first event found, so the server must have at least one charity event. An id
        // of 12 would give "event_after/12.jpg".
        const GameJSONValue found = server.control("find_events", R"({"kind": "charity"})");
        return "event_after/" + std::to_string(found[0]["id"].GetInt()) + ".jpg";
    }

    // A path that finds no PlacableButton answers false, just as a disabled button does.
    bool isEnabled(std::string_view path) const
    {
        const auto* button = game.find<PlacableButton>(path);
        return button && button->isEnabled();
    }
};

TEST_F(SharingPopupsJourney, AChatReportSendsOneFlagPerTickedItemInOrderAndThanksThePlayer)
{
    launch();
    openReport([](ReportSceneData& data) {
        data.isChatReport = true;
        data.isClanReport = true; // the chat report wins
    });
    // The third item is what tells a chat report apart: the clan and player reports hide it.
    EXPECT_EQ(game.text("btn_item_3"), "CHAT MESSAGE");
    game.tap("btn_item_3");
    game.tap("btn_item_1");
    // Three taps tick, untick and tick the second item again, so it ends up ticked.
    game.tap("btn_item_2");
    game.tap("btn_item_2");
    game.tap("btn_item_2");
    EXPECT_TRUE(game.find<PlacableButton>("btn_item_2")->isToggled());
    game.screenshot("ReportPopup-chat");
    game.tap("btn_action");
    game.waitForNoPopup();
    // The items were tapped in the order 3, 1, 2, yet the flags go out as 1, 2, 3. All three carry
    // both ids, but only the chat message carries the text.
    EXPECT_THAT(flagsSent(),
                ElementsAre(ElementsAre("username", "4321", "77", "-"), ElementsAre("profile_image", "4321", "77", "-"),
                            ElementsAre("chat_message", "4321", "77", "a rude remark")));
    game.settle();
    EXPECT_TRUE(game.showsText("your report is on its way"));
    EXPECT_EQ(server.control("reports").Size(), 3u);
}

// openReport fills in both ids each time, so the "0" in a flag comes from the popup's own choice:
// a clan report drops the offender and a player report drops the clan.
TEST_F(SharingPopupsJourney, ClanAndPlayerReportsNameNobodyForWhatTheyDoNotReport)
{
    launch();
    openReport([](ReportSceneData& data) { data.isClanReport = true; });
    EXPECT_FALSE(game.isShown("btn_item_3"));
    EXPECT_EQ(game.text("btn_item_2"), "FASHION HOUSE DESCRIPTION");
    // The hidden third item leaves no band: the note stands nearer under the second item than a third would have.
    const auto box = [&](std::string_view path) { return game.find(path)->getWorldBoundingBox(); };
    // World y grows upwards, so the first item has the larger minY and the step is positive. With
    // items at 500 and 400 the step is 100, and the note's top must then lie above 300.
    const float itemStep = box("btn_item_1").minY() - box("btn_item_2").minY();
    EXPECT_LT(box("btn_item_2").minY() - box("txt_sub").maxY(), itemStep);
    // The note may overlap the footer by less than one unit, which leaves room for rounding.
    EXPECT_GT(box("txt_sub").minY(), box("footer").maxY() - 1);
    game.screenshot("ReportPopup-clan");
    game.tap("btn_item_2");
    game.tap("btn_action");
    game.waitForNoPopup();

    openReport([](ReportSceneData& data) { data.isUserReport = true; });
    EXPECT_FALSE(game.isShown("btn_item_3"));
    game.tap("btn_item_1");
    game.tap("btn_item_1"); // unticked again
    game.tap("btn_item_2");
    game.tap("btn_action");
    game.waitForNoPopup();
    // The journal isn't cleared between the two reports, so the clan's flag comes first and the
    // player's second. The player's username is absent because its second tap unticked it.
    EXPECT_THAT(flagsSent(), ElementsAre(ElementsAre("clan_description", "0", "77", "-"),
                                         ElementsAre("profile_image", "4321", "0", "-")));
}

TEST_F(SharingPopupsJourney, AReportWithNothingTickedClosesWithoutACallOrABanner)
{
    launch();
    openReport([](ReportSceneData& data) { data.isUserReport = true; });
    game.tap("btn_action");
    game.waitForNoPopup();
    // Settling gives a banner time to appear; without it, the check that none shows could pass too
    // early.
    game.settle();
    EXPECT_THAT(server.calls("FlagContent"), IsEmpty());
    EXPECT_FALSE(game.showsText("your report is on its way"));

    openReport([](ReportSceneData& data) { data.isUserReport = true; });
    // A trip to the background must leave the open report in place, so that the back key
    // afterwards still has it to close.
    game.background();
    game.foreground();
    game.settle();
    EXPECT_EQ(game.popupName(), "ReportPopup");
    game.back();
    game.waitForNoPopup();
    // Covers both reports of this test, the one sent with nothing ticked and the one left by the
    // back key.
    EXPECT_THAT(server.calls("FlagContent"), IsEmpty());
}

TEST_F(SharingPopupsJourney, TheRatingPromptSpeaksTheInboxsWordsAndReportsEachAnswer)
{
    launch();
    openInbox(); // its first page brings the prompt's texts
    // Each row pairs a button with the device service it should call and the choice it should
    // report.
    const struct {
        const char* button;
        const char* service;
        const char* choice;
    } answers[] = {{"btn_action_1", "rateTivro", "0"}, {"btn_action_2", "showFaq", "1"}, {"btn_action_3", "", "2"}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.button);
        // Drops the calls of earlier rounds, so that exactly one "RatePopup" call is expected in
        // each round.
        server.clearJournal();
        sceneStack().pushPopup("RateAppPopup", "rate");
        game.waitForPopup("RateAppPopup");
        EXPECT_EQ(game.text("txt_title"), "ENJOYING TIVRO FASHION?");
        EXPECT_EQ(game.text("btn_action_1"), "RATE IT");
        EXPECT_EQ(game.text("btn_action_3"), "NO THANKS");
        game.screenshot("RateAppPopup-texts");
        game.tap(answer.button);
        game.waitForNoPopup();
        game.settle();
        // An empty service name starts with the terminating null, which skips this check.
        if (*answer.service) {
            EXPECT_THAT(game.serviceCalls(answer.service), SizeIs(1));
        }
        const auto calls = server.calls("RatePopup");
        // An assertion rather than an expectation, because the lines below index the first call.
        ASSERT_THAT(calls, SizeIs(1));
        EXPECT_EQ(calls[0]["button_clicked"], answer.choice);
        EXPECT_EQ(calls[0]["item_id"], answer.choice);
    }
    // Service calls outlive clearJournal(), so a single one after all three rounds shows that the
    // other two answers didn't open the rating.
    EXPECT_THAT(game.serviceCalls("rateTivro"), SizeIs(1));
}

TEST_F(SharingPopupsJourney, ARatingPromptWithoutTextsShowsNullAndItsBackKeyReportsNothing)
{
    launch();
    // Emptied before the push, so that the prompt opens with no texts to show. Each title, message
    // and button then reads as the word "null".
    hud().facts.rateMeTexts.clear();
    sceneStack().pushPopup("RateAppPopup", "rate");
    // The prompt of a server that sent no texts, which is no picture of the prompt.
    test::waitForPopupUnphotographed(game, "RateAppPopup");
    for (const char* path : {"txt_title", "txt_message", "btn_action_1", "btn_action_2", "btn_action_3"})
        EXPECT_EQ(game.text(path), "null") << path;
    game.back();
    game.waitForNoPopup();
    game.settle();
    EXPECT_THAT(server.calls("RatePopup"), IsEmpty());
}

TEST_F(SharingPopupsJourney, TheSocialLinksOpenOverThePopupAndTheMailLeadsToTheAccount)
{
    launch();
    sceneStack().pushPopup("SocialLinkPopup", "social");
    game.waitForPopup("SocialLinkPopup");
    game.screenshot("SocialLinkPopup");
    const Settings& settings = Settings::get();
    for (const char* button : {"btn_facebook", "btn_twitter", "btn_instagram"})
        game.tap(button);
    game.settle();
    const auto pages = game.serviceCalls("loadUrlInWebView");
    // Stops the test before pages[0] to pages[2] are read if a tap opened nothing. The pages are
    // expected in the order of the taps.
    ASSERT_THAT(pages, SizeIs(3));
    EXPECT_EQ(pages[0][0], settings.facebookPageUrl);
    EXPECT_EQ(pages[1][0], settings.twitterPageUrl);
    EXPECT_EQ(pages[2][0], settings.instagramPageUrl);
    EXPECT_EQ(pages[0][1], "Website");
    // Without this, the comparison above would also hold if the setting and the opened address
    // were both empty.
    EXPECT_FALSE(settings.instagramPageUrl.empty());
    EXPECT_EQ(game.popupName(), "SocialLinkPopup");

    // Has to come before the tap on the mail button, which is what brings up the account popup.
    standInForPopup("AccountInfoPopup");
    game.tap("btn_email");
    game.waitForPopup("AccountInfoPopup");
    game.settle();
    // The stack still counts the social links' entry after its popup is destroyed, hence two
    // entries with the first one gone.
    ASSERT_EQ(sceneStack().getPopupCount(), 2);
    EXPECT_TRUE(sceneStack().getPopupStack()[0].destroyed()) << "the social links made way";
}

TEST_F(SharingPopupsJourney, TheCharityPictureIsSharedOnceItHasArrived)
{
    launch();
    openCharityShare(charityPicture());
    // The share button depends on the picture, so the load must finish before the button is
    // checked or tapped.
    game.settle();
    EXPECT_TRUE(isEnabled("footer.btn_set_2.btn_2"));
    game.screenshot("Tivro4GoodSharePopup");
    game.tap("footer.btn_set_2.btn_2");
    game.settle();
    EXPECT_THAT(game.serviceCalls("showShareOptions"), SizeIs(1));
    // Sharing leaves the popup open; it is the first button, "NO THANKS", that leads on to the
    // event.
    EXPECT_EQ(game.popupName(), "Tivro4GoodSharePopup");
    EXPECT_EQ(game.text("footer.btn_set_2.btn_1"), "NO THANKS");
    game.tap("footer.btn_set_2.btn_1");
    game.waitForScene("EventLevelOne");
}

TEST_F(SharingPopupsJourney, WithoutItsPictureTheCharityPopupSharesNothingAndItsBackKeyLeavesOnce)
{
    launch();
    // A picture that never arrives keeps the share button disabled even after settling, and a tap
    // on it must not reach the device's share sheet.
    openCharityShare("level_up/missing.jpg");
    game.settle();
    EXPECT_FALSE(isEnabled("footer.btn_set_2.btn_2"));
    game.tap("footer.btn_set_2.btn_2");
    game.settle();
    EXPECT_THAT(game.serviceCalls("showShareOptions"), IsEmpty());
    game.back();
    game.waitForScene("EventLevelOne");
}

TEST_F(SharingPopupsJourney, OnATabletEachPopupFitsTheWindow)
{
    launch(kClassicPlayer, test::kTablet);
    // Brings the rating prompt's texts, which the loop below needs for its picture.
    openInbox();
    openReport([](ReportSceneData& data) { data.isChatReport = true; });
    game.screenshot("ReportPopup-tablet");
    // Clears the stack so that the next popup is photographed without this one beneath it.
    sceneStack().popAllPopup(false, true);
    for (const char* popup : {"RateAppPopup", "SocialLinkPopup"}) {
        // The std::string makes this compare characters; two const char pointers would compare
        // addresses.
        sceneStack().pushPopup(popup, popup == std::string("RateAppPopup") ? "rate" : "social");
        game.waitForPopup(popup);
        game.screenshot(std::string(popup) + "-tablet");
        sceneStack().popAllPopup(false, true);
    }
    openCharityShare(charityPicture());
    game.settle();
    game.screenshot("Tivro4GoodSharePopup-tablet");
}

TEST_F(SharingPopupsJourney, AShareCardCapturesTheSizeOfItsBackground)
{
    launch();
    auto card = engine::make<ShareLayout>();
    // The size stays zero until parseLayout() has run, so a capture needs the layout parsed first.
    EXPECT_EQ(card->getTotlaSize(), engine::Size());
    card->parseLayout();
    EXPECT_EQ(card->getObjectType(), "ShareLayout");
    // In the stage's units as the device draws them, snapped to its pixels.
    EXPECT_NEAR(card->getTotlaSize().width, 768 * Placer::getMinScale(), 1);
    // At a scale of 0.5 the card would measure 384 by 604, and a height from 603 to 605 would
    // pass.
    EXPECT_NEAR(card->getTotlaSize().height, 1208 * Placer::getMinScale(), 1);
}

} // namespace
