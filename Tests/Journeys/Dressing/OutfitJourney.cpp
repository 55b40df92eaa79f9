// The outfit in progress: trying on, stepping back, and finding it again.
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Platform/LocalData.h"
#include "Tests/Journeys/Dressing/EventRoomFixture.h"
#include "UI/Widgets/PlacableButton.h"

#include <fmt/format.h>

using namespace velloquin;

namespace {

// Each test launches the game from its own body, so server faults, toggles and saved records can
// be put in place before the room opens.
class OutfitJourney : public test::EventRoomFixture {
protected:
    OutfitJourney() { treatClosetsAsSmall(); }

    void open(const std::string& account = "{}")
    {
        launch(account);
        openEvent(kSignatureLook);
    }

    /// A top and trousers that it can be tucked into.
    Ids separates() const { return {owned("Tops"), owned("Pants")}; }

    // Makes three steps of history in this order: top, trousers, tuck. The tests that count undos
    // rely on that number and order, so a further tap here would shift their results.
    void wearSeparatesTucked()
    {
        tapGarment(owned("Tops"));
        tapGarment(owned("Pants"));
        press("options.tuck");
    }

    void expectSeparatesTucked()
    {
        EXPECT_EQ(wornClothes(), separates());
        EXPECT_TRUE(avatar().isTucked());
        EXPECT_TRUE(avatar().isVisible());
        EXPECT_TRUE(game.isShown("[=Untuck]"));
    }
};

class OutfitInEachRoom : public OutfitJourney, public ::testing::WithParamInterface<const char*> {};

// The empty prefix keeps the test names bare. Index 0 is named Modern and any other index Classic,
// so a third account needs a name of its own, because GoogleTest refuses two equal names in one
// suite.
INSTANTIATE_TEST_SUITE_P(
    , OutfitInEachRoom,
    ::testing::Values("{}", R"({"is_classic_style": true, "is_classic_ui": true, "is_classic_layout": true})"),
    [](const auto& info) { return info.index == 0 ? "Modern" : "Classic"; });

TEST_P(OutfitInEachRoom, UndoAndRedoStepThroughTheLookAndANewGarmentEndsRedo)
{
    open(GetParam());
    EXPECT_FALSE(game.isShown("[=Undo]"));
    EXPECT_FALSE(game.isShown("[=Tuck]"));
    wearSeparatesTucked();
    expectSeparatesTucked();

    // Both taps together may undo one step: the tuck goes while the trousers stay. Time is moved
    // on before the check, so a second undo that came late would show as well.
    game.doubleTap("[=Undo]");
    game.advance(1);
    EXPECT_EQ(wornClothes(), separates());
    EXPECT_FALSE(avatar().isTucked());
    game.screenshot(std::string("EventRoom-redo-") + room().layoutName);
    press("[=Undo]");
    EXPECT_EQ(wornClothes(), Ids{owned("Tops")});
    EXPECT_FALSE(game.isShown("[=Tuck]"));
    press("[=Redo]");
    // One redo brings back the trousers but leaves the tuck still ahead in the history. That
    // remaining step is what the shoes must discard below.
    EXPECT_EQ(wornClothes(), separates());

    tapGarment(owned("Shoes"));
    EXPECT_FALSE(game.isShown("[=Redo]"));
    press("[=Undo]");
    EXPECT_EQ(wornClothes(), separates());
}

TEST_P(OutfitInEachRoom, ATuckAfterAnUndoEndsRedo)
{
    open(GetParam());
    tapGarment(owned("Tops"));
    tapGarment(owned("Pants"));
    // The modern room's chip invites a tuck when it appears; the classic one shows whether the top is tucked.
    const auto* tuck =
        game.find<PlacableButton>(room().presentation.useNewFilterLayout ? "options.tuck" : "options.tuck.btn");
    ASSERT_TRUE(tuck);
    EXPECT_EQ(tuck->getIsInActiveState(), room().presentation.useNewFilterLayout);

    tapGarment(owned("Shoes"));
    press("[=Undo]");
    EXPECT_EQ(wornClothes(), separates());
    // Shows that there is a step to lose; without it the checks after the tuck would pass with
    // nothing proved.
    EXPECT_TRUE(game.isShown("[=Redo]"));
    press("options.tuck");
    game.advance(1);
    EXPECT_TRUE(avatar().isTucked());
    EXPECT_FALSE(game.isShown("[=Redo]"));
    EXPECT_FALSE(avatar().canRedo());
}

TEST_P(OutfitInEachRoom, TheBackgroundKeepsTheLookAndItsHistory)
{
    open(GetParam());
    wearSeparatesTucked();
    // The reference keeps the first scene alive, so the new scene cannot be made at the same
    // address and the comparison of pointers below means something.
    const engine::Ref<BaseDressScene> first = &room();

    game.background();
    game.foreground();
    game.settle();
    EXPECT_NE(first.get(), &room());
    expectSeparatesTucked();

    // Under a popup the avatar is made anew in the same scene.
    const BaseDressScene* second = &room();
    tapGarment(forSale("Shoes"));
    tapGarment(forSale("Bags"));
    game.waitForPopup("ConfirmationPopup");
    const Ids look = wornClothes();
    game.background();
    game.foreground();
    game.settle();
    press("[=OK]");
    EXPECT_EQ(second, &room());
    EXPECT_EQ(wornClothes(), look);
    EXPECT_TRUE(avatar().isVisible());
    submitForCard(submitPath());

    // Five steps lie behind this look: top, trousers, tuck, shoes, bag. Four undos must leave the
    // top alone, which works only if the history came through both trips to the background.
    for (int steps = 0; steps < 4; ++steps)
        press("[=Undo]");
    EXPECT_EQ(wornClothes(), Ids{owned("Tops")});
}

TEST_F(OutfitJourney, TheWearingOverlayTakesEverythingOffAndClosesInThreeWays)
{
    open();
    wearSeparatesTucked();
    press("btn_wearing");
    game.screenshot("WearingOverlay");
    press("[=Remove all]");
    EXPECT_TRUE(wornClothes().empty());
    press("WearingOverlay.content.img");
    EXPECT_EQ(wornClothes().size(), 1);

    game.back();
    game.settle();
    EXPECT_FALSE(game.find("WearingOverlay"));
    // The back key was the first way. The second round uses btn_wearing to close as well as to
    // open, so the check in between makes sure that the press after it is the closing one.
    for (const char* way : {"WearingOverlay.header.btn", "btn_wearing"}) {
        press("btn_wearing");
        EXPECT_TRUE(game.isShown("WearingOverlay.container"));
        press(way);
        EXPECT_FALSE(game.find("WearingOverlay")) << way;
    }
    EXPECT_EQ(sceneStack().getOverlayCount(), 0);
    EXPECT_EQ(wornClothes().size(), 1);
}

TEST_F(OutfitJourney, TheOutfitIsBackAfterARestartAndAfterLeaving)
{
    game.inEarlierRun([&] {
        open();
        wearSeparatesTucked();
    });
    open();
    expectSeparatesTucked();

    // The back key leads out of the room to the events hub.
    game.back();
    game.waitForScene(SwitchSceneManager::getNameFromSceneType(SceneType::Events));
    openEvent(kSignatureLook);
    expectSeparatesTucked();
}

TEST_F(OutfitJourney, ADamagedRecordAndAFailedDownloadLeaveTheRestOfTheLookOn)
{
    launch();
    const std::int32_t dress = owned("Dresses");
    const std::int32_t bag = forSale("Bags");
    // The bag's files answer 404 for the whole test, so its entry in the record names a real
    // garment that cannot be fetched.
    server.fault(fmt::format("/{}_", bag), test::TestServer::Fault::HttpError, test::TestServer::kAlways, 404);
    LocalEventData record;
    record.skin = "../nonsense";
    // Of these entries only the dress can be worn: the others are no number, 149998, the bag
    // without a download, and empty text.
    record.garments = fmt::format("x,{},149998,{},,", dress, bag);
    // Cuts off the first digit: a dress 1234 would give "234", which occurs in the list as text
    // but is not the dress's id. The loan must therefore be dropped, in the room and in the stored
    // record.
    record.borrowedGarmentId = std::to_string(dress).substr(1);
    record.borrowedUserId = record.borrowedType = "2";
    saveLocalEventData(kSignatureLook, record);

    openEvent(kSignatureLook);
    game.waitUntil([&] { return !wornClothes().empty(); });
    EXPECT_EQ(wornClothes(), Ids{dress});
    EXPECT_EQ(room().outfit.loan.garmentId, kNoGarment);
    EXPECT_EQ(loadLocalEventData(kSignatureLook, "borrowed_user_id"), "");

    tapGarment(owned("Shoes"));
    EXPECT_EQ(wornClothes(), (Ids{dress, owned("Shoes")}));
}

TEST_F(OutfitJourney, OnlyOneUnownedGarmentStaysOnAndTheAlertRowSellsIt)
{
    open();
    const auto bag = server.product(R"({"owned": false, "prize": "none", "type": "Bags", "currency": "cash"})");
    tapGarment(forSale("Dresses"));
    tapGarment(forSale("Shoes"));
    game.waitForPopup("ConfirmationPopup");
    press("[=OK]");
    EXPECT_EQ(wornClothes(), Ids{forSale("Shoes")});
    tapGarment(bag.id);
    // The notice came with the first exchange of unowned garments; the next exchange happens
    // without it.
    EXPECT_EQ(game.popupName(), "");
    EXPECT_EQ(wornClothes(), Ids{bag.id});
    EXPECT_FALSE(game.isShown("btn_buy"));

    game.drag("content", {0, 400});
    game.drag("content", {0, 400});
    game.settle();
    EXPECT_TRUE(game.showsText(bag.name));
    game.screenshot("EventRoom-alert");
    // The first purchase is cancelled at the confirmation, so the single BuyGarment call counted
    // below belongs to the second.
    press("btn_buy");
    press("confirm.btn_cancel");
    press("btn_buy");
    press("btn_confirm");
    ASSERT_EQ(server.calls("BuyGarment").size(), 1);
    EXPECT_EQ(server.calls("BuyGarment")[0]["garment_id"], std::to_string(bag.id));
    EXPECT_EQ(room().outfit.unownedGarmentId, kNoGarment);
    EXPECT_EQ(wornClothes(), Ids{bag.id});
}

TEST_F(OutfitJourney, AnEnteredEventBringsBackItsLookItsPersonAndItsLoan)
{
    server.setToggle("event_resubmission", true);
    launch();
    const std::int32_t borrowed = forSale("Shoes");
    // The doubled braces are fmt's way to write one brace. The borrowed id is passed twice, as the
    // third garment and as the loan.
    server.control("enter_event", fmt::format(R"({{"event_id": 1, "garments": [{}, {}, {}], "is_tucked": true,
                                                   "person_id": 4, "borrowed_garment_id": {}, "borrowed_user_id": 2}})",
                                              owned("Tops"), owned("Pants"), borrowed, borrowed));
    openEvent(kGardenParty);

    EXPECT_EQ(wornClothes(), (Ids{owned("Tops"), owned("Pants"), borrowed}));
    EXPECT_TRUE(avatar().isTucked());
    EXPECT_EQ(avatar().getCurrentPersonId(), 4);
    EXPECT_EQ(room().outfit.loan.garmentId, borrowed);
    EXPECT_EQ(room().outfit.resubmission.loan.userType, Loan::kFacebookFriend);
    // The borrowed shoes are for sale and not owned, yet the loan keeps them from counting as the
    // unowned garment.
    EXPECT_EQ(room().outfit.unownedGarmentId, kNoGarment);
    EXPECT_GT(room().calculateBonusNum(1000, 100), 0);
    // Once the look is on, nothing of it waits to be put on again over what the player changes next.
    EXPECT_TRUE(room().outfit.garmentIdsToAdd.empty());
}

} // namespace
