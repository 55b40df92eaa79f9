// The filter widgets over a stand-in for the dressing room, which can be given any event and any presentation.
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Filters/FilterHeaderLayout.h"
#include "Layouts/Filters/FilterLayout.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/FilterPillLayout.h"
#include "Layouts/Filters/FilterRows.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/PopupScenes/Filters/RefineFiltersOverlay.h"
#include "Layouts/PopupScenes/Filters/RefineHairAndMakeupOverlay.h"
#include "Network/Actions/BuyGarment.h"
#include "Network/WorkQueue.h"
#include "Platform/PlatformHost.h"
#include "Platform/UpdateHelper.h"
#include "Tests/Support/FilterWorld.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/Photographs.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"

namespace test {
namespace {

using namespace velloquin;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records what the widgets ask of their owner instead of acting on it. Setters are plain fields,
// so a test can change the kind of list, the event, the worn garments or the avatar's state
// between two calls, and read the counters afterwards.
class StandInRoom : public PushedSceneBase, public FilterDelegate, public FilteredDressingScene {
public:
    StandInRoom() { stretchToScreen = false; }

    void onEnter() override
    {
        parseIfEmpty();
        PushedSceneBase::onEnter();
    }

    void refilter() override { ++refilters; }
    int getFilterLayoutKind() const override { return kind; }
    FilterLayoutController* getFilterLayoutController() const override { return list; }
    // Null without an event. Otherwise it points into the optional itself, so the pointer goes
    // stale as soon as the event is reset.
    const EventDataObject* getFilterEvent() const override { return event ? &*event : nullptr; }
    bool checkIfAvatarLoaded() override { return avatarLoaded; }
    std::vector<std::int32_t> getWornGarments() override { return worn; }
    void activateFilterButton(engine::Node*) override { ++applies; }
    void launchGarmentPackPopup(engine::Node*) override { ++packPopups; }
    void enableButtonsOnFilter() override {}
    void onOverlayOpeningClosing(bool) override {}
    void safeActivateShareTextArea(bool) override {}
    bool isEventStyleScene() const override { return event.has_value(); }
    // The new count turns into true, so a caller is told that the hair was shown. The counter is
    // the one that activateFilterButton() raises, so a test reads the sum of both.
    bool showRefinedHair() override { return ++applies; }
    void showRefinedMakeup() override {}
    bool takeApplyPixelRequest(bool) override { return false; }
    void setHairAndMakeupOverlay(RefineHairAndMakeupOverlay*) override {}

    int kind = 0;
    std::optional<EventDataObject> event;
    // Held here, not by the fixture, because the widgets ask the room for it. It has to be
    // released while the platform host is still installed, which the fixture's destructor sees to.
    engine::Ref<FilterLayoutController> list;
    bool avatarLoaded = true;
    std::vector<std::int32_t> worn;
    int refilters = 0;
    int applies = 0;
    int packPopups = 0;
};

class FilterWidgets : public DeviceFixture, public ::testing::WithParamInterface<desktop::DeviceProfile> {
protected:
    FilterWidgets() : DeviceFixture({.profile = GetParam()})
    {
        // Members are built before this body runs, so the player and the rig are ready here. The
        // host keeps only the address of the player.
        PlatformHost::install(&player);
        UpdateHelper::install();
        buildSampleFilters();
        FrameworkRig::standIn<StandInRoom>({"StandInRoom"});
        sceneStack().pushScene("StandInRoom", "filter_stage");
        game.settle();
        room = sceneStack().currentSceneAs<StandInRoom>();
    }

    ~FilterWidgets() override
    {
        // This body runs before any member or base is destroyed, so the controller goes while the
        // room and the host are still there. The host is cleared next because the player it points
        // to is a member about to die.
        room->list.reset();
        PlatformHost::install(nullptr);
    }

    void tap(const std::string& path)
    {
        // A widget outside a scroll view is tapped where it stands. One inside a scroll view, or
        // one that is not found yet, is scrolled to first. A test that must not move the list has
        // to call game.tap() instead.
        if (const engine::Node* widget = game.find(path); !widget || widget->findAncestor<PlacableScrollView>())
            game.scrollTo(path);
        game.tap(path);
        game.settle();
    }

    // Matches the text shown on the widget, so pick("Red") taps "[=Red]". Paths with "[?...]" go
    // by a widget's value instead, as in "[?12]" for a brand.
    void pick(const std::string& text) { tap("[=" + text + "]"); }

    /// A tile is tapped on its picture, above its caption.
    void pickTile(const std::string& value, bool longPress = false)
    {
        const std::string tile = "content.[?" + value + "]";
        game.scrollTo(tile);
        longPress ? game.longPress(tile) : game.tap(tile);
        game.settle();
    }

    void photograph(const std::string& name) { game.screenshot("StageFilters_" + name); }

    // Gives the widgets the same user as the session that the rig sets up.
    struct : PlatformHost {
        int32_t cachedUserID() const override { return FrameworkRig::Session::kUserId; }
    } player;
    FrameworkRig rig;
    StandInRoom* room = nullptr;
};

// The names go by position: index 0 is the phone and any other index is called "Tablet". A third
// profile would need a name of its own, since two tests of a suite may not share one.
#define ON_PHONE_AND_TABLET(Suite)                                                                                     \
    INSTANTIATE_TEST_SUITE_P(On, Suite, ::testing::Values(kPhone, kTablet),                                            \
                             [](const auto& info) { return info.index == 0 ? "Phone" : "Tablet"; })

// Joins the bar of pills to the panel of categories as an owner would. Pills and panel do not hold
// the selection: both work on the shared model.
class FilterPanel : public FilterWidgets {
protected:
    FilterPanel()
    {
        header = createLayout<FilterHeaderLayout>();
        room->find("filter_header_placeholder")->addChild(header);
        room->createFilters(room->find("filter_list_placeholder"), false);
        panel = room->getFilters();
        // The cross of a pill goes straight to the model, while the pill itself goes to the panel,
        // which opens the category of its value.
        header->setDeselectPillHandler({&filterData(), &FilterData::pillDeselectPressed});
        header->setSelectPillHandler({panel, &FilterLayout::pillSelectPressed});
        // Lets the panel come up when a pill is pressed while it is closed.
        panel->openHandler = [this] { panel->playShowEffect(); };
    }

    // Settling lets the show effect finish, so that taps land on widgets at rest.
    void open()
    {
        header->showCloseOptions(true);
        panel->playShowEffect();
        game.settle();
    }

    FilterHeaderLayout* header;
    FilterLayout* panel;
};
ON_PHONE_AND_TABLET(FilterPanel);

TEST_P(FilterPanel, RefiltersOnlyWhenItCloses)
{
    open();
    photograph("PanelEmpty");
    // No event was given to the model, so there are no rules to offer.
    EXPECT_FALSE(game.showsText("Challenge"));
    for (const char* text : {"Color", "Red", "Blue", "Brand", "bijou"})
        pick(text);
    photograph("Panel");
    // Five taps but three pills: Color and Brand only open their categories, while Red, Blue and
    // bijou are values.
    EXPECT_EQ(header->getPills().size(), 3u);
    EXPECT_EQ(room->refilters, 0);

    panel->playHideEffect();
    game.settle();
    EXPECT_EQ(room->refilters, 1);
    EXPECT_THAT(passingSampleGarments(), ElementsAre(2, 3));
}

TEST_P(FilterPanel, APillIsAsWideAsItsTextWhateverItsLength)
{
    open();
    // One short and one longer name, so a fixed width could not pass for both.
    for (const char* text : {"Color", "Red", "Brand", "bijou"})
        pick(text);
    ASSERT_EQ(header->getPills().size(), 2u);
    for (const auto& pill : header->getPills()) {
        const PlacableLabel* label = pill->findLabel("txt_label");
        const engine::Node* left = pill->find("bg_left");
        const PlacableButton* middle = pill->findButton("btn_middle");
        const PlacableButton* cross = pill->findButton("btn_clear");
        // A failed ASSERT leaves the test, so the pointers below are not used when one of them is
        // null.
        ASSERT_TRUE(label && left && middle && cross);
        // The label measures its text unscaled, so the scale has to be applied to get the width on
        // screen.
        const float textWidth = label->getSizeOfText(label->getText()).width * label->textScale();
        EXPECT_NEAR(middle->getBoundingBox().size.width, textWidth, 0.01f) << label->getText();
        // The layout keeps its size in whole points.
        EXPECT_NEAR(pill->getContentSize().width,
                    left->getBoundingBox().size.width + textWidth + cross->getBoundingBox().size.width, 1.0f)
            << label->getText();
    }
}

TEST_P(FilterPanel, TheOtherValuesReadAlike)
{
    open();
    pick("Other");
    for (const char* value : {"Unworn", "Prizes", "Active Wear", "Designer"})
        EXPECT_EQ(game.text("content_sub.[=" + std::string(value) + "]"), value);
    photograph("PanelOther");
}

TEST_P(FilterPanel, OwnersDriveItWhileClosedAndItsClearRefiltersAtOnce)
{
    // The category comes first because the value is looked up within it. A selected filter is
    // reported as category and value run together, here "Color" and "Red" as "ColorRed".
    panel->forceActivateCategoryFilter("Color");
    panel->forceActivateSubFilter("Red");
    EXPECT_THAT(selectedFilters(), ElementsAre("ColorRed"));
    EXPECT_EQ(room->refilters, 1) << "closed, so at once";

    open();
    // The count stays at 1 because the panel is open now. Clearing raises it to 2 without a call
    // to playHideEffect().
    pick("Blue");
    EXPECT_EQ(room->refilters, 1);
    panel->clearPressed(nullptr);
    EXPECT_THAT(selectedFilters(), IsEmpty());
    EXPECT_FALSE(header->hasPills());
    EXPECT_EQ(room->refilters, 2) << "clearing does not wait for the panel to close";
}

TEST_P(FilterPanel, ATypeOpensItsSubTypesAndCrossesRemoveThem)
{
    open();
    for (const char* text : {"Color", "Red", "Type", "Dresses", "Maxi"})
        pick(text);
    photograph("PanelSubTypes");
    EXPECT_THAT(passingSampleGarments(), ElementsAre(1));

    // The button in the first row leads back from the sub-types to the types, where the mark on
    // Dresses can be tapped. Removing the type takes Maxi with it, so only the colour is left.
    tap("content_sub.[#0].btn");
    tap("content_sub.[?Dresses].selected");
    EXPECT_THAT(selectedFilters(), ElementsAre("ColorRed"));

    // The mark on a category removes the values chosen in it, and goes away itself once there are
    // none.
    tap("content_cat.[?Color].alert");
    EXPECT_THAT(selectedFilters(), IsEmpty());
    EXPECT_FALSE(game.isShown("content_cat.[?Color].alert"));
    EXPECT_FALSE(header->hasPills());
}

TEST_P(FilterPanel, APillOpensItsCategoryAndKeepsItsValueDuringAPurchase)
{
    // Chosen in the model while the panel is closed, so the pills can only come from the model's
    // handlers. Brand 12 is in the cache and brand 99 is not.
    filterData().selectBrandFilter(12);
    filterData().selectBrandFilter(99);
    EXPECT_EQ(header->getPills().back()->getText("txt_label"), "") << "its brand is not cached";
    tap("FilterHeaderLayout.[?12].btn_middle");
    EXPECT_TRUE(game.isShown("content_sub.[=bijou]"));

    // The flag is static and would carry over into later tests. The check in between is an EXPECT,
    // which does not leave the test, so the flag is set back even if it fails.
    BuyGarment::bBuying = true;
    tap("FilterHeaderLayout.[?12].btn_clear");
    EXPECT_THAT(selectedFilters(), ElementsAre("Brand12", "Brand99"));
    BuyGarment::bBuying = false;
    tap("FilterHeaderLayout.[?12].btn_clear");
    EXPECT_THAT(selectedFilters(), ElementsAre("Brand99"));
}

TEST_P(FilterPanel, RowsThatScrollIntoViewShowTheirSelection)
{
    // More rows than fit on the screen. Adding 10 gives "Rule 10" to "Rule 49", all of one length,
    // so no name is the beginning of another.
    std::vector<EventRestriction> rules(40);
    for (int id = 0; id < 40; ++id)
        rules[id].text = "Rule " + std::to_string(10 + id);
    filterData().addEventFilterData(&rules);
    open();
    // With rules in the model, Challenge is the first category, as the "ChallengeRule 45" below
    // shows.
    panel->selectCategory(0);

    tap("content_sub.[?Rule 45]");
    EXPECT_THAT(selectedFilters(), ElementsAre("ChallengeRule 45"));
    EXPECT_TRUE(game.isShown("content_sub.[?Rule 45].selected"));

    // Takes the rules and their selection out of the model but leaves the rows on screen. The next
    // tap therefore comes from a row whose value can no longer be found, and must select nothing.
    filterData().removeEventFilterData();
    tap("content_sub.[?Rule 45]");
    EXPECT_THAT(selectedFilters(), IsEmpty()) << "the row has outlived its value";
}

TEST_P(FilterPanel, PillsFollowTheSelectionAndShortenLongNames)
{
    header->showCloseOptions(true);
    EXPECT_FALSE(header->getBtnFilter()->isEnabled());
    EXPECT_TRUE(header->getBtnCancel()->isVisible());
    EXPECT_FALSE(header->getBtnClear()->isVisible()) << "no pills yet";

    // Three names for three cases: 25 letters are cut to 17 and three dots, which makes 20; 20
    // letters stay whole; and "Red" is also the name of a colour.
    std::vector<EventRestriction> rules(3);
    rules[0].text = "Abcdefghijklmnopqrstuvwxy";
    rules[1].text = "Abcdefghijklmnopqrst";
    rules[2].text = "Red";
    filterData().addEventFilterData(&rules);
    FilterData& model = filterData();
    for (const EventRestriction& rule : rules)
        model.select(model.getFilterInfoByName(rule.text, "Challenge"));
    // Chosen twice on purpose. Three rules and one colour give four pills, not five.
    model.select(model.getFilterInfoByName("Red", "Color"));
    model.select(model.getFilterInfoByName("Red", "Color"));
    game.settle();
    photograph("Pills");

    // A reference to the bar's own list, so the sizes read further down show the later removals.
    const auto& pills = header->getPills();
    ASSERT_EQ(pills.size(), 4u) << "one pill for each value, however often it is chosen";
    EXPECT_EQ(pills[0]->getText("txt_label"), "Abcdefghijklmnopq...");
    EXPECT_EQ(pills[1]->getText("txt_label"), "Abcdefghijklmnopqrst");
    EXPECT_TRUE(header->getBtnClear()->isVisible());

    // Goes by name alone, so the rule and the colour called "Red" both lose their pills, and four
    // become two.
    header->removePillByName("Red");
    EXPECT_EQ(pills.size(), 2u) << "both values of that name";
    model.clearFromCurrentFilters(model.getFilterInfoByName(rules[0].text, "Challenge"));
    model.clearFromCurrentFilters(model.getFilterInfoByName(rules[1].text, "Challenge"));
    EXPECT_FALSE(header->hasPills());
    EXPECT_FALSE(game.isShown("FilterHeaderLayout.terms"));
    EXPECT_FALSE(header->getBtnClear()->isVisible());
}

TEST_P(FilterPanel, ABarThatIsDestroyedLetsGoOfTheModel)
{
    engine::Ref<FilterHeaderLayout> second = engine::make<FilterHeaderLayout>();
    // The room shares ownership with the local reference, so the bar is destroyed only after it
    // has left its parent and the reference is reset as well. The fixture's own bar stays alive
    // throughout.
    room->addChild(second);
    second->setisExiting(false);
    second->removeFromParent();
    second.reset();
    game.step();

    EXPECT_TRUE(filterData().filterAddedHandler.empty());
}

// Drives the list of filters in the room's scroll view and the flyouts that refine it. Set the
// event up before calling showList() or refine(), as both read it from the room when they build.
class FilterList : public FilterWidgets {
protected:
    // Objects without the brackets around them, so that a test can append a further rule after a
    // comma. dressForEvent() supplies the array.
    static constexpr const char* kTwoRules = R"(
        {"id": 1, "text": "Two red pieces", "type": "or_more", "value": 2, "game_color": "Red"},
        {"id": 2, "text": "A dress that is fit for a summer evening", "type": "exactly", "value": 1,
         "user_filter_type": "Dresses"})";

    // An empty string gives an event with seasons but no requirements.
    void dressForEvent(const std::string& rules)
    {
        FrameworkRig::storeModels(R"([{"$": "EventData", "id": 4, "year": 2016, "collection": "Summer",
            "secondary_year": 2016, "secondary_collection": "Spring", "restriction_filters": [)" +
                                  rules + "]}]");
        // The copy must be in the room before the model is handed a pointer to its restrictions,
        // since that pointer leads into the room's copy.
        room->event = copyModel<EventDataObject>(4);
        filterData().addEventFilterData(&room->event->restrictionFilters);
    }

    void showList(int kind, bool oneTouch, std::int32_t packId = -1)
    {
        // Assigning alone would build the new controller while the old one was still attached to
        // the same scroll view. The reset also makes a second call a true reopening, where the
        // selection has to come from what was saved.
        room->list.reset();
        room->kind = kind;
        room->list =
            engine::make<FilterLayoutController>(room->getScrollView(), room->getFilterEvent(), 0, oneTouch, packId);
        room->list->createBaseFilterLook();
        game.settle();
    }

    void showFlyout(RefineFlyout* flyout)
    {
        // The flyout is parsed and given the placeholder's size before it is added, so it enters
        // the scene with its contents and final size.
        engine::Node* placeholder = room->find("flyout_placeholder");
        flyout->parseLayout();
        flyout->setContentSize(placeholder->getContentSize());
        placeholder->addChild(flyout);
        test::waitForPopupUnphotographed(game, flyout->getObjectType());
    }

    void refine()
    {
        auto* flyout = engine::create<RefineFiltersOverlay>();
        // Must be set before showFlyout() parses the layout.
        flyout->eventData = room->getFilterEvent();
        showFlyout(flyout);
    }

    // Finds a row by its value, which need not be its caption: brands go by id, as in row("12").
    // An open flyout is searched before the list under it, so a value present in both gives the
    // flyout's row. Throws when there is none, so the reference can be used unchecked.
    PlacableLayoutWithInfo& row(const std::string& info)
    {
        for (const char* list : {"flyout_placeholder.content", "content"}) {
            const auto* view = game.find<PlacableScrollView>(list);
            if (!view)
                continue;
            for (PlacableLayoutWithInfo* found : filter_rows::rowsIn(*view)) {
                if (found->info == info)
                    return *found;
            }
        }
        throw std::runtime_error("no row for " + info);
    }
};
ON_PHONE_AND_TABLET(FilterList);

TEST_P(FilterList, ATypeBringsItsSubTypesAndGoesWithTheLastOfThem)
{
    showList(1, false);
    pickTile("Tops");
    // The tile selects the type and both of its sub-types, yet the header counts them as one
    // filter.
    EXPECT_THAT(selectedFilters(), ElementsAre("TopsBlouses", "TopsTanks", "TypeTops"));
    EXPECT_EQ(game.text("filter_closet.header.btn"), "1 FILTERS");

    pickTile("Tops", true);
    EXPECT_TRUE(game.isShown("arw_2"));
    // Both sub-types are on at this point, so this tap takes Tanks off and leaves Blouses. Taking
    // Blouses off as well removes the last one, and the type goes with it.
    pick("Tanks");
    photograph("ListSubTypes");
    EXPECT_THAT(passingSampleGarments(), ElementsAre(5));
    pick("Blouses");
    EXPECT_THAT(selectedFilters(), IsEmpty());
    EXPECT_FALSE(row("Tops").isSelected);

    // The other way round: one sub-type brings its type back, but not its sibling.
    pick("Tanks");
    EXPECT_THAT(selectedFilters(), ElementsAre("TopsTanks", "TypeTops"));
    pickTile("Tops", true);
    EXPECT_FALSE(game.isShown("arw_2"));
}

TEST_P(FilterList, GroupsCountTheirValuesAndOpenOneAtATime)
{
    showList(1, false);
    // Vests is not among the types shown at first.
    pick("Show more types");
    pickTile("Vests");
    pick("Color");
    pickTile("Red");
    pickTile("Gold");
    photograph("ListColors");
    EXPECT_EQ(game.text("count_1"), "2");

    pick("Material");
    pickTile("Lace");
    photograph("ListMaterials");
    pick("Brand");
    pick("Acme Co");
    photograph("ListBrands");
    EXPECT_TRUE(game.showsText("none")) << "the brand that is not cached";
    // Opening Brand has closed Color, so the tile is gone although its value is still selected.
    EXPECT_EQ(game.find("content.[?Red]"), nullptr);

    room->list->clearFilters();
    EXPECT_EQ(game.text("filter_closet.header.btn"), "0 FILTERS");
}

TEST_P(FilterList, ClosingAGroupOrExpandingATypeKeepsTheListWhereItWas)
{
    showList(1, false);
    PlacableScrollView& list = *room->getScrollView();
    const auto firstInView = [&] { return list.getVisibleCells().front()->index; };
    const auto scrollTo = [&](int index) {
        list.moveCellToVisibility(index, false, true);
        game.settle();
    };

    pick("Color");
    // The index of the cell that holds the group's header. The cells after it hold the group's
    // values, so header + 1 is inside the group.
    const int header = game.find("content.[=Color]")->findAncestor<ScrollCell>()->index;
    scrollTo(header + 1);
    ASSERT_GT(firstInView(), header - 1) << "inside the group";
    // Not tap(), which would scroll to the header first and so lose the position under test.
    game.tap("content.[=Color]"); // pinned above its values
    game.settle();
    EXPECT_EQ(firstInView(), header - 1) << "the cell before the group's header";

    // Expanding a type must not bring back the position remembered from closing the group, so this
    // starts from the top.
    scrollTo(0);
    pickTile("Tops", true);
    EXPECT_TRUE(game.isShown("arw_2"));
    EXPECT_EQ(firstInView(), 0) << "not where the group was closed";

    scrollTo(2);
    const int top = firstInView();
    // Pressed directly, without pickTile(), again to keep the list from being scrolled first.
    game.longPress("content.[?Tops]");
    game.settle();
    EXPECT_FALSE(game.isShown("arw_2"));
    EXPECT_EQ(firstInView(), top - 1);
}

TEST_P(FilterList, RequirementsShowTheirProgressOnceTheAvatarIsThere)
{
    dressForEvent(kTwoRules);
    // Has to be false before the list is built, so that the rows start out with a blank in place
    // of their progress.
    room->avatarLoaded = false;
    room->worn = {1};
    showList(1, false);
    EXPECT_EQ(row("Two red pieces").getText("txt_progress"), " ");

    // The wait must leave room for the work that places the avatar.
    postWork(
        room, "place_avatar", [this] { room->avatarLoaded = true; }, 1);
    game.step(3);
    // The rule asks for two red pieces, and the one garment worn, number 1, is red: one of two.
    EXPECT_EQ(row("Two red pieces").getText("txt_progress"), "1/2");
    pick("Two red pieces");
    photograph("ListRequirements");
    EXPECT_THAT(passingSampleGarments(), ElementsAre(1, 3, 5, 9));
}

TEST_P(FilterList, TheClassicSeasonToggleSpeaksForAllSeasonsAndTheSelectionIsKept)
{
    dressForEvent("");
    showList(1, false);
    // A season other than the event's. Switching the toggle on replaces it, so only the event's
    // season is left. The caption reads "Summer 2016" while the value puts the year first.
    filterData().selectSeasonFilter("Winter", "2015");
    pick("Summer 2016");
    EXPECT_THAT(selectedFilters(), ElementsAre("Season2016 Summer"));

    showList(1, false);
    EXPECT_THAT(selectedFilters(), ElementsAre("Season2016 Summer")) << "saved, and read back";
    // Now both seasons are selected and the toggle is already on, so the same tap switches it off
    // and clears the two together.
    filterData().selectSeasonFilter("Winter", "2015");
    pick("Summer 2016");
    EXPECT_THAT(selectedFilters(), IsEmpty());
}

TEST_P(FilterList, OneTouchAppliesAtOnceAndARuleLocksTheSeason)
{
    // The third rule asks for the event's own season, which therefore stays selected when its row
    // is tapped below.
    dressForEvent(std::string(kTwoRules) +
                  R"(, {"id": 3, "text": "Summer 2016", "type": "all", "year": 2016, "collection": "Summer"})");
    showList(2, true);
    photograph("OneTouch");
    game.tap(*row("2016 Summer").find("btn"));
    EXPECT_THAT(selectedFilters(), ElementsAre("Season2016 Summer"));

    pick("See all");
    // One, from "See all": the tap on the locked season applied nothing.
    EXPECT_EQ(room->applies, 1);
    EXPECT_EQ(room->list->getOneTouchData().requirementNames.size(), 3u);
    EXPECT_THAT(passingSampleGarments(), ElementsAre(1, 2, 3, 5, 6, 8, 9)) << "any requirement, in the season";
    EXPECT_EQ(FilterLayoutController::filteringType, "Requirement");
    // Applying empties the list.
    EXPECT_EQ(room->getScrollView()->getCellCount(), 0);
}

TEST_P(FilterList, TheCompactListOffersThePackUnwornAndTheHouseBrand)
{
    // None bought of the one allowed, so the pack is still on offer. Further down the count
    // reaches the limit, 1 of 1, and the button must be gone.
    FrameworkRig::storeModels(R"([{"$": "GarmentPackData", "id": 3, "purchase_num": 0, "purchase_limit": 1}])");
    dressForEvent("");
    showList(kCompactFilterLayout, true, 3);
    tap("btn_buy");
    EXPECT_EQ(room->packPopups, 1);
    pick("Unworn");
    photograph("Compact");
    EXPECT_THAT(passingSampleGarments(), ::testing::Contains(9)) << "what is in the shop counts as unworn";

    FrameworkRig::storeModels(R"([{"$": "GarmentPackData", "id": 3, "purchase_num": 1, "purchase_limit": 1}])");
    // The model and the one-touch data are cleared, then the same controller builds its look
    // again. Unworn is still selected afterwards.
    filterData().clearFilterData();
    room->list->resetOneTouchData();
    room->list->createBaseFilterLook();
    EXPECT_EQ(game.find("btn_buy"), nullptr);
    EXPECT_THAT(selectedFilters(), ElementsAre("OtherUnworn"));

    pick("Brand");
    photograph("CompactBrands");
    game.tap(*row("261").find("btn"));
    EXPECT_EQ(room->list->getOneTouchData().displayName, "Tivro Collection");
    EXPECT_EQ(room->applies, 1);
}

TEST_P(FilterList, RefiningOffersAResetToWhatOneTouchApplied)
{
    showList(2, true);
    pickTile("Dresses");
    refine();
    EXPECT_EQ(game.text("header.txt_title"), "Refine: Dresses");
    // The selection is still what one touch applied, so there is nothing to go back to.
    EXPECT_FALSE(game.showsText("Reset"));

    pick("Maxi");
    photograph("Refine");
    EXPECT_THAT(passingSampleGarments(), ElementsAre(1));
    // Drops the sub-type but keeps the type, which equals the applied state again. Prizes then
    // makes it differ, so that Reset appears.
    pick("All Dresses");
    EXPECT_THAT(selectedFilters(), ElementsAre("TypeDresses"));
    pick("Prizes");
    pick("Reset");
    EXPECT_THAT(selectedFilters(), ElementsAre("TypeDresses"));
    EXPECT_FALSE(game.showsText("Reset"));

    // Two quick taps on the button must apply once. The tile at the start counted as the first,
    // hence 2, and the flyout must be closed only once too.
    game.doubleTap("btn_set_1.btn");
    game.settle();
    EXPECT_EQ(room->applies, 2);
    EXPECT_EQ(game.find("RefineFiltersOverlay"), nullptr);
    EXPECT_EQ(sceneStack().getOverlayCount(), 0);
}

TEST_P(FilterList, TheFlyoutOrdersItsGroupsAndSwitchesByTheKindOfList)
{
    // Kind 1 lists Prizes even with the feature off, while the compact kind shows it only with the
    // feature on, and then last.
    struct Case {
        int kind;
        bool prizesFeature;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases{
        {1, false, {"Type", "Color", "Material", "Pattern", "Brand", "Season", "Unworn", "Prizes", "Active Wear"}},
        {kCompactFilterLayout, false, {"Unworn", "Type", "Color", "Brand", "Season", "Material", "Pattern"}},
        {kCompactFilterLayout, true, {"Unworn", "Type", "Color", "Brand", "Season", "Material", "Pattern", "Prizes"}},
    };
    for (const Case& test : cases) {
        // Stored before refine(), because the flyout chooses its rows while it is being built.
        FrameworkRig::storeModels(R"([{"$": "FeatureToggles", "id": 1, "show_filter_prizes": )" +
                                  std::string(test.prizesFeature ? "true" : "false") + "}]");
        room->kind = test.kind;
        refine();
        std::vector<std::string> rows;
        // Walks the cells in the order of the list. A switch gives its value, a group header gives
        // the caption of its button, and other children are passed over.
        for (const ScrollCell* cell : game.find<PlacableScrollView>("flyout_placeholder.content")->getCells()) {
            for (engine::Node* child : cell->getChildren()) {
                if (const auto* toggle = dynamic_cast<PlacableLayoutWithInfo*>(child))
                    rows.push_back(toggle->info);
                else if (const auto* header = dynamic_cast<PlacableLayout*>(child);
                         header && header->layoutName == "style_filter_group_header")
                    rows.push_back(header->getChildOfType<PlacableButton>()->getLabelText());
            }
        }
        EXPECT_EQ(rows, test.rows) << "kind " << test.kind;
        // Closes the flyout so that the next case finds its own list under the placeholder.
        tap("flyout_placeholder.header.btn");
    }
}

TEST_P(FilterList, TheFlyoutNamesTheBrandThatOneTouchApplied)
{
    FrameworkRig::storeModels(R"([{"$": "BrandData", "id": 12, "name": "ACME Couture Of Paris"}])");
    showList(kCompactFilterLayout, true);
    pick("Brand");
    game.tap(*row("12").find("btn"));
    game.settle();
    refine();
    const bool phone = !GetParam().isTablet;
    // The name has seven capitals, so the phone's shorter limit applies: 11 characters and three
    // dots make 14. A tablet shows the name whole.
    EXPECT_EQ(game.text("header.txt_title"), phone ? "Refine: ACME Coutur..." : "Refine: ACME Couture Of Paris")
        << "more than three capitals leave 14 bytes on a phone";
}

TEST_P(FilterList, ASubTypeMarksTheRowOfItsOwnType)
{
    filterData().selectTypeFilter("Tops", false);
    filterData().selectTypeFilter("Bags", true);
    refine();
    pick("Type");
    // Takes the whole type off. Tops was chosen separately and must keep its mark, and choosing
    // Totes afterwards must mark Bags, not Tops.
    pick("All Bags");
    EXPECT_FALSE(row("Bags").isSelected);
    EXPECT_TRUE(row("Tops").isSelected);

    pick("Totes");
    EXPECT_TRUE(row("Bags").isSelected);
    EXPECT_THAT(passingSampleGarments(), ElementsAre(5, 6, 7));
}

TEST_P(FilterList, TheHairFlyoutKeepsTheLastThreeColours)
{
    // The flyout works on these sets through pointers, so they must outlive it. They also carry
    // the choice from the first flyout to the second.
    RefineHairAndMakeupOverlay::TagIds styles, colors, unused;
    const auto refineHair = [&] {
        auto* flyout = engine::create<RefineHairAndMakeupOverlay>();
        flyout->setData(&styles, &unused, &colors, &unused, room, true);
        showFlyout(flyout);
    };

    refineHair();
    pickTile("Curly");
    EXPECT_EQ(RefineHairAndMakeupOverlay::hairFilteringType, "Curly");
    // The fourth colour pushes out the first, so Black loses its mark and the other three stay.
    for (const char* color : {"Black", "Brown", "Red", "Blonde"})
        pickTile(color);
    photograph("RefineHair");
    EXPECT_THAT(colors, ElementsAre(12, 13, 14));
    EXPECT_FALSE(row("Black").isSelected);
    tap("flyout_placeholder.header.btn");
    EXPECT_EQ(room->applies, 1);
    // A single style gives its own name, while a style together with colours is called "Custom".
    EXPECT_EQ(RefineHairAndMakeupOverlay::hairFilteringType, "Custom");

    // Opened on the sets filled above, so there is a choice for Reset to clear.
    refineHair();
    pick("Reset");
    EXPECT_EQ(RefineHairAndMakeupOverlay::numberOfHairFilters, 0);
    EXPECT_THAT(styles, IsEmpty());
}

} // namespace
} // namespace test
