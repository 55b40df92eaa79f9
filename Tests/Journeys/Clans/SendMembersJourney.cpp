/*
 * The tests press the button of an inbox message that offers new members, and follow what goes to
 * the server and which dialog answers. A leader's open house is signed up at once, an invite-only
 * one is first opened by an update, and others are turned away. The order is the same throughout:
 * set the membership with joinAs, refresh the player, open the message, send. The last two tests
 * interrupt the opening while its reply is out.
 */
#include "Layouts/PopupScenes/Clans/SendMembersInboxMessage.h"
#include "Layouts/PopupScenes/Inbox/GenericSendMembersPopupSceneData.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Journeys/Clans/ClanFixture.h"
#include "Tests/Support/NoticeElsewhere.h"

using namespace velloquin;

namespace {

class SendMembersJourney : public test::ClanFixture {
protected:
    // Pushes the message straight onto the scene stack with hand-made data, so no inbox has to be
    // loaded. It replaces the previous popup, which lets a test open it repeatedly.
    void openMessage(const std::string& senderId = "-1")
    {
        auto data = engine::make<GenericSendMembersPopupSceneData>();
        data->messageSubject = "New members for your house";
        data->messageContent = "Players who took the quiz are looking for a house like yours.";
        data->senderId = senderId;
        // No handler is passed for the button, so showWithoutHandler is needed to have it appear
        // at all.
        data->setupButtonByIndex(1, localized("match_me_send_more"), {},
                                 {.disableAllOnTap = true, .showWithoutHandler = true});
        sceneStack().pushPopup("SendMembersInboxMessage", "generic_alt", data, kReplacePrevious);
        game.waitForPopup("SendMembersInboxMessage");
    }

    // Success, prompt and refusal share the name ConfirmationPopup, so callers must tell them
    // apart by their text.
    void send()
    {
        game.tap("SendMembersInboxMessage.btn_set_1.btn_1");
        game.waitForPopup("ConfirmationPopup");
    }
};

TEST_F(SendMembersJourney, TheLeaderOfAnOpenHouseSignsItUpAndIsToldAtOnce)
{
    launch();
    joinAs(2, "leader");
    refreshPlayer();
    openMessage();
    EXPECT_EQ(game.text("SendMembersInboxMessage.header.txt_name"), "Tivro Fashion");
    game.screenshot("SendMembersInboxMessageOpen");
    send();
    EXPECT_TRUE(game.showsText("ON THEIR WAY"));
    game.settle();
    const auto signUps = server.calls("SignUpClanMatchMe");
    // Asserted rather than expected, because the next lines index the first call.
    ASSERT_EQ(signUps.size(), 1u);
    EXPECT_EQ(signUps[0]["clan_id"], "2");
    EXPECT_EQ(signUps[0]["sign_up"], "yes");
    game.tap("ConfirmationPopup.btn_set_1.btn_1");
    game.waitForNoPopup();
}

TEST_F(SendMembersJourney, AnInviteOnlyHouseIsOpenedWithItsOtherSettingsFirst)
{
    launch();
    joinAs(4, "leader");
    refreshPlayer();
    // There is no model for sender 5, so the header has to fall back to the same name as for the
    // default sender.
    openMessage("5");
    EXPECT_EQ(game.text("SendMembersInboxMessage.header.txt_name"), "Tivro Fashion") << "no model of the sender";
    send();
    EXPECT_TRUE(game.showsText("OPEN YOUR HOUSE?"));
    // In the prompt's pair of buttons the first cancels and the second goes ahead.
    game.tap("ConfirmationPopup.btn_set_2.btn_1");
    game.waitForNoPopup();
    EXPECT_TRUE(clanCalls("update").empty()) << "cancelling sends nothing";

    openMessage();
    send();
    game.tap("ConfirmationPopup.btn_set_2.btn_2");
    game.waitForPopup("ConfirmationPopup");
    const auto updates = clanCalls("update");
    ASSERT_EQ(updates.size(), 1u);
    // Name, region and language travel with the new status, so opening the house does not lose its
    // other settings.
    EXPECT_EQ(updates[0]["status"], "0");
    EXPECT_EQ(updates[0]["name"], "Casa Aurora");
    EXPECT_EQ(updates[0]["region"], "au");
    EXPECT_EQ(updates[0]["language"], "fr");
    EXPECT_TRUE(game.showsText("ON THEIR WAY"));
    EXPECT_EQ(server.calls("SignUpClanMatchMe").size(), 1u);
}

TEST_F(SendMembersJourney, OnlyALeaderMaySendAndAPlayerWithoutAClanIsToldSo)
{
    launch();
    openMessage();
    send();
    EXPECT_TRUE(game.showsText("NO HOUSE YET"));
    game.tap("ConfirmationPopup.btn_set_1.btn_1");
    game.waitForNoPopup();

    joinAs(2, "coleader");
    refreshPlayer();
    openMessage();
    send();
    EXPECT_TRUE(game.showsText("LEADERS ONLY"));
    // Covers both attempts, the one without a clan and the co-leader's, since the server keeps its
    // calls for the whole test.
    EXPECT_TRUE(server.calls("SignUpClanMatchMe").empty());
}

} // namespace

/// The opening of an invite-only clan goes out from the prompt, which keeps its buttons off until the reply; the return
/// from the background drops that reply, and the popup under the prompt sends the opening again.
TEST_F(SendMembersJourney, AnOpeningCutShortByTheBackgroundIsSentAgainAndEndsInTheSignUp)
{
    launch();
    joinAs(4, "leader");
    refreshPlayer();
    openMessage();
    send();
    // The hold starts only after send(), so the reply it catches is that of the opening. It is
    // released after the return to the foreground, when it comes too late to count.
    game.holdReply("Clan");
    game.tap("ConfirmationPopup.btn_set_2.btn_2");
    game.settle();
    game.background();
    game.foreground();
    game.releaseReplies();
    // Waits for the text and not for the popup's name, which the prompt on screen already bears.
    game.waitUntil([&] { return game.showsText("ON THEIR WAY"); }, "the sign-up's dialog");
    game.settle();
    EXPECT_FALSE(game.showsText("OPEN YOUR HOUSE?"));
    // One update lost its reply and one was sent again; the sign-up follows only the second.
    EXPECT_EQ(clanCalls("update").size(), 2u);
    EXPECT_EQ(server.calls("SignUpClanMatchMe").size(), 1u);
    game.tap("ConfirmationPopup.btn_set_1.btn_1");
    game.waitForNoPopup();
}

/// A server notice on another call drops the opening, and no return follows whose hook would send it again: the
/// opening ends as a failed one, with its dialog, where the prompt kept its buttons off for good.
TEST_F(SendMembersJourney, AnOpeningThatANoticeOnAnotherCallDroppedEndsAsAFailedOne)
{
    launch();
    joinAs(4, "leader");
    refreshPlayer();
    openMessage();
    send();
    // The tap is made inside the helper, so that the notice arrives while the opening is still
    // out.
    test::noticeOnAnotherCallDuring(game, server, [&] { game.tap("ConfirmationPopup.btn_set_2.btn_2"); });
    EXPECT_EQ(clanCalls("update").size(), 1u) << "the opening is not sent again";
    EXPECT_FALSE(game.showsText("OPEN YOUR HOUSE?"));
    EXPECT_TRUE(game.showsText("SOMETHING WENT WRONG"));
    // A failed opening must not lead to a sign-up, as the house is still invite-only.
    EXPECT_EQ(server.calls("SignUpClanMatchMe").size(), 0u);
}
