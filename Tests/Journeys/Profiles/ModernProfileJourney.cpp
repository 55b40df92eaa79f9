/*
 * Drives ProfileScene, the profile with a bar of tabs, and the list popups opened from its page.
 * The tab to open travels in the filterMode of a LevelOneData; the profile tab shows a
 * ProfileLayout, reached through the scene's ProfileController, with a tagged line below it for
 * each list. Tapping a line opens a ModalModuleItemPopup, whose loadMoreData brings in the next
 * part of the list. Tests that hold a reply act while the request is still out, then release it
 * and settle before they check the outcome.
 */
#include "Controllers/Profiles/ProfileController.h"
#include "Layouts/Hud/HudBottomLayout.h"
#include "Layouts/HudTopLayout/BarState.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Profiles/ModalModuleItemPopup.h"
#include "Layouts/PopupScenes/Profiles/ModalModuleItemPopupSceneData.h"
#include "Layouts/Profiles/ProfileHeaderAlt.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"
#include "Layouts/PushedScenes/Profiles/ProfileScene.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Tests/Journeys/Profiles/ProfileFixture.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/TabbedLayout.h"

#include <functional>
#include <map>

using namespace velloquin;

namespace {

class ModernProfileJourney : public test::ProfileFixture {
protected:
    // The tab is a wish that the scene may turn down, as it does for a locked inbox, so a test
    // that depends on the tab reads getCurrentTab. The reference is good only while the scene
    // lives.
    ProfileScene& open(const std::string& account = "{}", int tab = ProfileScene::kProfileTab)
    {
        game.launch({.account = account});
        auto data = engine::make<LevelOneData>();
        data->filterMode = tab;
        SwitchSceneManager::switchScene(SceneType::Profile, data);
        game.waitForScene("ProfileScene");
        game.settle();
        return *sceneStack().currentSceneAs<ProfileScene>();
    }

    static PlacableScrollView& list() { return *sceneStack().currentScene->getScrollView(); }

    /// The tags of the lines under the about page, in the order of their cells.
    static std::vector<std::string> lineTags()
    {
        // Keyed by cell index, so the result follows the place on the page and not the order in
        // which the tags are looked up. It holds one tag a cell; a second one in the same cell
        // would replace the first.
        std::map<int, std::string> byCell;
        for (const char* tag : {"closet", "looks", "liked_garments", "liked_looks", "liked_brands"}) {
            engine::Node* line = list().findCellWithTag(tag);
            // The tag may sit on the cell itself or on a node inside it; in the second case the
            // cell is found by going up through the ancestors.
            auto* cell = dynamic_cast<ScrollCell*>(line);
            if (!cell && line)
                cell = line->findAncestor<ScrollCell>();
            // A tag that is not on the page is left out, so a missing line shows up as a shorter
            // result.
            if (cell)
                byCell[cell->index] = tag;
        }
        std::vector<std::string> tags;
        for (const auto& [cell, tag] : byCell)
            tags.push_back(tag);
        return tags;
    }

    ModalModuleItemPopup& openLine(const std::string& tag)
    {
        // Here the layout is wanted, not the cell: if the tag is found on a cell, the line is the
        // cell's data. The tag has to be on the page, since the line is dereferenced for its
        // button.
        engine::Node* found = list().findCellWithTag(tag);
        auto* line = dynamic_cast<PlacableLayout*>(found);
        if (auto* cell = dynamic_cast<ScrollCell*>(found))
            line = dynamic_cast<PlacableLayout*>(cell->getCellData());
        game.tap(*line->find("btn"));
        game.waitForPopup("ModalModuleItemPopup");
        return *sceneStack().currentPopupAs<ModalModuleItemPopup>();
    }

    static bool tabAlerts(int tab)
    {
        const ProfileScene& scene = *sceneStack().currentSceneAs<ProfileScene>();
        const PlacableButton* button = scene.getTabBar()->getButtonAt(tab);
        // The alert is a symbol of the font inside the label's text, not a node of its own, so it
        // is searched for in the text, at any position.
        return button->getLabelText().find(HudTopLayout::getFontSymbol("alert")) != std::string::npos;
    }
};

TEST_F(ModernProfileJourney, TheProfileTabShowsTheAboutPageAndALineForEachList)
{
    ProfileScene& scene = open();
    ASSERT_EQ(scene.getCurrentTab(), ProfileScene::kProfileTab);
    auto* controller = dynamic_cast<ProfileController*>(scene.getController());
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->getProfileLayout()->getHeader(), nullptr);
    EXPECT_TRUE(controller->getProfileLayout()->getHeader()->find("btn_1")->isVisible());
    EXPECT_EQ(lineTags(),
              (std::vector<std::string>{"closet", "looks", "liked_garments", "liked_looks", "liked_brands"}));
    game.screenshot("ProfileSceneProfileTab");
}

/// A like changed in a garment's or a brand's popup has the profile scene build its page again: one page, in place.
TEST_F(ModernProfileJourney, AReloadBuildsTheAboutPageAgainInPlace)
{
    ProfileScene& scene = open();
    // Counts the cells that hold a profile header; two would mean that a page was added below the
    // old one instead of replacing it.
    const auto headers = [] {
        int count = 0;
        for (const auto& cell : list().getCells()) {
            if (PlacableLayout::getChildOfType<ProfileHeaderAlt>(cell.get()))
                ++count;
        }
        return count;
    };
    ASSERT_EQ(headers(), 1);
    // Taken before the reload, to be compared with the count after it.
    const int cells = list().getCellCount();

    scene.reloadScene();
    game.settle();
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(list().getCellCount(), cells);
    EXPECT_EQ(lineTags(),
              (std::vector<std::string>{"closet", "looks", "liked_garments", "liked_looks", "liked_brands"}));
    auto* controller = dynamic_cast<ProfileController*>(scene.getController());
    ASSERT_NE(controller->getProfileLayout()->getHeader(), nullptr);
    // One header in the list is not enough: the controller must also hold that one, not a header
    // which has left the scene.
    EXPECT_TRUE(controller->getProfileLayout()->getHeader()->isRunning()) << "the header shown is the page's";
}

TEST_F(ModernProfileJourney, EachLineOpensItsListPagedOrWhole)
{
    open();
    // One list of each kind: looks come in pages, liked brands all at once. Both popups still
    // carry the page limit of 24.
    const struct {
        const char* tag;
        int type;
        bool paged;
    } lines[] = {{"looks", ModalModuleItemPopupSceneData::kLooks, true},
                 {"liked_brands", ModalModuleItemPopupSceneData::kLikedBrands, false}};
    for (const auto& line : lines) {
        ModalModuleItemPopup& popup = openLine(line.tag);
        const auto* data = popup.sceneDataAs<ModalModuleItemPopupSceneData>();
        EXPECT_EQ(data->getType(), line.type) << line.tag;
        EXPECT_EQ(data->getUsePagination(), line.paged) << line.tag;
        EXPECT_EQ(data->getPageModulesLimit(), 24);
        sceneStack().popAllPopup();
        game.waitForNoPopup();
    }
}

TEST_F(ModernProfileJourney, AClosetListOfFiftyGrowsByTwentyFourThenTwo)
{
    open(withCloset(50, false));
    ModalModuleItemPopup& popup = openLine("closet");
    // Adds up the children of the rows, since one cell holds several tiles.
    const auto tiles = [&] {
        int count = 0;
        for (const ScrollCell* cell : popup.getScrollView()->getCells())
            count += static_cast<int>(cell->getChildrenCount());
        return count;
    };
    const auto rows = [&] { return popup.getScrollView()->getCellCount(); };
    // Rows hold four tiles, so the first 24 garments fill 6 rows and 48 fill 12. The last two of
    // the fifty start a thirteenth.
    EXPECT_EQ(rows(), 6);
    EXPECT_LE(tiles(), 24);
    popup.loadMoreData();
    game.settle();
    EXPECT_EQ(rows(), 12);
    popup.loadMoreData();
    game.settle();
    EXPECT_EQ(rows(), 13);
    game.screenshot("ModalModuleItemPopup");
}

TEST_F(ModernProfileJourney, ALoadMoreOfLooksWaitsForItsReplyBeforeAskingAgain)
{
    open();
    ModalModuleItemPopup& popup = openLine("looks");
    // Leaves only the calls that loadMoreData causes from here on.
    server.clearJournal();
    game.holdReply("GetUserOutfits");
    popup.loadMoreData();
    game.settle();
    // Comes while the first reply is still held, so it must send nothing; otherwise the same part
    // of the list would be asked for twice.
    popup.loadMoreData();
    game.settle();
    game.releaseReplies();
    game.settle();
    const auto asked = server.calls("GetUserOutfits");
    ASSERT_EQ(asked.size(), 1u);
    // This field tells a request for a further page from one for the first.
    EXPECT_TRUE(asked[0].has("last_index"));
}

/// A return from the background drops the list's request: the first page is asked for again, where the list would
/// stay empty under its wheel, and a further page once the player scrolls again, where the list would wait for good.
TEST_F(ModernProfileJourney, AListWhoseRequestTheBackgroundDroppedAsksAgainOnTheReturnOrTheNextScroll)
{
    open();
    const auto brand = server.product("{}").brandId;
    callServer(&game, "Like", {{"item_type", "brand"}, {"item_id", brand}});
    game.settle();
    // Held before the popup opens, because the popup asks for its list on opening.
    game.holdReply("GetUserLikes");
    ModalModuleItemPopup& liked = openLine("liked_brands");
    ASSERT_EQ(liked.getScrollView()->getCellCount(), 0);
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    // The call made on opening and the one made on the return. The list then holds one row for the
    // one liked brand, not one for each reply.
    EXPECT_EQ(server.calls("GetUserLikes").size(), 2u);
    EXPECT_EQ(liked.getScrollView()->getCellCount(), 1) << "the liked brand";
    EXPECT_FALSE(liked.getRequestPending());
    sceneStack().popAllPopup();
    game.waitForNoPopup();

    ModalModuleItemPopup& looks = openLine("looks");
    // The first page of looks has already arrived by now, so what gets dropped below is the
    // request for a further page.
    server.clearJournal();
    game.holdReply("GetUserOutfits");
    looks.loadMoreData();
    game.settle();
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    EXPECT_EQ(server.calls("GetUserOutfits").size(), 1u) << "the return sends nothing";
    // The dropped request must no longer count as pending, or this scroll would be ignored like
    // the second one in the test above.
    looks.loadMoreData();
    game.settle();
    const auto asked = server.calls("GetUserOutfits");
    ASSERT_EQ(asked.size(), 2u) << "the next scroll asks again";
    EXPECT_TRUE(asked[1].has("last_index"));
}

TEST_F(ModernProfileJourney, TheRowsOfATabLeftTakeNoMoreTouches)
{
    constexpr std::size_t kFirstPageRow = 1; // below the scene's own header
    ProfileScene& scene = open();
    // Holds a reference to each button, so that they can still be asked after the change of tab
    // has taken their rows away.
    std::vector<engine::Ref<PlacableButton>> rows;
    const auto& cells = scene.getScrollView()->getCells();
    for (std::size_t row = kFirstPageRow; row < cells.size(); ++row) {
        // A std::function, because the lambda calls itself by name to go down through all the
        // children.
        const std::function<void(engine::Node&)> look = [&](engine::Node& node) {
            if (auto* button = dynamic_cast<PlacableButton*>(&node))
                rows.emplace_back(button);
            for (engine::Node* child : node.getChildren())
                look(*child);
        };
        look(*cells[row]);
    }
    ASSERT_FALSE(rows.empty());

    // The scene's tab ends the profile's page, while its rows fade out and may hear the rest of the same touch.
    scene.tabActionTwo();
    for (const auto& row : rows) {
        // Buttons that have already left the scene are passed over; the ones that matter are still
        // in it while they fade out. That is why the check comes before settle.
        if (row->isRunning()) {
            EXPECT_FALSE(row->getIsTouchEnabled());
        }
    }
    game.settle();
    EXPECT_EQ(scene.getCurrentTab(), ProfileScene::kInboxTab);
}

TEST_F(ModernProfileJourney, TheInboxLockForcesTheProfileTab)
{
    // Asks for the inbox on purpose while the account has it locked; the scene has to fall back to
    // the profile tab.
    ProfileScene& scene = open(R"({"locked_features": {"inbox": 1}})", ProfileScene::kInboxTab);
    EXPECT_EQ(scene.getCurrentTab(), ProfileScene::kProfileTab);
    const PlacableButton* inbox = scene.getTabBar()->getButtonAt(ProfileScene::kInboxTab);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the label begins with the lock symbol.
    EXPECT_EQ(inbox->getLabelText().rfind(HudTopLayout::getFontSymbol("lock"), 0), 0u);
    EXPECT_FALSE(inbox->getIsTouchEnabled());
    EXPECT_TRUE(scene.getTabBar()->getButtonAt(ProfileScene::kActivityTab)->getIsTouchEnabled());
}

TEST_F(ModernProfileJourney, TheProfileLockClosesTheActivityTab)
{
    game.launch({.account = R"({"locked_features": {"profile": 1}})"});
    // Goes in through the inbox, since the profile is the locked feature; both ways lead to the
    // same ProfileScene.
    SwitchSceneManager::switchScene(SceneType::Inbox);
    game.waitForScene("ProfileScene");
    const ProfileScene& scene = *sceneStack().currentSceneAs<ProfileScene>();
    EXPECT_EQ(scene.getCurrentTab(), ProfileScene::kInboxTab);
    const PlacableButton* activity = scene.getTabBar()->getButtonAt(ProfileScene::kActivityTab);
    EXPECT_EQ(activity->getLabelText().rfind(HudTopLayout::getFontSymbol("lock"), 0), 0u);
    EXPECT_FALSE(activity->getIsTouchEnabled());
}

TEST_F(ModernProfileJourney, TheBottomBarsAlertsMarkTheProfileAndInboxTabs)
{
    game.launch();
    // The alerts are set on the bottom bar before the scene is made, so its tabs have to pick them
    // up as they are built.
    HudBottomLayout::getInstance()->setAlert(kMenuProfile, true);
    HudBottomLayout::getInstance()->setAlert(kMenuInbox, true);
    auto data = engine::make<LevelOneData>();
    data->filterMode = 7;
    SwitchSceneManager::switchScene(SceneType::Profile, data);
    game.waitForScene("ProfileScene");
    EXPECT_TRUE(tabAlerts(ProfileScene::kProfileTab));
    EXPECT_TRUE(tabAlerts(ProfileScene::kInboxTab));
    // No alert was set that belongs to this tab, so a bar that marked all its tabs alike would
    // fail here.
    EXPECT_FALSE(tabAlerts(ProfileScene::kActivityTab));
    // Tab 7 is none of the three, so none opens until the player taps one.
    EXPECT_EQ(sceneStack().currentSceneAs<ProfileScene>()->getCurrentTab(), ProfileScene::kNoTab);
}

} // namespace
