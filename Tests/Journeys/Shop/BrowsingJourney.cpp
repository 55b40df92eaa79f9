/*
 * Walks through the shop as a player does: the tabs of the first level, the long garment list of
 * the second, and the popups reached from both. The cases start from a launched game and often
 * alter the store's id lists, the stored models or the account before the list opens, because the
 * list is built from them at that moment. They then scroll, tap or call a popup's delegates, and
 * compare the tiles in view with the catalogue or the calls with the server's journal. One fixture
 * repeats the tour of the tabs for each edition of the interface, while the others run once.
 */
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Engine/Render/GL/Surface.h"
#include "Engine/Render/Texture.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Layouts/PopupScenes/Shop/ModalItemPopupData.h"
#include "Layouts/PushedScenes/Shop/ShopLevelTwo.h"
#include "Layouts/Shop/Pricing.h"
#include "Layouts/Shop/StoreData.h"
#include "Tests/Journeys/Shop/Storefront.h"
#include "Tests/Support/Editions.h"
#include "Tests/Support/FrameworkRig.h"
#include "UI/Pictures/DynamicButton.h"

#include <set>

using namespace velloquin;
using testing::HasSubstr;

namespace {

using ShopBrowsing = test::Storefront;

// The edition is used in two places: its interface version goes to the base constructor, before
// the game exists, and its device goes to the launch.
class ShopEditions : public test::Storefront, public testing::WithParamInterface<test::Edition> {
protected:
    ShopEditions() : Storefront({.interfaceVersion = GetParam().interfaceVersion}) {}

    void photograph(const std::string& name)
    {
        // Movement has to end before the picture is taken. The version at the end of the name
        // keeps one edition's pictures from replacing another's.
        game.settle();
        game.screenshot(name + "-" + std::to_string(GetParam().interfaceVersion));
    }
};

TEST_P(ShopEditions, TheThreeTabsLeadToAListOfOneType)
{
    launch("{}", GetParam().device);
    EXPECT_TRUE(game.showsText("Just In: Dresses"));
    EXPECT_EQ(list().getCellAtIndex(2)->getChildrenCount(), 4);
    EXPECT_EQ(tagsOf(*tilesInView().front()), "new");
    photograph("ShopArrivals");

    game.tapText("By Brand");
    photograph("ShopBrands");
    // A wordmark is drawn at a fraction of its picture: its thin frame would break up without mipmaps.
    const auto* logo = game.find<DynamicButton>("content.[#1].btn");
    // Both pointers are checked before the surface is read, so a missing logo ends the test here
    // and not in a null access.
    ASSERT_TRUE(logo && logo->getTexture());
    EXPECT_TRUE(logo->getTexture()->getSurface().hasMipmaps());
    game.tap("content.[#1].btn_info");
    game.waitForPopup("BrandInfoPopup");
    photograph("BrandPage");
    game.tap("btn_close");
    game.waitForNoPopup();

    game.tapText("By Type");
    photograph("ShopTypes");
    game.tapText("Dresses");
    game.waitForScene("ShopLevelTwo");
    photograph("ShopList");
    // The heading may be written in a different letter case from one edition to another, so three
    // spellings pass.
    EXPECT_THAT(game.text("filter_header_placeholder"), testing::ContainsRegex("Dresses|DRESSES|dresses"));
    // Eight tiles is also what gives the loop below something to compare.
    ASSERT_GE(tilesInView().size(), 8u);
    for (const GarmentIconLayout* tile : tilesInView())
        EXPECT_EQ(garmentValue(tile->garmentId, &GarmentDataManager::getUserFilterType), "Dresses");

    sceneStack().restorePreviousScene();
    game.waitForScene("ShopLevelOne");
    EXPECT_TRUE(game.isShown("StoreTypeLayout"));
    // Going back has to drop the type filter, or the next list would open already narrowed to
    // dresses.
    EXPECT_TRUE(filterData().currentFilters.empty());
}

INSTANTIATE_TEST_SUITE_P(All, ShopEditions, test::everyEdition(), test::editionName);

TEST_F(ShopBrowsing, PullingDownAsksForTheCatalogueAndRebuildsThePage)
{
    launch();
    const int rows = list().getCellCount();
    // Calls made while the game started must not count towards the single one expected below.
    server.clearJournal();

    // The y axis points up, so a finger going from 900 to 300 pulls the page down.
    game.dragBetween({360, 900}, {360, 300});
    game.settle();

    EXPECT_EQ(server.calls("GetStoreData").size(), 1u);
    // An equal row count shows that the new rows replaced the old ones and were not added below
    // them.
    EXPECT_EQ(list().getCellCount(), rows);
    EXPECT_TRUE(game.showsText("Just In: Dresses"));
}

TEST_F(ShopBrowsing, EveryNewArrivalGetsATileOnTheWayDown)
{
    launch();
    std::set<std::int32_t> expected;
    // A set, so a garment listed in two sections is expected once.
    for (const auto& [title, ids] : storeData().newestGarmentSections)
        expected.insert(ids.begin(), ids.end());

    std::set<std::int32_t> seen;
    // Only rows in view yield tiles, so the ids are gathered stop by stop on the way down.
    for (int row = 0; row < list().getCellCount(); ++row) {
        list().moveCellToVisibility(row, true, false);
        game.step(2);
        for (const GarmentIconLayout* tile : tilesInView())
            seen.insert(tile->garmentId);
    }
    // Equality works both ways: no arrival is missing, and no tile shows a garment from outside
    // the sections.
    EXPECT_EQ(seen, expected);
}

TEST_F(ShopBrowsing, ReusedTilesShowTheirNewGarmentAndStillOpenIt)
{
    launch();
    openWholeList();

    int ticks = 0;
    std::set<const GarmentIconLayout*> tiles;
    // The stops are rows 0, 2, 4 and so on up to 38. Tiles are remembered by address, which counts
    // tile objects and not garments.
    for (int row = 0; row < 40; row += 2) {
        list().moveCellToVisibility(row, true, true);
        game.step(2);
        for (const GarmentIconLayout* tile : tilesInView()) {
            const std::int32_t id = tile->garmentId;
            tiles.insert(tile);
            EXPECT_EQ(tile->getText("txt_item"), garmentValue(id, &GarmentDataManager::getName));
            EXPECT_EQ(tile->getText("txt_price"), listPrice(id).tagText());
            // The tick comes last in the string of tags, so the ending tells ownership whatever
            // other tag shows before it.
            EXPECT_EQ(tagsOf(*tile).ends_with("tick"), playerOwnsGarment(id)) << id;
            EXPECT_EQ(tile->find("btn_info")->isVisible(), playerOwnsGarment(id)) << id;
            ticks += playerOwnsGarment(id);
        }
    }
    // If no owned garment came by, the checks on the tick would have proved only its absence.
    EXPECT_GT(ticks, 0);
    // At four tiles a row, rows 0 to 38 hold 156 garments. A limit of 48 can hold only if tiles
    // are used again.
    EXPECT_LE(tiles.size(), 48u);

    game.settle();
    const GarmentIconLayout& tile = *tilesInView().at(5);
    const std::string name = tile.getText("txt_item");
    game.tap(*tile.find("btn"));
    game.waitForPopup("ModalItemPopupScene");
    EXPECT_THAT(game.text("ModalItemPopupScene"), testing::ContainsRegex(name));
}

TEST_F(ShopBrowsing, AGarmentBoughtFromItsPopupIsTickedOnTheHomeAndInTheList)
{
    launch();
    const auto tickAfterPurchase = [&] {
        // The reference is kept while the popup is open, because it is this very tile that has to
        // gain the tick, without a rebuild of the list.
        GarmentIconLayout& tile = *tilesInView().front();
        EXPECT_FALSE(tagsOf(tile).ends_with("tick"));
        game.tap(*tile.find("btn"));
        game.waitForPopup("ModalItemPopupScene");
        const auto& data = *sceneStack().currentPopup->sceneDataAs<ModalItemPopupData>();
        ASSERT_TRUE(data.boughtDelegate && data.closeDelegate);
        // The popup's report of a purchase is called by hand, so the test covers what the tile
        // does on hearing it and not the buying itself.
        data.boughtDelegate(nullptr);
        EXPECT_TRUE(tagsOf(tile).ends_with("tick"));
        sceneStack().popAllPopup();
        game.waitForNoPopup();
    };
    tickAfterPurchase();
    openWholeList();
    tickAfterPurchase();
}

TEST_F(ShopBrowsing, ALongListComesInPagesWithOneDivider)
{
    launch();
    const std::int32_t current = server.product(R"({"is_new": true})").id;
    const std::int32_t old = server.product(R"({"currency": "diamonds", "prize": "none"})").id;
    const std::int32_t hair = server.product(R"({"super_type": "hair"})").id;
    StoreData::Ids& ids = storeData().storeGarmentIds;
    // The same id 2500 times is enough here, as repeated ids keep a tile each and only the number
    // of rows matters.
    ids.assign(2500, current);
    ids[30] = ids[1500] = old;
    // These three leave no tile. They push the first old garment from index 30 to 33, yet 30
    // garments still stand before the divider.
    ids.insert(ids.begin(), {hair, 149'000, -4});
    openWholeList();

    // 30 garments in 8 rows, the divider, and 970 in 243 rows.
    EXPECT_EQ(list().getCellCount(), 8 + 1 + 243);
    // Rows 0 to 7 hold the 30 garments, four to a row with the last one part full, so the divider
    // is row 8. The second old garment, far below, must not bring another.
    EXPECT_TRUE(list().getCellAtIndex(8)->isSectionHeader());
    game.scrollTo("content.[#9]");
    EXPECT_TRUE(game.showsText("From past seasons"));
    game.screenshot("StageShopDivider");

    // Of the 2500 garments the first page took 1000. The next 1000 add 250 rows, the last 500 add
    // 125, and the third pull finds nothing more, so the count stays at 627.
    for (const int rows : {252 + 250, 252 + 250 + 125, 252 + 250 + 125}) {
        list().moveCellToVisibility(list().getCellCount() - 1, true, false);
        game.settle();
        // Being at the last row is not enough: the list is dragged on past its end to bring the
        // next page.
        game.drag("content", {0, 400});
        game.settle();
        EXPECT_EQ(list().getCellCount(), rows);
    }
}

TEST_F(ShopBrowsing, AnEmptyListSaysSo)
{
    launch();
    // Emptied before the list opens, because that is when the ids are read.
    storeData().storeGarmentIds.clear();
    openWholeList();

    EXPECT_TRUE(game.isShown("content_null.txt_title"));
    game.screenshot("ShopEmpty");
}

TEST_F(ShopBrowsing, APoorPlayerIsOfferedCashOnceInAWhile)
{
    launch(R"({"cash": 10, "diamonds": 5})");
    openWholeList();
    game.screenshot("ShopLowCurrency");
    game.tap("AlertLayout.btn");
    game.waitForPopup("IAPPlusEarnPopup");

    sceneStack().popPopup();
    game.waitForNoPopup();
    // Filtering anew in the same scene would be a second chance for the offer, and it must not be
    // taken so soon.
    sceneStack().currentSceneAs<ShopLevelTwo>()->refilter();
    EXPECT_EQ(game.find("AlertLayout"), nullptr);
}

TEST_F(ShopBrowsing, AListOpenedForAnEventShowsItsCard)
{
    launch();
    // The event has to be among the models before the list is opened with its id.
    test::FrameworkRig::storeModels(R"([{"$": "EventData", "id": 77, "collection": "Fall"}])");
    GarmentManager::singleton()->savedOutfit.active = true;
    // The keys are given out of order on purpose of the check below: the card lists the outfit's
    // own 100 first, then 200 and 300 by key.
    hud().wardrobe.chosenGarments = {{2, 300}, {1, 200}};
    const auto entry = engine::make<LevelTwoData>();
    entry->eventId = 77;
    entry->outfitGarmentList = "100";
    SwitchSceneManager::switchScene(SceneType::ShopPage, entry);
    game.waitForScene("ShopLevelTwo");

    game.tap("header.shop.btn_info");
    game.waitForPopup("EventDetailsPopup");
    const auto& card = *sceneStack().currentPopup->sceneDataAs<EventDetailsPopupData>();
    EXPECT_EQ(card.lookGarmentIds, "100,200,300");
    EXPECT_EQ(card.seasonName, "Fall");
    EXPECT_EQ(card.borrowedItemText, "None");
    // The list under the card is held still while the card is open, and closing the card through
    // its handler must let it scroll again.
    EXPECT_FALSE(list().scrollEnabled);

    // The filter panel has not been opened yet.
    (*card.requirementHandler.lock())(engine::create<engine::Node>());
    game.waitForNoPopup();
    EXPECT_TRUE(list().scrollEnabled);
}

TEST_F(ShopBrowsing, EarningCashNeedsAnAccount)
{
    launch();
    openWholeList();
    game.tapText("Earn cash");
    game.waitForPopup("ConfirmationPopup");
    // This account has no Facebook id, so the same button leads to the account popup and not to an
    // invitation.
    game.tapText("Invite");
    game.waitForPopup("AccountInfoPopup");
}

TEST_F(ShopBrowsing, EarningCashInvitesFriendsOnceTheLinkedAccountIsIn)
{
    // The account that the device's Facebook signs in with.
    launch(R"({"facebook_id": 100000000000001})");
    openWholeList();
    // The journal is not cleared between rounds, so the number of invitations sent equals the
    // number of the round, while the log-in stays at one.
    for (int invitation = 1; invitation <= 2; ++invitation) {
        game.tapText("Earn cash");
        game.waitForPopup("ConfirmationPopup");
        game.tapText("Invite");

        const desktop::Alert thanks = game.waitForAlert();
        EXPECT_EQ(thanks.title, "Invitations sent");
        EXPECT_EQ(game.serviceCalls("facebookSendInviteDialog").size(), static_cast<std::size_t>(invitation));
        game.answerAlert(thanks.buttons[0]);
        game.waitForNoPopup();
    }
    EXPECT_EQ(game.serviceCalls("facebookLogIn").size(), 1u) << "the second time the player is signed in already";
}

TEST_F(ShopBrowsing, EarningCashRefusesAnotherFacebookAccount)
{
    // Differs from the id that the device signs in with, which is what causes the refusal.
    launch(R"({"facebook_id": 4242})");
    openWholeList();
    game.tapText("Earn cash");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("Invite");

    // Waiting for the alert first means that the refusal has been decided by the time the absence
    // of an invitation is checked.
    EXPECT_THAT(game.waitForAlert().message, HasSubstr("different Facebook account"));
    EXPECT_TRUE(game.serviceCalls("facebookSendInviteDialog").empty());
}

} // namespace
