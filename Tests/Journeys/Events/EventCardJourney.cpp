#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopup/EventDetailsPopup.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Tests/Journeys/Events/EventCardFixture.h"

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class EventCard : public test::EventCardJourney {};

TEST_F(EventCard, AnOpenEventShowsItsThemeRulesRewardsAndPrizesAndStylesALook)
{
    server.setToggle("new_prize_layout", true);
    server.reply("InitializeEvent", R"({"valid_garments": ["2001", "2002"]})");
    game.launch();
    storeEvent();
    openCard(detailsData());

    EXPECT_EQ(game.text("container.header.txt_title"), "Garden Party");
    EXPECT_EQ(rows(), (std::vector<std::string>{"event_details_title_1", "event_details_text", "event_details_title_2",
                                                "event_details_text", "event_details_title_2", "event_details_info",
                                                "event_details_info", "event_details_title_2",
                                                "event_details_section_header", "event_details_prize_item_2",
                                                "event_details_section_header", "event_details_prize_item_2"}));
    EXPECT_THAT(rowTexts("event_details_title_1", "txt_title"), ElementsAre("Fall 2026 Challenge"));
    EXPECT_THAT(rowTexts("event_details_section_header", "txt_title"), ElementsAre("4.00 Prizes", "TOP LOOK PRIZES"));
    EXPECT_TRUE(game.isShown("btn_action_3"));
    EXPECT_FALSE(game.isShown("btn_action_1"));
    game.screenshot("EventDetailsPopup");

    game.tap("btn_action_3");
    game.waitUntil([] { return test::RoomStandIn::lastData != nullptr; }, "the room");
    EXPECT_THAT(server.calls("InitializeEvent"), SizeIs(1));
    const auto* room = dynamic_cast<EventStyleSceneData*>(test::RoomStandIn::lastData.get());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->eventId, kEventId);
    EXPECT_EQ(room->validGarmentIds, "2001,2002");
}

} // namespace
} // namespace velloquin
