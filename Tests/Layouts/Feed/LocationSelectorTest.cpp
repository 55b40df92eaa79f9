/*
 * Checks the place selector, whose stops run from the narrowest place to the widest. The slider
 * chooses an index, and the scope sent with a request is that stop and the ones after it. Most
 * tests start from withStops, which builds a selector with as many stops as they need.
 */
#include "Layouts/Feed/LocationSelectorLayout.h"
#include "Platform/Preferences.h"
#include "Tests/Support/Journey.h"

using namespace velloquin;

namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;

class LocationSelector : public test::DeviceFixture {
protected:
    // Adds the first stops of the table in order; count must be between 0 and 5, the length of the
    // table.
    static LocationSelectorLayout* withStops(int count)
    {
        static const LocationSelectorLayout::Stop kStops[] = {{"city", "Paris"},
                                                              {"metroname", "Greater Paris"},
                                                              {"state_name", "Île-de-France"},
                                                              {"country", "France"},
                                                              {"global", "Everywhere"}};
        auto* selector = createLayout<LocationSelectorLayout>();
        for (int index = 0; index < count; ++index)
            selector->addLocation(kStops[index]);
        return selector;
    }
};

TEST_F(LocationSelector, TheScopeSendsTheStopsFromTheChosenOneOutAndAnUpdatePastTheLastChoosesTheLast)
{
    LocationSelectorLayout* selector = withStops(3);
    EXPECT_EQ(LocationSelectorLayout::instance, selector);
    // The first stop is chosen at the start, so the scope holds all three.
    EXPECT_EQ(selector->scopeParameters(),
              (Parameters{{"city", "Paris"}, {"metroname", "Greater Paris"}, {"state_name", "Île-de-France"}}));
    // The slider can report a stop that was not added. Index 5 is held at the last one, 2, and -1
    // below at 0.
    selector->sliderSnapUpdateCallback(5);
    EXPECT_EQ(selector->getCurrentIndex(), 2);
    EXPECT_EQ(selector->getText("txt_title"), "Île-de-France");
    EXPECT_EQ(selector->scopeParameters(), (Parameters{{"state_name", "Île-de-France"}}));
    selector->sliderSnapUpdateCallback(-1);
    EXPECT_EQ(selector->getCurrentIndex(), 0);

    // Reading a stop is not held to the range as choosing is: an index outside it gives an empty
    // stop.
    EXPECT_EQ(selector->getLocation(3), LocationSelectorLayout::Stop());
    EXPECT_EQ(selector->getLocation(-1), LocationSelectorLayout::Stop());
}

TEST_F(LocationSelector, WithoutStopsTheFilteredTitleLeavesTheInvitationAndNoPlaceIsSent)
{
    LocationSelectorLayout* selector = withStops(0);
    // Read from the fresh layout, so the comparison does not depend on the wording.
    const std::string invitation = selector->getText("txt_title");
    selector->setFiteredTitleText("Everywhere");
    EXPECT_EQ(selector->getText("txt_title"), invitation);
    EXPECT_TRUE(selector->scopeParameters().empty());
}

TEST_F(LocationSelector, TheExpandedPanelHangsBelowTheHeaderAndCollapsesAgain)
{
    LocationSelectorLayout* selector = withStops(5);
    selector->toggleExpandedHeader();
    ASSERT_TRUE(selector->isExpanded());
    const LocationSelectorExpand* panel = selector->getPanel();
    EXPECT_FLOAT_EQ(panel->getPositionY(), -panel->getContentSize().height);
    selector->toggleExpandedHeader();
    EXPECT_FALSE(selector->isExpanded());
    // The panel exists only while expanded, so a pointer to it should not be kept across a toggle.
    EXPECT_EQ(selector->getPanel(), nullptr);
}

} // namespace
