#include "Chat/ChatClient.h"
#include "Data/Json/JsonBuilder.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/ChatMessageSceneData.h"
#include "Layouts/PopupScenes/Chat/ChatPopup.h"
#include "Layouts/PopupScenes/Chat/ChatPopupPopupData.h"
#include "Network/ServerCall.h"
#include "Tests/Support/ChatRoom.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/Photographs.h"
#include "Tests/Support/TextEntries.h"
#include "UI/Widgets/TextEditBox.h"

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

namespace {

/// The picture composer's words reach the room as typed, and a box left empty or holding the default words sends the
/// picture with no words at all.
TEST_F(ChatPopupJourney, ThePictureComposerSendsTheTypedWordsAndNoneForTheDefaultOnes)
{
    launchInRoom();
    const std::string picture = server.control("sample_look")["url"].GetString();
    struct Case {
        const char* typed;
        const char* said;
    };
    const Case cases[] = {{"", ""}, {"Add a few words...", ""}, {"Add a few words", "Add a few words"}};
    int said = static_cast<int>(test::roomMessages(server, 0).size());
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.typed);
        auto data = engine::make<ChatMessageSceneData>();
        data->message.msgType = ChatMessage::Type::Image;
        data->message.senderUserId = HudTopLayout::getCachedUserID();
        data->message.senderUsername = "Ada";
        data->message.message = data->message.imageURL = picture;
        sceneStack().pushPopup("ChatMessagePopup", "chat_msg_edit", data);
        game.waitForPopup("ChatMessagePopup");
        TextEditBox* box = test::runningTextBox();
        ASSERT_NE(box, nullptr);
        if (*entry.typed) {
            game.tap("txt_type");
            game.type(entry.typed);
            box->closeKeyboard();
            game.settle();
        }
        game.tap("btn_action_1");
        game.waitForNoPopup();
        const std::vector<ChatMessage> room = test::roomMessages(server, ++said);
        ASSERT_EQ(static_cast<int>(room.size()), said);
        EXPECT_EQ(room.back().message, entry.said);
        EXPECT_EQ(room.back().imageURL, picture);
    }
}

/// The chat popup on a tablet: its title, its rows and its text box keep their shape.
TEST_F(ChatPopupJourney, OnATabletTheChatPopupKeepsItsShape)
{
    mateTalkedEarlier();
    game.launch({.device = {.profile = test::kTablet}, .account = R"({"clan_id": 1})"});
    game.waitUntilInRealTime([] { return ChatClient::getInstance()->getIfConnectedAndInRoom(); }, "the room");
    openChat(kOwnHouse);
    EXPECT_EQ(game.text("header.txt_title"), "Atelier Rose - 1 online");
    EXPECT_TRUE(game.showsText("Who is entering? Florals win"));
    game.tap("btn_close");
    game.waitForNoPopup();
}

} // namespace
