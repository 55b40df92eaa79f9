#include "Chat/ChatClient.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Chat/ChatPopup.h"
#include "Layouts/PopupScenes/Chat/ChatPopupPopupData.h"
#include "Network/ServerCall.h"
#include "Tests/Support/Journey.h"

#include <gmock/gmock.h>

using namespace velloquin;
using testing::HasSubstr;

namespace {

constexpr int kOwnHouse = 1;

class ChatPopupJourney : public test::Journey {
protected:
    ChatPopupJourney() : Journey({.chat = true}) {}

    void launchInRoom(const std::string& account = R"({"clan_id": 1})")
    {
        game.launch({.account = account});
        game.waitUntilInRealTime([] { return ChatClient::getInstance()->getIfConnectedAndInRoom(); }, "the room");
    }

    void openChat(int clanId)
    {
        callServer(nullptr, "Clan", {{"operation", "getinfo"}, {"clan_id", std::to_string(clanId)}});
        game.settle();
        auto data = engine::make<ChatPopupPopupData>();
        data->clanId = clanId;
        sceneStack().pushPopup("ChatPopup", "modal", data, kReplacePrevious);
        game.waitForPopup("ChatPopup");
    }
};

TEST_F(ChatPopupJourney, TheOwnHousesChatIsTitledWithItsMembersInTheRoomAndTheBackKeyLeavesIt)
{
    launchInRoom();
    openChat(kOwnHouse);
    EXPECT_EQ(game.text("header.txt_title"), "Atelier Rose - 1 online") << "the player is in the room too";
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

} // namespace

namespace {

TEST_F(ChatPopupJourney, InTheClassicInterfaceThePageCoversTheBarsAsInTheModernOne)
{
    launchInRoom(R"({"clan_id": 1, "is_classic_ui": true})");
    openChat(kOwnHouse);
    EXPECT_EQ(game.text("header.txt_title"), "Atelier Rose - 1 online");
    game.screenshot("ChatPopup-classic");
    game.tap("btn_close");
    game.waitForNoPopup();
}

} // namespace
