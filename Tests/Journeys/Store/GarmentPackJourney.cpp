#include "Data/Models/Garments/GarmentPackDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Store/GarmentPackPopup.h"
#include "Layouts/Shop/GarmentPackIconLayout.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Store/StoreScreenHost.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/SlidingOut.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int kPack = 1;

class GarmentPackJourney : public test::Journey {
protected:
    void openPack(const std::string& account = "{}", const test::GameDriver::Device& device = {})
    {
        game.launch({.device = device, .account = account});
        openPackFromTheStore();
    }

    /// Through the top bar's store, whose second tab lists the pack.
    void openPackFromTheStore()
    {
        game.tap("HudTopLayout.btn");
        game.waitForPopup("IAPPlusEarnPopup");
        game.tap("IAPPlusEarnPopup.btn_2");
        game.settle();
        game.scrollTo("[=THE EVENING EDIT]");
        game.tap("[=THE EVENING EDIT]");
        game.waitForPopup("GarmentPackPopup");
    }

    static GarmentPackPopup& pack() { return *sceneStack().currentPopupAs<GarmentPackPopup>(); }

    static std::vector<GarmentPackIconLayout*> tiles()
    {
        std::vector<GarmentPackIconLayout*> found;
        for (const ScrollCell* cell : pack().getScrollView()->getCells()) {
            for (engine::Node* child : cell->getChildren()) {
                if (auto* tile = dynamic_cast<GarmentPackIconLayout*>(child))
                    found.push_back(tile);
            }
        }
        return found;
    }

    void pick(GarmentPackIconLayout* tile)
    {
        tile->activateToggleGarmentPackSelectedState();
        game.settle();
    }

    /// Opens the pack and picks its first four garments, enough to buy it.
    void openPackWithFourPicked()
    {
        openPack();
        const auto all = tiles();
        ASSERT_GE(all.size(), 4u);
        for (int index = 0; index < 4; ++index)
            pick(all[index]);
    }

    std::string lastPixelOf(const std::string& actionItem, const std::string& key) const
    {
        const auto pixels = server.pixels("Event");
        for (auto pixel = pixels.rbegin(); pixel != pixels.rend(); ++pixel) {
            if ((*pixel)["action_item"] == actionItem)
                return (*pixel)[key];
        }
        return "none";
    }
};

TEST_F(GarmentPackJourney, FourPicksBuyThePackWithThoseGarmentsAndItLeavesTheStore)
{
    openPack();
    EXPECT_EQ(lastPixelOf("view_garment_pack", "state"), "eligible");
    EXPECT_EQ(lastPixelOf("view_garment_pack", "product_id"), "fashion_pack_t5");
    const auto all = tiles();
    ASSERT_GE(all.size(), 5u);
    for (int index = 0; index < 3; ++index)
        pick(all[index]);
    EXPECT_EQ(game.text("GarmentPackPopup.info"), StringUtil::format(localized("garent_pack_select_more"), "1"));
    EXPECT_FALSE(game.isShown("GarmentPackPopup.btn_set_1_alt.btn_1"));
    pick(all[3]);
    EXPECT_TRUE(game.isShown("GarmentPackPopup.btn_set_1_alt.btn_1"));
    pick(all[3]);
    EXPECT_FALSE(game.isShown("GarmentPackPopup.btn_set_1_alt.btn_1")) << "a pick released hides the button again";
    pick(all[4]);
    const std::string picked =
        fmt::format("{},{},{},{}", all[0]->garmentId, all[1]->garmentId, all[2]->garmentId, all[4]->garmentId);
    EXPECT_EQ(pack().getGarments(), picked);

    game.tap("GarmentPackPopup.btn_set_1_alt.btn_1");
    game.waitForPopup("ConfirmationPopup");
    const auto checks = server.calls("CanPurchaseIAP");
    ASSERT_THAT(checks, SizeIs(1));
    EXPECT_EQ(checks[0]["iap_name"], "fashion_pack_t5");
    EXPECT_EQ(checks[0]["item_type"], "garment_pack");
    EXPECT_EQ(checks[0]["item_id"], std::to_string(kPack));
    EXPECT_EQ(checks[0]["garments"], picked);
    const auto receipts = server.calls("BuyDiamonds");
    ASSERT_THAT(receipts, SizeIs(1));
    EXPECT_EQ(receipts[0]["garments"], picked);
    EXPECT_EQ(receipts[0]["item_type"], "garment_pack");

    game.tapText("OK");
    // The pack closes, and the store that it replaced comes back, without the pack, which is at its limit.
    game.waitForPopup("IAPPlusEarnPopup");
    EXPECT_EQ(lastPixelOf("exit_garment_pack", "state"), "purchase");
    EXPECT_EQ(lastPixelOf("exit_garment_pack", "amount"), "6");
    EXPECT_EQ(readField(kPack, &GarmentPackDataObject::purchaseNum, 0), 1);
    game.tap("IAPPlusEarnPopup.btn_2");
    game.settle();
    EXPECT_FALSE(game.showsText("THE EVENING EDIT"));
}

/// The pack's close, put off to the next frame, was asked for in the frame in which a purchase's thanks came over it:
/// the pack goes from beneath the thanks, and the thanks' button must not then act on it, as though it stood there.
TEST_F(GarmentPackJourney, ThanksOverAPackThatWentFromBeneathItCloseAloneAndTheStoreComesBack)
{
    openPack();
    const engine::Ref<PopupScene> closed = sceneStack().currentPopup;
    sceneStack().popPopup();
    StoreScreenHost::current().showPurchaseSuccess();
    game.step();
    ASSERT_FALSE(sceneStack().isOnStack(closed.get()));
    ASSERT_TRUE(sceneStack().isCurrentPopup("ConfirmationPopup"));

    // Its button, whose touch ends in the frame after the pack went, before the stage has let go of the pack.
    StoreScreenHost::current().closePurchaseSuccess();
    game.settle();
    EXPECT_TRUE(sceneStack().isCurrentPopup("IAPPlusEarnPopup")) << "the store, which the pack replaced, comes back";
    EXPECT_EQ(lastPixelOf("exit_garment_pack", "state"), "none") << "the pack that went was told of no purchase";
}

TEST_F(GarmentPackJourney, APackThatNamesNoProductIsNeverChecked)
{
    openPackWithFourPicked();
    writeModel<GarmentPackDataObject>(kPack)->packageName.clear();
    game.tap("GarmentPackPopup.btn_set_1_alt.btn_1");
    game.settle();
    EXPECT_EQ(game.popupName(), "GarmentPackPopup");
    EXPECT_THAT(server.calls("CanPurchaseIAP"), IsEmpty());
    EXPECT_THAT(game.serviceCalls("startIAP"), IsEmpty());
    const auto* buy = game.find<PlacableButton>("GarmentPackPopup.btn_set_1_alt.btn_1");
    ASSERT_NE(buy, nullptr);
    EXPECT_TRUE(buy->getIsTouchEnabled()) << "nothing is locked";
}

/// Every popup is closed at once, as a link does, while the pack's check is out. The reply comes as the pack slides out
/// and starts no purchase: the platform's purchase came up over where the link led, and its receipt went without the
/// garments picked, which the receipt takes from the pack on stage.
TEST_F(GarmentPackJourney, APackClosedWithEveryPopupWhileItsCheckIsOutStartsNoPurchase)
{
    openPackWithFourPicked();
    ASSERT_TRUE(test::closeEveryPopupAsThePurchaseCheckLands(game, server, "GarmentPackPopup.btn_set_1_alt.btn_1"));
    EXPECT_THAT(game.serviceCalls("startIAP"), IsEmpty());
    EXPECT_THAT(server.calls("BuyDiamonds"), IsEmpty());
    EXPECT_EQ(game.popupName(), "");
}

TEST_F(GarmentPackJourney, ClosingCountsTheChangesAndBuysNothing)
{
    openPack();
    const auto all = tiles();
    for (int index = 0; index < 3; ++index)
        pick(all[index]);
    pick(all[0]);
    pick(all[0]);
    game.tap("GarmentPackPopup.header.btn");
    game.settle();
    EXPECT_EQ(lastPixelOf("exit_garment_pack", "state"), "cancel");
    EXPECT_EQ(lastPixelOf("exit_garment_pack", "amount"), "5");
    EXPECT_THAT(server.calls("CanPurchaseIAP"), IsEmpty());
}

TEST_F(GarmentPackJourney, APlayerWhoOwnsTooManyOfItsPiecesCannotPickAny)
{
    game.launch();
    std::vector<std::int32_t> ids;
    int count = 0;
    if (const auto model = readModel<GarmentPackDataObject>(kPack)) {
        ids = model->garmentIds;
        count = model->garmentCount;
    }
    ASSERT_GT(static_cast<int>(ids.size()), count);
    // All but one fewer than the pack offers.
    std::string owned;
    for (size_t index = 0; index + count - 1 < ids.size(); ++index)
        owned += (owned.empty() ? "" : ",") + std::to_string(ids[index]);
    server.setAccount(R"({"garments": [)" + owned + "]}");
    callServer(&game, "GetUserGarments", {}, {}, CacheUse::Bypass);
    game.settle();

    openPackFromTheStore();
    EXPECT_EQ(lastPixelOf("view_garment_pack", "state"), "not_eligible");
    EXPECT_EQ(game.text("GarmentPackPopup.info"), localized("garent_pack_cant_select"));
    const auto* button = game.find<PlacableButton>("GarmentPackIconLayout.btn");
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->getIsTouchEnabled()) << "no tile can be picked";
}

TEST_F(GarmentPackJourney, ReadsOnATablet)
{
    openPack("{}", {.profile = test::kTablet});
    EXPECT_TRUE(game.isShown("GarmentPackPopup.info"));
}

} // namespace
} // namespace velloquin
