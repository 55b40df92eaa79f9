#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Text/Label.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Inbox/CongratulateMessagePopup.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Journeys/Inbox/InboxFixture.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tests/Support/Photographs.h"
#include "UI/Widgets/PlacableLabel.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace velloquin;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

constexpr std::int32_t kEvent = 3;
constexpr const char* kRows[] = {"content.[#1].txt", "content.[#2].txt", "content.[#3].txt"};
constexpr const char* kChecks[] = {"content.[#1].btn", "content.[#2].btn", "content.[#3].btn"};

/// The lender's side: the player congratulates those who entered with a garment borrowed from them.
class CongratulateJourney : public test::InboxFixture {
protected:
    struct Borrower {
        std::int32_t userId;
        std::int64_t lookId;
    };

    /// A player who entered the event; with `known` the game has their profile and the look's event at hand.
    Borrower borrower(const std::string& name, bool known = true)
    {
        const auto userId = static_cast<std::int32_t>(
            server.control("create_account", R"({"state": {"user_name": ")" + name + R"("}})")["user_id"].GetInt());
        const std::string garment = std::to_string(server.product(R"({"type": "Dresses"})").id);
        const std::int64_t lookId =
            server
                .control("enter_event", R"({"event_id": 3, "garments": [)" + garment + R"(], "user_id": )" +
                                            std::to_string(userId) + "}")["look_id"]
                .GetInt64();
        std::string models = R"([{"$": "UserOutfitData", "id": )" + std::to_string(lookId) + R"(, "user_id": ")" +
                             std::to_string(userId) + R"(", "event_id": )" + std::to_string(kEvent) + "}";
        if (known) {
            models += R"(, {"$": "UserProfileData", "id": )" + std::to_string(userId) + R"(, "user_name": ")" + name +
                      R"("}, {"$": "EventData", "id": 3, "module_header_title": "Spring Gala"})";
        }
        ModelsCache::singleton()->storeModels(parseJson(models + "]"));
        return {userId, lookId};
    }

    /// Opens the composer as the openers do, with a send button of their own that asks the composer to send.
    /// A look that the game cannot name is no picture of the composer: its texts keep the server's mark.
    void open(const std::function<void(CongratulateMessagePopupSceneData&)>& fill, bool photographed = true)
    {
        auto data = engine::make<CongratulateMessagePopupSceneData>();
        fill(*data);
        data->title = localized("activity_inbox_congratulate_borrower_title");
        data->setupButtonByIndex(1, localized("activity_inbox_congratulate_send_message"),
                                 TapHandler([](engine::Node*) {
                                     if (auto* composer = sceneStack().currentPopupAs<CongratulateMessagePopup>())
                                         composer->sendCongratulateMessage();
                                 }));
        sceneStack().pushPopup("CongratulateMessagePopup", "generic", data);
        if (photographed)
            game.waitForPopup("CongratulateMessagePopup");
        else
            test::waitForPopupUnphotographed(game, "CongratulateMessagePopup");
    }

    static CongratulateMessagePopup& popup() { return *sceneStack().currentPopupAs<CongratulateMessagePopup>(); }

    /// The composer for the look of Mara, a borrower whom the game knows.
    Borrower openTheComposerForMara()
    {
        launch();
        const Borrower mara = borrower("Mara");
        open([&](CongratulateMessagePopupSceneData& data) { data.outfitId = mara.lookId; });
        return mara;
    }

    /// The composer, whose message went unanswered, is still up and waits for nothing: its rows take taps again.
    void expectTheComposerToTakeTapsAgain()
    {
        ASSERT_EQ(game.popupName(), "CongratulateMessagePopup");
        EXPECT_FALSE(popup().getActionRunning());
        game.tap(kChecks[2]);
        EXPECT_EQ(popup().getSelectedTextIndex(), 3) << "the rows take taps again";
    }

    std::vector<std::string> rowTexts() { return {game.text(kRows[0]), game.text(kRows[1]), game.text(kRows[2])}; }

    std::vector<std::string> mailTo(std::int32_t userId) const
    {
        std::vector<std::string> contents;
        for (const GameJSONValue& message :
             server.control("messages_of", R"({"user_id": )" + std::to_string(userId) + "}").elements())
            contents.push_back(message["content"].GetString());
        return contents;
    }
};

TEST_F(CongratulateJourney, TheChosenMessageGoesToTheLooksOwnerAndTheComposerWaitsForTheReply)
{
    const Borrower mara = openTheComposerForMara();
    EXPECT_THAT(rowTexts(), testing::ElementsAre("Congratulations on your look for Spring Gala!",
                                                 "You wore it beautifully in Spring Gala.",
                                                 "So glad my piece helped you shine in Spring Gala!"));
    EXPECT_EQ(game.text("content.[#0].txt_name"), "Mara");
    EXPECT_EQ(game.text("content.[#0].txt_from"), "TO");
    EXPECT_EQ(popup().getSendToUserId(), mara.userId);
    EXPECT_EQ(game.text(kChecks[0]), HudTopLayout::getFontSymbol("box_check"));

    game.tap(kChecks[1]);
    EXPECT_EQ(popup().getSelectedTextIndex(), 2);
    EXPECT_EQ(game.text(kChecks[0]), HudTopLayout::getFontSymbol("box_empty"));
    EXPECT_EQ(game.text(kChecks[1]), HudTopLayout::getFontSymbol("box_check"));
    game.screenshot("CongratulateMessagePopup-one");

    game.holdReply("CongratulateUserOutfit");
    game.tap("btn_set_1.btn_1");
    game.settle();
    EXPECT_TRUE(game.showsText("Your message is on its way."));
    game.tap("header.btn");
    game.back();
    game.settle();
    EXPECT_EQ(game.popupName(), "CongratulateMessagePopup") << "nothing closes it while the message is out";
    game.tap("btn_set_1.btn_1");
    game.releaseReplies();
    game.waitForNoPopup();

    const auto calls = server.calls("CongratulateUserOutfit");
    ASSERT_THAT(calls, SizeIs(1));
    EXPECT_EQ(calls[0]["content"], "You wore it beautifully in Spring Gala.");
    EXPECT_EQ(calls[0]["outfit_id"], std::to_string(mara.lookId));
    EXPECT_EQ(calls[0]["subject"], "Congratulations!");
    EXPECT_THAT(mailTo(mara.userId), testing::Contains("You wore it beautifully in Spring Gala."));
}

TEST_F(CongratulateJourney, AMessageThatAServerNoticeAnsweredLeavesTheComposerToCloseOrSendAgain)
{
    openTheComposerForMara();
    server.order("CongratulateUserOutfit", 2, test::kInformingNotice);
    game.tap("btn_set_1.btn_1");
    game.answerAlert("OK");
    game.settle();
    ASSERT_NO_FATAL_FAILURE(expectTheComposerToTakeTapsAgain());
    // Nothing is sent again on the return from the background.
    game.background();
    game.foreground();
    game.settle();
    EXPECT_THAT(server.calls("CongratulateUserOutfit"), SizeIs(1));
    game.tap("header.btn");
    game.waitForNoPopup();
}

/// The message waits in the client's queue behind another screen's call that meets a server notice, and goes with it:
/// no return from the background follows to send it again, and the composer waited for good.
TEST_F(CongratulateJourney, AMessageThatANoticeOnAnotherCallDroppedLeavesTheComposerToCloseOrSendAgain)
{
    openTheComposerForMara();
    // Both calls are made before the next frame, which is when the notice's reply is read at the earliest.
    test::callIntoANotice(server);
    popup().sendCongratulateMessage();
    ASSERT_TRUE(popup().getActionRunning());
    game.answerAlert("OK");
    game.settle();
    ASSERT_NO_FATAL_FAILURE(expectTheComposerToTakeTapsAgain());
    game.tap("header.btn");
    game.waitForNoPopup();
}

TEST_F(CongratulateJourney, CongratulatingEveryoneSendsTheOneLookTextWithTheMarkForAllLooksInOneCall)
{
    launch();
    const Borrower mara = borrower("Mara");
    const Borrower noor = borrower("Noor");
    open([&](CongratulateMessagePopupSceneData& data) {
        data.sendToAll = true;
        data.outfitIds = {mara.lookId, noor.lookId};
    });
    EXPECT_THAT(rowTexts(), testing::ElementsAre("Congratulations on your looks!", "You all wore it beautifully.",
                                                 "So glad my pieces helped you shine!"));
    EXPECT_EQ(game.text("content.[#0].txt_name"), "Everyone who borrowed from you");
    game.screenshot("CongratulateMessagePopup-all");
    // Short and long choices alike are set at one size.
    std::vector<float> sizes;
    for (const char* row : kRows)
        sizes.push_back(dynamic_cast<PlacableLabel&>(*test::widgets::find(row)).getLbl()->getFontSize());
    EXPECT_THAT(sizes, testing::Each(sizes[0]));
    game.tap(kChecks[2]);
    game.tap("btn_set_1.btn_1");
    game.waitForNoPopup();

    const auto calls = server.calls("CongratulateUserOutfit");
    ASSERT_THAT(calls, SizeIs(1));
    EXPECT_EQ(calls[0]["outfit_id"], std::to_string(mara.lookId) + "," + std::to_string(noor.lookId));
    EXPECT_EQ(calls[0]["content"], "So glad my piece helped you shine in ****!");
    // The server names each look's own event in place of the mark.
    EXPECT_THAT(mailTo(noor.userId), SizeIs(1));
    EXPECT_THAT(mailTo(noor.userId)[0], testing::Not(testing::HasSubstr("****")));
}

TEST_F(CongratulateJourney, WithNoLooksToCongratulateNothingIsSentAndTheRowsStayStill)
{
    launch();
    open([](CongratulateMessagePopupSceneData& data) { data.sendToAll = true; });
    game.tap("btn_set_1.btn_1");
    game.settle();
    EXPECT_THAT(server.calls("CongratulateUserOutfit"), IsEmpty());
    EXPECT_FALSE(popup().getActionRunning());
    game.tap(kChecks[1]);
    EXPECT_EQ(popup().getSelectedTextIndex(), 1) << "the rows no longer take taps";
    game.tap("header.btn");
    game.waitForNoPopup();
}

TEST_F(CongratulateJourney, ALookWhoseEventAndOwnerAreUnknownIsStillCongratulated)
{
    launch();
    const Borrower stranger = borrower("Ines", false);
    open([&](CongratulateMessagePopupSceneData& data) { data.outfitId = stranger.lookId; }, false);
    EXPECT_EQ(game.text(kRows[0]), "Congratulations on your look for ****!");
    EXPECT_EQ(game.text("content.[#0].txt_name"), "");
    EXPECT_EQ(popup().getSendToUserId(), -1);
    game.tap("btn_set_1.btn_1");
    game.waitForNoPopup();
    ASSERT_THAT(server.calls("CongratulateUserOutfit"), SizeIs(1));
    EXPECT_EQ(server.calls("CongratulateUserOutfit")[0]["outfit_id"], std::to_string(stranger.lookId));
}

} // namespace
