/*
 * Opens the brand popup over the shop and checks its title, its likes, its website button and the
 * button that leads to the brand's garments. A case launches the game, opens a page by brand id
 * and acts through taps on named nodes. It then compares the screen with the player's stored likes
 * or with the journals of server and platform calls. Where a case opens several pages, it waits
 * for the popup to go before the next, because the opening helper waits for the popup's name
 * alone.
 */
#include "Data/Catalogue/Catalogues.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Shop/BrandInfoSceneData.h"
#include "Layouts/Shop/BrandHeaderLayout.h"
#include "Tests/Journeys/Shop/Storefront.h"
#include "UI/Widgets/PlacableButton.h"

using namespace velloquin;

namespace {

constexpr int kBrandWithCountdown = 11;
constexpr int kBrandWithoutCountdown = 12;
constexpr int kBlockedBrand = 15;
constexpr int kBrandWithoutWebsite = 261;

class BrandPage : public test::Storefront {
protected:
    // Needs a launched game, since it pushes onto the live scene stack. An id that the catalogue
    // lacks is accepted too, and the page opens without the brand's data.
    void open(int brandId)
    {
        sceneStack().pushPopup("BrandInfoPopup", "modal_brand", engine::make<BrandInfoSceneData>(brandId));
        game.waitForPopup("BrandInfoPopup");
    }
    // A running total over the whole test, so a later check expects 2 rather than 1.
    std::size_t pagesOpened() const { return game.serviceCalls("loadUrlInWebView").size(); }
    bool showsHeart() const { return game.find<PlacableButton>("BrandHeaderLayout.btn_like")->getIsInActiveState(); }
};

TEST_F(BrandPage, ALikeCountsAndCanBeTakenBack)
{
    launch();
    server.reply("GetLikes", R"({"count": 12345})");
    open(kBrandWithCountdown);
    EXPECT_EQ(game.text("txt_likes"), "12,345 Likes");
    EXPECT_TRUE(game.showsText("Couture for the last dance"));

    // With the reply held back, the like stays in flight long enough to see that the page cannot
    // be closed meanwhile.
    game.holdReply("Like");
    game.tap("BrandHeaderLayout.btn_like");
    EXPECT_FALSE(game.find<PlacableButton>("btn_close")->isEnabled());
    game.releaseReplies();
    game.settle();
    EXPECT_TRUE(hud().likes.brands.contains(kBrandWithCountdown));
    EXPECT_TRUE(showsHeart());

    // The same button now sends Unlike, because the first like went through.
    game.tap("BrandHeaderLayout.btn_like");
    game.settle();
    EXPECT_EQ(server.calls("Unlike").size(), 1u);
    EXPECT_FALSE(showsHeart());
    game.tap("btn_close");
    game.waitForNoPopup();
}

TEST_F(BrandPage, TheTitleNamesTheBrandOrStaysThePagesOwnForABrandNotCached)
{
    launch();
    const struct {
        int brandId;
        const char* title;
        const char* screenshot;
    } cases[] = {{kBrandWithCountdown, "Maison Aurelle", "BrandPage"}, {9999, "Brand", "BrandPageNotCached"}};
    for (const auto& [brandId, title, screenshot] : cases) {
        open(brandId);
        EXPECT_EQ(game.text("header.txt_title"), title) << brandId;
        game.screenshot(screenshot);
        game.tap("btn_close");
        game.waitForNoPopup();
    }
}

TEST_F(BrandPage, ARefusedLikeChangesNothingAndGivesThePageBack)
{
    launch();
    const int unknownBrand = 9999;
    open(unknownBrand);
    EXPECT_EQ(game.text("txt_likes"), "-");

    game.holdReply("Like");
    game.tap("BrandHeaderLayout.btn_like");
    EXPECT_FALSE(game.find<PlacableButton>("btn_close")->isEnabled());
    game.releaseReplies();
    game.settle();
    EXPECT_TRUE(game.find<PlacableButton>("btn_close")->isEnabled());
    EXPECT_FALSE(showsHeart());
    EXPECT_EQ(game.text("txt_likes"), "-");
    EXPECT_FALSE(hud().likes.brands.contains(unknownBrand));
    game.tap("btn_close");
    game.waitForNoPopup();

    // A header may stand without its page.
    auto* header = createLayout<BrandHeaderLayout>(kBrandWithoutCountdown, nullptr);
    // This header was made with a null page, so its like has to succeed without a popup to block
    // or release.
    list().addRow(header);
    game.scrollTo("BrandHeaderLayout.btn_like");
    game.tap("BrandHeaderLayout.btn_like");
    game.settle();
    EXPECT_TRUE(hud().likes.brands.contains(kBrandWithoutCountdown));
}

TEST_F(BrandPage, TheWebsiteOpensAfterItsCountdown)
{
    launch();
    open(kBrandWithCountdown);
    game.tapText("Visit website");
    game.waitUntil([&] { return game.popupName() == "ConfirmationPopup"; });
    game.advance(1);
    EXPECT_EQ(pagesOpened(), 0u);
    // One step was too short and five in all are enough: the page opens once, and the brand popup
    // then comes back.
    game.advance(4);
    EXPECT_EQ(pagesOpened(), 1u);
    game.waitForPopup("BrandInfoPopup");
    game.back();
    game.waitForNoPopup();

    open(kBrandWithoutCountdown);
    game.tapText("Visit website");
    // No confirmation comes first for this brand, so the total rises from 1 to 2 right after the
    // tap.
    EXPECT_EQ(pagesOpened(), 2u);
}

TEST_F(BrandPage, SomeBrandsHaveNoLink)
{
    launch();
    for (const int brandId : {kBlockedBrand, kBrandWithoutWebsite, 9999}) {
        open(brandId);
        EXPECT_FALSE(game.isShown("btn_action_2")) << brandId;
        game.tap("btn_close");
        game.waitForNoPopup();
    }
}

TEST_F(BrandPage, ShopListsTheBrandAndThenReusesThatList)
{
    launch();
    const PushedSceneBase* firstList = nullptr;
    for (const int brandId : {kBrandWithCountdown, kBrandWithoutCountdown}) {
        open(brandId);
        game.tap("btn_action_1");
        game.waitForNoPopup();
        game.waitForScene("ShopLevelTwo");

        // Without this check an empty list would pass the loop below without comparing anything.
        ASSERT_FALSE(tilesInView().empty());
        for (const GarmentIconLayout* tile : tilesInView())
            EXPECT_EQ(garmentValue(tile->garmentId, &GarmentDataManager::getBrandId), brandId);
        // The first round keeps the scene's address and the second must end on the same object,
        // now filled with the other brand's garments.
        if (!firstList)
            firstList = sceneStack().currentScene;
    }
    EXPECT_EQ(sceneStack().currentScene, firstList);
}

} // namespace
