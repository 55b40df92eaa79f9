#include "Chat/ChatClient.h"
#include "Data/Json/JsonBuilder.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Chat/ChatPopup.h"
#include "Layouts/PopupScenes/Chat/ChatPopupPopupData.h"
#include "Network/ServerCall.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/Photographs.h"

#include <gmock/gmock.h>

using namespace velloquin;
using testing::HasSubstr;

namespace {

constexpr int kOwnHouse = 1;
constexpr int kHouseMate = 2; // Imani Cole, of the own house

class ChatPopupJourney : public test::Journey {
protected:
    ChatPopupJourney() : Journey({.chat = true}) {}

    void launchInRoom(const std::string& account = R"({"clan_id": 1})")
    {
        game.launch({.account = account});
        game.waitUntilInRealTime([] { return ChatClient::getInstance()->getIfConnectedAndInRoom(); }, "the room");
    }

    /// A mate's words in the own house's room before the player comes, so that its chat opens on them. She has left
    /// the room again by then, so the player is alone in it.
    void mateTalkedEarlier()
    {
        server.control("chat_mate", JsonObject().add("user_id", kHouseMate).text());
        const std::int64_t now = server.now();
        const std::pair<const char*, int> words[] = {
            {"Morning, house!", 900}, {"The garden party closes tonight", 420}, {"Who is entering? Florals win", 400}};
        for (const auto& [text, ago] : words)
            server.control("chat_say",
                           JsonObject().add("user_id", kHouseMate).add("text", text).add("ts", now - ago).text());
        server.control("journal", JsonObject().add("kind", "chat").add("at_least", 3).text());
        server.control("chat_mate", JsonObject().add("user_id", kHouseMate).add("presence", "unavailable").text());
    }

    /// Another house's room has no words of its mates here: only the own house's chat is photographed.
    void openChat(int clanId)
    {
        callServer(nullptr, "Clan", {{"operation", "getinfo"}, {"clan_id", std::to_string(clanId)}});
        game.settle();
        auto data = engine::make<ChatPopupPopupData>();
        data->clanId = clanId;
        sceneStack().pushPopup("ChatPopup", "modal", data, kReplacePrevious);
        if (clanId == kOwnHouse)
            game.waitForPopup("ChatPopup");
        else
            test::waitForPopupUnphotographed(game, "ChatPopup");
    }
};

TEST_F(ChatPopupJourney, TheOwnHousesChatIsTitledWithItsMembersInTheRoomAndTheBackKeyLeavesIt)
{
    mateTalkedEarlier();
    launchInRoom();
    openChat(kOwnHouse);
    EXPECT_EQ(game.text("header.txt_title"), "Atelier Rose - 1 online") << "the player is in the room too";
    EXPECT_TRUE(game.showsText("Who is entering? Florals win"));
    game.back();
    game.waitForNoPopup();
}

TEST_F(ChatPopupJourney, AnotherHousesChatIsTitledWithItsNameAlone)
{
    launchInRoom();
    openChat(2);
    EXPECT_THAT(game.text("header.txt_title"), testing::Not(HasSubstr(" - ")));
    EXPECT_FALSE(game.text("header.txt_title").empty());
    game.tap("btn_close");
    game.waitForNoPopup();
}

/// The popup stays open while the game is away: the chat closes with the background and logs in again on the return,
/// and the room's history then comes to the open popup as its messages did before.
TEST_F(ChatPopupJourney, ThePopupOpenAcrossTheBackgroundShowsTheHistoryOnce)
{
    mateTalkedEarlier();
    launchInRoom();
    openChat(kOwnHouse);
    auto* popup = dynamic_cast<ChatPopup*>(sceneStack().getPopupByName("ChatPopup"));
    ASSERT_NE(popup, nullptr);
    const int rows = popup->getScrollView()->getCellCount();
    ASSERT_GT(rows, 0);

    game.background();
    game.foreground();
    game.waitUntilInRealTime([] { return ChatClient::getInstance()->getIfConnectedAndInRoom(); }, "the room again");
    game.waitUntilInRealTime([] { return ChatClient::getInstance()->getMessageBuffer().size() >= 3; },
                             "the history again");
    game.settle();
    popup = dynamic_cast<ChatPopup*>(sceneStack().getPopupByName("ChatPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getScrollView()->getCellCount(), rows);
}

} // namespace

namespace {

TEST_F(ChatPopupJourney, InTheClassicInterfaceThePageCoversTheBarsAsInTheModernOne)
{
    mateTalkedEarlier();
    launchInRoom(R"({"clan_id": 1, "is_classic_ui": true})");
    openChat(kOwnHouse);
    EXPECT_EQ(game.text("header.txt_title"), "Atelier Rose - 1 online");
    game.screenshot("ChatPopup-classic");
    game.tap("btn_close");
    game.waitForNoPopup();
}

} // namespace
