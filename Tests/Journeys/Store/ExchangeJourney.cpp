#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Store/DiamondExchangePopup.h"
#include "Layouts/PopupScenes/Store/DiamondRewardsProgramPopupSceneData.h"
#include "Layouts/PopupScenes/Store/OutOfTicketsPopupSceneData.h"
#include "Layouts/Store/RewardStepObject.h"
#include "Network/ActionDataManager.h"
#include "Network/ServerCall.h"
#include "Tests/Support/Journey.h"

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class ExchangeJourney : public test::Journey {
protected:
    void openExchange(const std::string& account)
    {
        game.launch({.account = account});
        game.tap("HudTopLayout.btn");
        game.waitForPopup("IAPPlusEarnPopup");
        game.tap("IAPPlusEarnPopup.btn_2");
        game.settle();
        game.tapText("DIAMONDS TO CASH");
        game.waitForPopup("DiamondExchangePopup");
    }

    /// Confirms the package of 1,000 cash with its reply held back, once the server has the call.
    void exchangeForAThousandWithTheReplyHeld()
    {
        game.tapText("1,000 CASH");
        game.waitForPopup("ConfirmationPopup");
        game.holdReply("ConvertDiamonds");
        game.tapText("EXCHANGE");
        server.awaitCalls("ConvertDiamonds");
    }
};

TEST_F(ExchangeJourney, APackageIsConfirmedThenConvertedAndTheReplySaysHowItWent)
{
    openExchange(R"({"diamonds": 50, "cash": 100})");
    EXPECT_TRUE(game.showsText("DIAMONDS TO CASH"));
    EXPECT_TRUE(game.showsText("45 DIAMONDS"));

    // Cancelling one package and choosing another converts the other.
    game.tapText("1,000 CASH");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Exchange 10 diamonds for 1,000 cash?"));
    game.tapText("CANCEL");
    game.waitForPopup("DiamondExchangePopup");
    game.tapText("5,000 CASH");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("EXCHANGE");
    game.waitForPopup("ConfirmationPopup");
    ASSERT_THAT(server.calls("ConvertDiamonds"), SizeIs(1));
    EXPECT_EQ(server.calls("ConvertDiamonds")[0]["package_name"], "cash_t2");
    EXPECT_TRUE(game.showsText("EXCHANGE COMPLETE"));
    EXPECT_EQ(server.account()["cash"].GetInt(), 5100);

    // The next one is refused, with the reply's own words.
    game.tapText("OK");
    game.waitForPopup("DiamondExchangePopup");
    game.tapText("5,000 CASH");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("EXCHANGE");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Not enough diamonds"));
    game.tapText("OK");
    game.waitForPopup("DiamondExchangePopup");
    game.tapText("CANCEL");
    game.waitForPopup("IAPPlusEarnPopup");
}

TEST_F(ExchangeJourney, AConversionThatAServerNoticeAnsweredLeavesThePackagesToChooseAgain)
{
    openExchange(R"({"diamonds": 50, "cash": 100})");
    server.order("ConvertDiamonds", 2,
                 R"({"title": "Notice", "message": "Exchanges are closed", "button_text": "OK"})");
    game.tapText("1,000 CASH");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("EXCHANGE");
    game.answerAlert("OK");
    game.settle();
    // The notice told the player; nothing tells her twice, and the popup answers again.
    EXPECT_EQ(sceneStack().currentPopupAs<DiamondExchangePopup>()->getPendingRequest(), false);
    game.tapText("1,000 CASH");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Exchange 10 diamonds for 1,000 cash?"));
    game.tapText("CANCEL");
    game.waitForPopup("DiamondExchangePopup");
    // Nothing is sent again on the return from the background.
    game.background();
    game.foreground();
    game.settle();
    EXPECT_THAT(server.calls("ConvertDiamonds"), SizeIs(1));
    EXPECT_EQ(server.account()["cash"].GetInt(), 100);
}

TEST_F(ExchangeJourney, AConversionThatTheBackgroundCutShortIsMadeOnceAndThePackagesAnswerAgain)
{
    openExchange(R"({"diamonds": 50, "cash": 100})");
    // The server converts, and its answer is lost on the trip to the background.
    exchangeForAThousandWithTheReplyHeld();
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    EXPECT_THAT(server.calls("ConvertDiamonds"), SizeIs(1));
    EXPECT_EQ(server.account()["diamonds"].GetInt(), 40);
    EXPECT_EQ(server.account()["cash"].GetInt(), 1100);
    ASSERT_TRUE(sceneStack().currentPopupAs<DiamondExchangePopup>());
    EXPECT_FALSE(sceneStack().currentPopupAs<DiamondExchangePopup>()->getPendingRequest());
    game.tapText("1,000 CASH");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Exchange 10 diamonds for 1,000 cash?"));
}

/// Every popup is closed at once, as a link does, while a conversion is out. The reply comes as the exchange slides
/// out: the conversion counts, but no dialog says how it went over where the player had been taken, whose button
/// then called into the freed exchange.
TEST_F(ExchangeJourney, AnExchangeClosedWithEveryPopupWhileItConvertsOpensNoDialogWhenTheReplyComes)
{
    openExchange(R"({"diamonds": 50, "cash": 100})");
    exchangeForAThousandWithTheReplyHeld();
    game.waitForPopup("DiamondExchangePopup");
    ASSERT_TRUE(sceneStack().currentPopupAs<DiamondExchangePopup>()->getPendingRequest());
    sceneStack().popAllPopup(false, true);
    game.step();
    ASSERT_TRUE(game.find("DiamondExchangePopup")) << "the reply comes as the exchange slides out";
    game.releaseReplies();
    game.settle();
    EXPECT_EQ(server.account()["cash"].GetInt(), 1100);
    EXPECT_EQ(game.popupName(), "");
    if (!game.showsText("EXCHANGE COMPLETE"))
        return;
    // Under the address sanitizer the dialog's button reads the exchange, freed once it has slid out.
    game.waitUntil([this] { return !game.find("DiamondExchangePopup"); }, "the exchange to go");
    game.tapText("OK");
    game.settle();
}

TEST_F(ExchangeJourney, EachPictureOfTheRewardsProgramOpensItsOwnStep)
{
    game.launch();
    auto data = engine::make<DiamondRewardsProgramPopupSceneData>();
    data->steps = {std::make_shared<const RewardStepObject>(
                       RewardStepObject{"SIGN UP", "Tell us where to send your rewards.", "brand_banner/1.jpg",
                                        "reward_step", "https://example.com/one"}),
                   std::make_shared<const RewardStepObject>(RewardStepObject{
                       "SHOP", "Buy from a partner.", "brand_banner/2.jpg", "reward_step", "https://example.com/two"})};
    sceneStack().pushPopup("DiamondRewardsProgramPopup", "generic", data, kReplacePrevious);
    game.waitForPopup("DiamondRewardsProgramPopup");
    EXPECT_TRUE(game.showsText("Diamond Rewards Program"));

    game.tap("reward_step.img");
    game.scrollTo("[=SHOP]");
    game.settle();
    game.tap("[=SHOP]");
    game.settle();
    const auto links = game.serviceCalls("openURL");
    ASSERT_THAT(links, SizeIs(1));
    EXPECT_THAT(links[0], ElementsAre("https://example.com/one"));
}

TEST_F(ExchangeJourney, TheOutOfTicketsPopupShowsItsAlertAndTheOpenersMessage)
{
    game.launch();
    auto data = engine::make<OutOfTicketsPopupSceneData>();
    data->setMessageData("Your next allowance of tickets comes tomorrow. Until then, watch a video for more.");
    sceneStack().pushPopup("OutOfTicketsPopup", "generic", data);
    game.waitForPopup("OutOfTicketsPopup");
    EXPECT_TRUE(game.showsText("YOU ARE OUT OF TICKETS"));
    EXPECT_TRUE(game.showsText("watch a video for more"));
}

/// Another screen's exchange dropped while the popup's own is out is not the popup's: it stays busy for its own reply,
/// where its packages came back and a second tap would have exchanged again.
TEST_F(ExchangeJourney, AnotherExchangeDroppedWhileItsOwnIsOutLeavesThePopupWaitingForItsOwnReply)
{
    openExchange(R"({"diamonds": 50, "cash": 100})");
    exchangeForAThousandWithTheReplyHeld();
    // Another screen's exchange waits in the client's queue behind the popup's, which the server is answering; the
    // check after a return empties that queue.
    const int otherScreen = 0;
    callServer(&otherScreen, "ConvertDiamonds", {{"package_name", "cash_t1"}});
    game.step();
    ActionDataManager::singleton()->retryFirstPoll(true);
    game.step(2);
    const auto* exchange = sceneStack().currentPopupAs<DiamondExchangePopup>();
    ASSERT_NE(exchange, nullptr);
    EXPECT_TRUE(exchange->getPendingRequest()) << "the other screen's drop gave the packages back";

    game.releaseReplies();
    game.settle();
    EXPECT_THAT(server.calls("ConvertDiamonds"), SizeIs(1));
    EXPECT_TRUE(game.showsText("EXCHANGE COMPLETE"));
    EXPECT_EQ(server.account()["cash"].GetInt(), 1100);
}

} // namespace
} // namespace velloquin
