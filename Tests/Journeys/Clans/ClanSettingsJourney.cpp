#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/PopupScenes/Clans/ClanSubSettingsPopup.h"
#include "Layouts/PopupScenes/Clans/GenericClanSettingsPopup.h"
#include "Layouts/PopupScenes/Clans/GenericClanSettingsSceneData.h"
#include "Platform/Preferences.h"
#include "Tests/Journeys/Clans/ClanFixture.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/TextEditBox.h"

using namespace velloquin;

namespace {

class ClanSettingsJourney : public test::ClanFixture {
protected:
    static constexpr const char* kFounder = R"({"closet_level": 4})";

    void openForm(int clanId = 0)
    {
        sceneStack().pushPopup("GenericClanSettingsPopup", "generic", GenericClanSettingsSceneData::forUserClan(clanId),
                               kReplacePrevious);
        game.waitForPopup("GenericClanSettingsPopup");
    }

    static GenericClanSettingsPopup& form() { return popup<GenericClanSettingsPopup>(); }

    /// The two entries of the form, in order.
    static std::vector<TextEditBox*> entries()
    {
        std::vector<TextEditBox*> found;
        for (TextEditBox* box : TextEditBox::instances()) {
            if (PushedSceneManager::getParentPopup(box) == &form())
                found.push_back(box);
        }
        return found;
    }

    /// Types into an entry, then puts the keyboard away.
    void typeInto(int entry, const std::string& text)
    {
        TextEditBox& box = *entries().at(static_cast<std::size_t>(entry));
        game.tap(box);
        game.type(text);
        box.closeKeyboard();
        game.settle();
    }

    /// Opens the form of a house that the player holds that role in, and asks to leave it.
    void askToLeave(int clanId, const std::string& role)
    {
        joinAs(clanId, role);
        refreshPlayer();
        openForm(clanId);
        game.tap("GenericClanSettingsPopup.btn_set_2.btn_1");
        game.waitForPopup("ConfirmationPopup");
    }

    /// Opens the picker of an option row (1 privacy, 2 language, 3 location, in the rows' order) and picks.
    void pick(int row, const std::string& option)
    {
        game.tap("GenericClanSettingsPopup.content.[#" + std::to_string(5 + row) + "].btn");
        game.waitForPopup("ClanSubSettingsPopup");
        game.tapText(option);
        game.tap("ClanSubSettingsPopup.btn_set_1.btn_1");
        game.waitForPopup("GenericClanSettingsPopup");
    }
};

TEST_F(ClanSettingsJourney, AFounderNamesTheHouseAndPicksItsSettingsWithTheQuizAnswersStored)
{
    launch(kFounder);
    setPrefsString("user_fh_quiz_answers_" + std::to_string(playerId()), "1_0,2_1,3_1,4_0,5_0");
    openForm();
    EXPECT_TRUE(game.showsText("CREATE A HOUSE"));
    typeInto(0, "Night Owls");
    typeInto(1, "We dress after dark.");
    EXPECT_EQ(form().getLanguageIndex(), 0) << "the player's own language";

    pick(1, "Private");
    pick(3, "Asia");
    game.tap("GenericClanSettingsPopup.content.[#7].btn");
    game.waitForPopup("ClanSubSettingsPopup");
    game.screenshot("ClanSubSettingsPopupLanguage");
    game.tapText("French");
    game.tap("ClanSubSettingsPopup.header.btn");
    game.waitForPopup("GenericClanSettingsPopup");
    EXPECT_EQ(form().getLanguageIndex(), 0) << "closing the picker changes nothing";
    EXPECT_EQ(entries().at(0)->getText(), "Night Owls") << "the typed texts come back with the rows";
    EXPECT_EQ(entries().at(1)->getText(), "We dress after dark.");
    game.screenshot("GenericClanSettingsPopupCreate");

    game.tap("GenericClanSettingsPopup.btn_set_1.btn_1");
    game.settle();
    const auto created = clanCalls("create");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]["name"], "Night Owls");
    EXPECT_EQ(created[0]["desc"], "We dress after dark.");
    EXPECT_EQ(created[0]["status"], "1");
    EXPECT_EQ(created[0]["region"], "asia");
    EXPECT_EQ(created[0]["language"], "en");
    EXPECT_EQ(created[0]["answers"], "1_0,2_1,3_1,4_0,5_0");
    EXPECT_GT(server.account()["clan_id"].GetInt(), 27);
}

TEST_F(ClanSettingsJourney, AnEmptyNameIsRefusedHereAndAFailureKeepsTheForm)
{
    launch(kFounder);
    openForm();
    game.tap("GenericClanSettingsPopup.btn_set_1.btn_1");
    EXPECT_EQ(game.waitForAlert().title, "Invalid name");
    game.answerAlert("OK");
    game.settle();
    EXPECT_TRUE(clanCalls("create").empty());
    EXPECT_TRUE(game.find<PlacableButton>("GenericClanSettingsPopup.btn_set_1.btn_1")->isEnabled());

    typeInto(0, "Atelier Rose");
    game.tap("GenericClanSettingsPopup.btn_set_1.btn_1");
    game.settle();
    ASSERT_EQ(clanCalls("create").size(), 1u) << "the server refuses a name that is taken";
    EXPECT_FALSE(clanCalls("create")[0].has("answers")) << "no stored answers, no key";
    EXPECT_EQ(entries().at(0)->getText(), "Atelier Rose");
    EXPECT_TRUE(game.find<PlacableButton>("GenericClanSettingsPopup.btn_set_1.btn_1")->isEnabled());
}

TEST_F(ClanSettingsJourney, ACreateOnItsWayIsSentAgainOnReturningAndTheFormWaitsForIt)
{
    launch(kFounder);
    openForm();
    typeInto(0, "Late Night");
    game.holdReply("Clan");
    game.tap("GenericClanSettingsPopup.btn_set_1.btn_1");
    game.step(3);
    form().activateChooseToClose(nullptr);
    game.step(3);
    EXPECT_EQ(game.popupName(), "GenericClanSettingsPopup") << "closing waits for the reply";
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    const auto created = clanCalls("create");
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[1]["name"], "Late Night");
    game.waitForScene("ClanScene"); // the new house opens once its create is answered
}

TEST_F(ClanSettingsJourney, ALeaderEditsTheHouseAndSeesItsStoredNameAfterAPicker)
{
    launch();
    joinAs(4, "leader");
    refreshPlayer();
    openForm(4);
    EXPECT_TRUE(game.showsText("EDIT HOUSE"));
    EXPECT_EQ(entries().at(0)->getText(), "Casa Aurora");
    EXPECT_EQ(form().getRegionIndex(), 2) << "the house is in Australia";
    EXPECT_EQ(form().getLanguageIndex(), 2) << "and speaks French";
    typeInto(1, "\b\b\b\b\b\b\b\bwelcome, seventies first.");
    game.tap("GenericClanSettingsPopup.content.[#6].btn");
    game.waitForPopup("ClanSubSettingsPopup");
    game.screenshot("ClanSubSettingsPopupPrivacy");
    EXPECT_EQ(popup<ClanSubSettingsPopup>().getChosenIndex(), 1) << "the house is private";
    game.tapText("Closed");
    game.tap("ClanSubSettingsPopup.btn_set_1.btn_1");
    game.waitForPopup("GenericClanSettingsPopup");
    EXPECT_EQ(form().getStatusIndex(), 2);
    EXPECT_EQ(entries().at(0)->getText(), "Casa Aurora");
    EXPECT_EQ(entries().at(1)->getText(), "Vintage hunters welcome, seventies first.") << "the typed text stays";
    game.screenshot("GenericClanSettingsPopupEdit");

    game.tap("GenericClanSettingsPopup.btn_set_2.btn_2");
    game.settle();
    const auto updated = clanCalls("update");
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0]["clan_id"], "4");
    EXPECT_EQ(updated[0]["status"], "2");
    EXPECT_EQ(updated[0]["region"], "au");
    EXPECT_EQ(updated[0]["language"], "fr");
}

TEST_F(ClanSettingsJourney, LeavingAsksFirstNamesThePenaltyAndASoloLeaderIsRefused)
{
    server.setAccount(R"({"probationary_free_join_used": true})");
    launch();
    askToLeave(3, "coleader");
    EXPECT_TRUE(game.showsText("You will not be able to join another for"));
    game.screenshot("GenericClanSettingsPopupLeave");
    game.tap("ConfirmationPopup.btn_set_2.btn_2");
    game.settle();
    ASSERT_EQ(clanCalls("leave").size(), 1u);
    EXPECT_EQ(server.account()["clan_id"].GetInt(), 0);
    EXPECT_EQ(sceneStack().getPopupByName("GenericClanSettingsPopup"), nullptr);

    askToLeave(5, "leader");
    game.tap("ConfirmationPopup.btn_set_2.btn_2");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Make one of your co-leaders the head of the house"));
}

/// The return from the background drops the reply of a leave: the form ends it as a leave that failed without a word
/// from the server, its entries and buttons back, where it would keep only its close button and the back key.
TEST_F(ClanSettingsJourney, ALeaveWhoseReplyTheBackgroundDroppedGivesTheFormItsButtonsBack)
{
    launch();
    askToLeave(3, "coleader");
    game.holdReply("Clan");
    game.tap("ConfirmationPopup.btn_set_2.btn_2");
    game.settle();
    ASSERT_EQ(game.popupName(), "GenericClanSettingsPopup");
    ASSERT_FALSE(game.find<PlacableButton>("GenericClanSettingsPopup.btn_set_2.btn_1")->isEnabled());
    ASSERT_TRUE(entries().empty());
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    EXPECT_EQ(clanCalls("leave").size(), 1u) << "a leave is not sent again";
    EXPECT_EQ(game.popupName(), "GenericClanSettingsPopup");
    EXPECT_TRUE(game.find<PlacableButton>("GenericClanSettingsPopup.btn_set_2.btn_1")->isEnabled());
    EXPECT_TRUE(game.find<PlacableButton>("GenericClanSettingsPopup.btn_set_2.btn_2")->isEnabled());
    EXPECT_EQ(entries().size(), 2u);
}

/// A server notice on another call drops a create or a leave, and no return follows whose hook would send it again or
/// end it: it ends as one that failed without a word from the server, where the form kept only its close button and
/// the back key for good.
TEST_F(ClanSettingsJourney, ARequestThatANoticeOnAnotherCallDroppedGivesTheFormItsButtonsBack)
{
    launch(kFounder);
    openForm();
    typeInto(0, "Late Night");
    test::noticeOnAnotherCallDuring(game, server, [&] { game.tap("GenericClanSettingsPopup.btn_set_1.btn_1"); });
    ASSERT_EQ(clanCalls("create").size(), 1u);
    EXPECT_EQ(form().getPendingRequest(), GenericClanSettingsPopup::kNoRequest);
    ASSERT_EQ(game.popupName(), "GenericClanSettingsPopup");
    EXPECT_TRUE(game.find<PlacableButton>("GenericClanSettingsPopup.btn_set_1.btn_1")->isEnabled());
    ASSERT_FALSE(entries().empty());
    EXPECT_EQ(entries().at(0)->getText(), "Late Night");
}

/// The dropped leave goes out after the notice, and the server makes it: by the time the player has answered the
/// notice, the player's data says so, and the leave ends as the leave it asked for.
TEST_F(ClanSettingsJourney, ALeaveThatANoticeOnAnotherCallDroppedEndsAsTheLeaveTheServerMade)
{
    launch();
    askToLeave(3, "coleader");
    test::noticeOnAnotherCallDuring(game, server, [&] { game.tap("ConfirmationPopup.btn_set_2.btn_2"); });
    EXPECT_EQ(clanCalls("leave").size(), 1u);
    ASSERT_EQ(server.account()["clan_id"].GetInt(), 0);
    EXPECT_EQ(sceneStack().getPopupByName("GenericClanSettingsPopup"), nullptr);
    EXPECT_EQ(game.popupName(), "JoinClanPopup") << "the game offers a house to join, as after any leave";
}

/// The server made the leave whose reply the return dropped, and the player's data that the return fetched again says
/// so, while the form still shows the house. The leave asked again is refused, and ends as the leave that it was: the
/// form goes and the game offers a house to join, where the refusal's message closed the popups onto the house.
TEST_F(ClanSettingsJourney, ALeaveAskedAgainAfterOneThatTheServerMadeShowsThePlayerWithoutAHouse)
{
    launch();
    askToLeave(3, "coleader");
    game.holdReply("Clan");
    game.tap("ConfirmationPopup.btn_set_2.btn_2");
    game.settle();
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    ASSERT_EQ(server.account()["clan_id"].GetInt(), 0);
    ASSERT_EQ(game.popupName(), "GenericClanSettingsPopup");

    game.tap("GenericClanSettingsPopup.btn_set_2.btn_1");
    game.waitForPopup("ConfirmationPopup");
    game.tap("ConfirmationPopup.btn_set_2.btn_2");
    game.settle();
    EXPECT_EQ(clanCalls("leave").size(), 2u);
    EXPECT_EQ(sceneStack().getPopupByName("GenericClanSettingsPopup"), nullptr);
    EXPECT_FALSE(game.showsText("You are not in this fashion house"));
    EXPECT_EQ(game.popupName(), "JoinClanPopup") << "the game offers a house to join, as after any leave";
}

TEST_F(ClanSettingsJourney, TheCountOfWhatIsLeftNeverGoesBelowNothingAndCountsBytes)
{
    launch();
    EXPECT_EQ(GenericClanSettingsPopup::remainingCountText(30, 12), "18 characters left");
    EXPECT_EQ(GenericClanSettingsPopup::remainingCountText(10, 12), "0 characters left");
    openForm();
    typeInto(1, "café");
    EXPECT_TRUE(game.showsText("195 characters left")) << "the é takes two of the 200";
}

} // namespace
