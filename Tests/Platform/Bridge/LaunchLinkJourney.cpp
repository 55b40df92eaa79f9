// The three ways in which the platform opens the game on a screen, each through the activity's native entry point and
// the real router, as far as the scene that the link names and the pixel that says how the player came.

#include "Layouts/PushedScenes/Shop/ShopLevelOne.h"
#include "Tests/Journeys/Shell/ShellJourney.h"

namespace velloquin {
namespace {

using test::TestServer;

class LaunchLinkJourney : public test::ShellJourney {
protected:
    std::int64_t shopTab() { return game.find<ShopLevelOne>("ShopLevelOne")->getObjectDataId(); }

    /// The link pixels that the game has sent, each as its fields but the session's.
    std::vector<std::map<std::string, std::string>> linkPixels()
    {
        std::vector<std::map<std::string, std::string>> fields;
        for (const TestServer::Request& pixel : events("deep_link")) {
            std::map<std::string, std::string> own;
            for (const char* key : {"Scene", "Tab", "GoToId", "notification_type", "source"}) {
                if (pixel.has(key))
                    own[key] = pixel[key];
            }
            fields.push_back(own);
        }
        return fields;
    }

    /// A link that arrives while the game runs reloads it on the linked screen.
    void whilePlaying(const std::function<void()>& open)
    {
        open();
        waitForNextLoad();
        game.waitForScene("ShopLevelOne");
    }
};

using Fields = std::map<std::string, std::string>;

TEST_F(LaunchLinkJourney, ADeepLinkAPushAndAReminderEachOpenTheirScreenAndSayHowThePlayerCame)
{
    game.launch({.link = "Scene=ShopLevelOne&Tab=2"});
    game.waitForScene("ShopLevelOne");
    EXPECT_EQ(shopTab(), ShopLevelOne::kByType);
    EXPECT_THAT(linkPixels(), testing::ElementsAre(Fields{{"Scene", "ShopLevelOne"}, {"Tab", "2"}, {"source", "1"}}));

    server.clearJournal();
    whilePlaying([&] { game.phone().openPushNotification(R"({"deep_link": {"Scene": "ShopLevelOne", "Tab": 1}})"); });
    EXPECT_EQ(shopTab(), ShopLevelOne::kByBrand);
    EXPECT_THAT(linkPixels(), testing::ElementsAre(Fields{{"Scene", "ShopLevelOne"}, {"Tab", "1"}, {"source", "2"}}));

    // A reminder of an event opens the events: the hub, in this interface.
    server.clearJournal();
    game.phone().openLocalNotification("EventLevelOne", "");
    waitForNextLoad();
    game.waitForScene("EventsScene");
    EXPECT_THAT(linkPixels(),
                testing::ElementsAre(Fields{{"Scene", "EventLevelOne"}, {"notification_type", "2"}, {"source", "3"}}));
}

TEST_F(LaunchLinkJourney, AnUnreadablePushIsDroppedAndALinkWithoutFieldsOnlyCounts)
{
    launchAndLoad();
    server.clearJournal();
    game.phone().openPushNotification("{damaged");
    game.phone().openDeepLink("");
    game.settle();
    EXPECT_TRUE(application().getIsGameLoaded()) << "neither reloads the game";

    // Pixels of links wait for the next login, or for the game to leave the foreground.
    game.background();
    EXPECT_THAT(linkPixels(), testing::ElementsAre(Fields{{"source", "1"}}));
}

} // namespace
} // namespace velloquin
