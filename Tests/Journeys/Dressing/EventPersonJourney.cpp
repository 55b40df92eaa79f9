/*
 * Drives an event's room through its tab bar and its choice of persons. Both tests open the room,
 * set what it offers directly on it and then rebuild the tabs, since the bar is made from those
 * settings. One compares the bar with several combinations; the other goes back and forth between
 * two persons and checks that the makeup chosen for the first comes back.
 */
#include "Avatar/GarmentManager.h"
#include "Layouts/Dressing/PersonIconLayout.h"
#include "Tests/Journeys/Dressing/EventRoomFixture.h"

namespace velloquin {
namespace {

class EventPersonJourney : public test::EventRoomFixture {
protected:
    static void rebuildTabs()
    {
        room().removeTabsLayout();
        room().createTabs();
    }

    void choosePerson(int personId)
    {
        // The skin tab must be open for its icons to be tapped. An id without an icon taps
        // nothing.
        for (const PersonIconLayout* icon : room().skinTab.personIconLayouts) {
            if (icon->getPersonID() == personId)
                game.tap(*icon->find("btn"));
        }
        game.settle();
    }
};

TEST_F(EventPersonJourney, TheTabBarHasWhatTheEventOffers)
{
    using enum StyleTab;
    // Button numbers start at 1 and leave no gaps: Makeup is 2 without hair and 3 with it.
    // Multiple persons alone bring all four tabs.
    const struct {
        bool hair, makeup, persons;
        std::map<StyleTab, int> buttons;
    } cases[] = {
        {false, false, false, {}},
        {true, false, false, {{Garments, 1}, {Hair, 2}}},
        {false, true, false, {{Garments, 1}, {Makeup, 2}}},
        {true, true, false, {{Garments, 1}, {Hair, 2}, {Makeup, 3}}},
        {false, false, true, {{Garments, 1}, {Hair, 2}, {Makeup, 3}, {Skin, 4}}},
    };
    launch();
    openEvent(kSignatureLook);
    ultraRoom().personIds = {2, 3};
    for (const auto& [hair, makeup, persons, buttons] : cases) {
        room().options().isHairEnabled = hair;
        room().options().isMakeupEnabled = makeup;
        ultraRoom().multiplePersons = persons;
        rebuildTabs();
        EXPECT_EQ(room().tabs.buttonIndex, buttons);
        EXPECT_EQ(room().tabs.layout ? room().tabs.layout->layoutName : "",
                  buttons.empty() ? "" : "style_tabs_" + std::to_string(buttons.size()));
    }
}

TEST_F(EventPersonJourney, EachPersonRemembersHerMakeup)
{
    launch();
    openEvent(kSignatureLook);
    const int first = avatar().getCurrentPersonId();
    // Picks an id that differs from the first: 3 gives 4, and everything else gives 3.
    const int second = first == 3 ? 4 : 3;
    ultraRoom().personIds = {first, second};
    ultraRoom().multiplePersons = true;
    rebuildTabs();

    const GarmentId ownFace = avatar().getMakeup()->id;
    press("style_tabs_4.btn_3");
    // Must differ from the makeup she came with, or its return would prove nothing.
    const GarmentId chosen = listed()[0] == ownFace ? listed()[1] : listed()[0];
    tapGarment(chosen);
    ASSERT_EQ(avatar().getMakeup()->id, chosen);

    press("style_tabs_4.btn_4");
    choosePerson(second);
    EXPECT_NE(avatar().getMakeup()->id, chosen);
    EXPECT_EQ(ultraRoom().cachedCurrentPersonId, second);
    choosePerson(first);
    EXPECT_EQ(avatar().getMakeup()->id, chosen);
    EXPECT_EQ(room().outfit.personClicks, 2);

    // What the registry no longer holds is fetched again.
    choosePerson(second);
    // Removed while the other person is shown, so going back can't find it in the registry.
    GarmentManager::singleton()->RemoveGarmentForID(chosen);
    choosePerson(first);
    ASSERT_NE(avatar().getMakeup(), nullptr);
    EXPECT_EQ(avatar().getMakeup()->id, chosen);
    EXPECT_TRUE(avatar().isTextureReady() && avatar().isVisible());
}

} // namespace
} // namespace velloquin
