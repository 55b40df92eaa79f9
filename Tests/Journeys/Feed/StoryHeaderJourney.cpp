/*
 * Places a story header over the shop and checks which of its lines show for a story without an
 * event and for events of different status. For each event the journey stores the model in the
 * models cache first and builds the header afterwards, so the header finds the event that the
 * story names by id. Texts and visibility are then read through the game driver.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Feed/StoryDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Feed/HomePageHeaderLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Network/ActionManager.h"
#include "Tests/Support/Journey.h"
#include "UI/Layout/Placer.h"
#include "Utilities/StringUtil.h"

using namespace velloquin;

namespace {

constexpr std::int64_t kEventId = 880001;
constexpr int kDay = 24 * 60 * 60;
/// Keeps the durations away from a change of the whole hours that they show while the test runs.
constexpr int kHours = 3 * 60 * 60 + 30 * 60;

/// No screen adds a story's header; it stands over the middle of the shop here.
class StoryHeader : public test::Journey {
protected:
    // Takes down the header of the previous call before adding the new one, so that lookups by
    // layout name cannot meet two of them. The header is built anew each time instead of being
    // updated, and a scene must already be current.
    HomePageHeaderLayout* show(const StoryDataObject& story)
    {
        if (header)
            header->removeFromParent();
        header = createLayout<HomePageHeaderLayout>(story);
        header->setPosition({0, Placer::winHeight / 2});
        sceneStack().currentScene->addChild(header, 1);
        game.settle();
        return header;
    }

    // An id of 0 gives a story without an event, the case in which the attribution line shows in
    // place of the status lines.
    static StoryDataObject storyAbout(std::int64_t eventId)
    {
        StoryDataObject story;
        story.primaryHeader = "Garden Party";
        story.primaryAttribution = "Events Desk";
        story.eventData = eventId ? std::to_string(eventId) : "";
        return story;
    }

    // Expected durations pass through the game's own formatter, so the cases check which duration
    // is shown and not how it is worded.
    static std::string in(int seconds) { return StringUtil::secondsToDHMFormatted(seconds, false, false, false); }

    // Null until the first show(); afterwards it points at a child of the scene.
    HomePageHeaderLayout* header = nullptr;
};

TEST_F(StoryHeader, TheStatusLineFollowsTheEventsStatus)
{
    game.launch();
    show(storyAbout(0));
    EXPECT_EQ(game.text("HomePageHeaderLayout.txt_title"), "Garden Party");
    EXPECT_TRUE(game.isShown("HomePageHeaderLayout.txt_subtitle"));
    EXPECT_FALSE(game.isShown("HomePageHeaderLayout.status_1.txt_status_title"));
    EXPECT_FALSE(game.isShown("HomePageHeaderLayout.status_2.txt_status_title"));

    const std::int64_t now = ActionManager::singleton()->getServerTime();
    // The first line counts to the entry end, here 2 days and 3.5 hours ahead. The second counts
    // to the entry start: in the coming_soon row it expects 1 day and 3.5 hours, although the
    // entry end lies 2 days ahead. An entry end of 0 shows no countdown.
    const struct {
        const char* status;
        std::int64_t entryEnd;
        const char* eventType;
        std::string firstLine;  ///< Empty when it is hidden.
        std::string secondLine; ///< Empty when it is hidden.
    } cases[] = {
        {"available", now + 2 * kDay + kHours, "timed", "Entries close in: " + in(2 * kDay + kHours), ""},
        {"available", 0, "timed", "", ""},
        {"coming_soon", now + 2 * kDay, "timed", "", "Results in: " + in(kDay + kHours)},
        {"completed", now - kDay, "timed", "", "Results in"},
        {"completed", now - kDay, "instant", "", ""},
    };
    for (const auto& each : cases) {
        // Every case stores its event under the same id, so this must come before show() builds
        // the header for that case.
        ModelsCache::singleton()->storeModels(parseJson(
            R"([{"$": "EventData", "id": )" + std::to_string(kEventId) + R"(, "status": ")" + each.status +
            R"(", "event_type": ")" + each.eventType + R"(", "entry_end_date": )" + std::to_string(each.entryEnd) +
            R"(, "entry_start_date": )" + std::to_string(now + kDay + kHours) + "}]"));
        show(storyAbout(kEventId));
        SCOPED_TRACE(each.status);
        EXPECT_FALSE(game.isShown("HomePageHeaderLayout.txt_subtitle"));
        EXPECT_EQ(game.isShown("HomePageHeaderLayout.status_1.txt_status_title"), !each.firstLine.empty());
        if (!each.firstLine.empty()) {
            EXPECT_EQ(game.text("HomePageHeaderLayout.status_1.txt_status_title"), each.firstLine);
        }
        EXPECT_EQ(game.isShown("HomePageHeaderLayout.status_2.txt_status_title"), !each.secondLine.empty());
        if (!each.secondLine.empty()) {
            EXPECT_EQ(game.text("HomePageHeaderLayout.status_2.txt_status_title"), each.secondLine);
        }
    }
    game.screenshot("StageHomePageHeaderLayout");
}

} // namespace
