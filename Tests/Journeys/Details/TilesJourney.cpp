/*
 * Puts single tiles and rows from the shop, profile and borrowing screens on a bare scrolling
 * scene and taps them, checking both what they show and what they send. A test launches the game
 * on the Shelf scene, builds its tiles with createLayout, hands them to the list through shelve
 * and taps a widget inside a chosen tile through tapOn. The launch has to come first, because the
 * tiles go into the current scene's scroll view. State that a real host screen would keep, such as
 * a count of picked items, lives in the test's own variables and is reached through callbacks.
 */
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Profiles/ProfileLevelOneModule.h"
#include "Layouts/Profiles/ProfileModuleLayout.h"
#include "Layouts/Shop/AccessoryIconLayout.h"
#include "Layouts/Shop/Details/ModalBorrowItemLayout.h"
#include "Layouts/Shop/Details/ModalBorrowProfileLayout.h"
#include "Layouts/Shop/Details/ModalBorrowRewardLayout.h"
#include "Layouts/Shop/GarmentPackIconLayout.h"
#include "Layouts/Shop/HairIconLayout.h"
#include "Layouts/Shop/MakeupIconLayout.h"
#include "Layouts/Shop/StoreData.h"
#include "Network/ServerCall.h"
#include "Platform/LocalData.h"
#include "Tests/Journeys/Details/DetailsJourney.h"
#include "Tests/Support/FrameworkRig.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <fmt/format.h>

namespace velloquin {
namespace {

using testing::HasSubstr;
using testing::SizeIs;

/// A bare list, in place of the screens that hold these tiles. To the favourite buttons it is a dressing room.
class Shelf : public PushedSceneBase {
public:
    // There is no layout to read; the scene's content is built in onEnter.
    void parseLayout() override {}
    bool isDressingScene() const override { return true; }

    void onEnter() override
    {
        auto* list = PlacableScrollView::create("content", {Placer::winWidth, Placer::winHeight * 0.8f});
        list->setPositionY(Placer::winHeight * 0.1f);
        // Registered before the base class enters, so the list is in place by then; shelve later
        // finds it through getScrollView.
        setScrollView(list);
        PushedSceneBase::onEnter();
    }
};

class TilesJourney : public test::DetailsJourney {
protected:
    void launchOnShelf(const std::string& account = "{}")
    {
        test::FrameworkRig::standIn<Shelf>({"Shelf"});
        game.launch({.account = account});
        sceneStack().pushScene("Shelf", "shelf");
        game.waitUntil([] { return sceneStack().currentSceneAs<Shelf>(); });
    }

    // Hands the tile to the list and returns the same pointer with its own type, so a test can
    // create, shelve and keep a tile in one expression.
    template <class Tile>
    Tile* shelve(Tile* tile)
    {
        sceneStack().currentScene->getScrollView()->addData(tile);
        return tile;
    }

    // Looks the widget up inside the given tile, since several tiles on the shelf have widgets of
    // the same name. Settling first lets a tile just added take its place, and settling afterwards
    // lets the tap's effects finish.
    void tapOn(PlacableLayout* tile, const char* widget)
    {
        game.settle();
        game.tap(*tile->find(widget));
        game.settle();
    }

    void dismissLimitDialog()
    {
        game.waitForPopup("ConfirmationPopup");
        EXPECT_TRUE(game.showsText("Favourites full"));
        game.tapText("Continue");
        game.waitForNoPopup();
    }

    // Asks for products at closet level 1, so that a new account has them unlocked and their
    // favourite buttons can be used.
    std::vector<test::TestServer::Product> unlocked(const std::string& superType) const
    {
        return server.products(fmt::format(R"({{"super_type": "{}", "closet_level": 1}})", superType));
    }
};

TEST_F(TilesJourney, HairIsAFavouriteUpToTheLimitAndTwinTilesAgree)
{
    server.setGameData(R"({"max_favorite_hair": 2})");
    launchOnShelf();
    const auto hair = unlocked("hair");
    // Sets the mark for new items under the hair's name. Of the two tiles checked below, the group
    // tile shows the alert and the single one does not.
    saveLocalData(hair.at(0).name, "new_hair_makeup", "LocalData", true);
    auto* single = shelve(createLayout<HairIconLayout>(hair.at(0).id));
    auto* twin = shelve(createLayout<HairIconLayout>(hair.at(0).id));
    auto* group = shelve(createLayout<HairIconLayout>(hair.at(0).id, true, hair.at(0).name));
    auto* other = shelve(createLayout<HairIconLayout>(hair.at(1).id));

    tapOn(single, "btn_favorite");
    game.screenshot("StageHairTiles");
    // Both tiles show the same hair id, so the one not tapped must follow. The group tile has the
    // same id too, but counts as a favourite of its own.
    EXPECT_TRUE(twin->getIsFavorite());
    EXPECT_FALSE(group->getIsFavorite());
    EXPECT_TRUE(group->find("alert")->isVisible());
    EXPECT_FALSE(single->find("alert")->isVisible());
    tapOn(group, "btn_favorite");
    // The single and the group already make two, the limit set above, so this third one brings the
    // dialog and sends nothing.
    tapOn(other, "btn_favorite");
    dismissLimitDialog();
    tapOn(twin, "btn_favorite");
    EXPECT_FALSE(single->getIsFavorite());

    std::vector<std::string> sent;
    for (const auto& call : server.calls("FavoriteItem"))
        sent.push_back(call["type"] + " " + call["type_id"]);
    // The refused tap is absent from the list. Type 0 is the single tile's favourite and type 1
    // the group's, and removing through the twin undoes the one made through the first tile.
    EXPECT_THAT(sent, testing::ElementsAre("favorite 0", "favorite 1", "unfavorite 0"));

    // Reads the closet from the server again, so the check covers what was stored there and not
    // just what the tiles show. The group's entry, type 1, is what remains.
    hud().getLatestUserGarments();
    game.settle();
    EXPECT_THAT(readField(HudTopLayout::getCachedUserID(), &UserGarmentsDataObject::favoriteHair),
                testing::ElementsAre(std::pair(hair[0].id, 1)));
}

TEST_F(TilesJourney, ModernMakeupIsLimitedForEachFaceAndClassicMakeupCountsByName)
{
    server.setGameData(R"({"max_favorite_modern_makeup": 1})");
    launchOnShelf();
    const auto makeup = unlocked("makeup");
    // Sets the face before shelving, because the limit is counted for each face.
    const auto modern = [&](int index, int face) {
        auto* tile = createLayout<MakeupIconLayout>(makeup.at(index).id);
        tile->setIsModern(true);
        tile->setModernFace(face);
        return shelve(tile);
    };
    tapOn(modern(0, 5), "btn_favorite");
    // Face 5 already has its single favourite, so this is refused; the same makeup on face 6 goes
    // through on the next try. Two calls for three taps.
    tapOn(modern(1, 5), "btn_favorite");
    dismissLimitDialog();
    tapOn(modern(1, 6), "btn_favorite");
    ASSERT_THAT(server.calls("FavoriteItem"), SizeIs(2));
    EXPECT_EQ(server.calls("FavoriteItem")[1]["face_id"], "6");
    EXPECT_EQ(server.calls("FavoriteItem")[1]["type_id"], "3");

    // Products that share a name but differ in id: classic makeup on different skins. A favourite
    // made on one must show on the other, and it is sent without a face.
    const auto skins = server.products(fmt::format(R"({{"super_type": "makeup", "name": "{}"}})", makeup[0].name));
    auto* onOtherSkin = shelve(createLayout<MakeupIconLayout>(skins.at(1).id));
    tapOn(shelve(createLayout<MakeupIconLayout>(skins.at(0).id)), "btn_favorite");
    EXPECT_TRUE(onOtherSkin->getIsFavorite());
    EXPECT_FALSE(server.calls("FavoriteItem").at(2).has("face_id"));
}

TEST_F(TilesJourney, LockedMakeupAndALockedAccessoryTileExplainThemselves)
{
    launchOnShelf();
    // A copy of the closet supplies ids that are certain to be locked or unlocked for this
    // account, instead of ids fixed in the test.
    const auto closet = copyModel<UserGarmentsDataObject>(HudTopLayout::getCachedUserID());
    auto* makeup = shelve(createLayout<MakeupIconLayout>(closet->lockedMakeup.at(0).id));
    int hostTaps = 0;
    // Goes from the hair's id to its name, because storeData keys its accessories by name, and
    // takes the first accessory found there.
    const auto withAccessory = [&](std::int32_t hairId) {
        const auto hair = server.product(fmt::format(R"({{"id": {}}})", hairId));
        auto* tile = createLayout<AccessoryIconLayout>(hairId, *storeData().hairToAccessories.at(hair.name).begin());
        tile->onTap("btn", [&hostTaps] { ++hostTaps; });
        return shelve(tile);
    };
    auto* open = withAccessory(closet->unlockedHair.at(0));
    auto* locked = withAccessory(closet->lockedHair.at(0).id);
    game.settle();
    game.screenshot("StageLockedTiles");
    EXPECT_FALSE(makeup->find("btn_favorite")->isVisible());

    tapOn(makeup, "btn");
    EXPECT_TRUE(game.showsText("closet value of"));
    game.tapText("OK");
    game.waitForNoPopup();
    tapOn(open, "btn");
    tapOn(locked, "btn");
    EXPECT_TRUE(game.showsText("Hair Locked"));
    // Both accessory tiles were given the same host handler, but a locked one explains itself
    // instead of passing the tap on, so the count stays at one.
    EXPECT_EQ(hostTaps, 1);
}

TEST_F(TilesJourney, APackIsPickedUpToItsAllowanceWithoutWhatIsOwned)
{
    launchOnShelf();
    int picked = 0;
    // The three callbacks let the tile read the host's count and allowance and write the new count
    // back. They share picked by reference, so every tile sees what the others did.
    const auto packTile = [&](std::int32_t id) {
        auto* tile = createLayout<GarmentPackIconLayout>(id);
        tile->setGetParentsGarmentCount([&picked] { return picked; });
        tile->setGetParentsTotalGarmentCount([] { return 2; });
        tile->setSetParentsGarmentCount([&picked](int count) { picked = count; });
        return shelve(tile);
    };
    // Index 0 is the owned piece; indexes 1 to 3 are dresses not owned.
    std::vector<GarmentPackIconLayout*> tiles{packTile(server.product(R"({"type": "Tops", "owned": true})").id)};
    for (const auto& dress : server.products(R"({"type": "Dresses", "owned": false})", 3))
        tiles.push_back(packTile(dress.id));

    for (GarmentPackIconLayout* tile : tiles)
        tapOn(tile, "btn");
    game.screenshot("StagePackTiles");
    // Four taps give two picks: the owned tile refuses, the next two are taken, and the last meets
    // the allowance of two.
    EXPECT_EQ(picked, 2);
    EXPECT_TRUE(tiles[0]->find("owned")->isVisible());
    EXPECT_FALSE(tiles[0]->getGarmentPackSelectedState() || tiles[3]->getGarmentPackSelectedState());
    // Tapping a picked tile releases it, from 2 to 1, which makes room for the tile refused
    // before.
    tapOn(tiles[1], "btn");
    EXPECT_EQ(picked, 1);
    EXPECT_FALSE(tiles[1]->find("selected")->isVisible());
    tapOn(tiles[3], "btn");
    EXPECT_TRUE(tiles[3]->find("selected")->isVisible());
}

TEST_F(TilesJourney, TheBorrowRowsAndAMembersCardShowWhatTheyAreGiven)
{
    launchOnShelf(R"({"clan_id": 1})");
    // Fetches the clan before the member's card is built, in an account that belongs to it.
    callServer(&game, "Clan", {{"operation", "getinfo"}, {"clan_id", 1}});
    game.settle();

    constexpr std::int32_t kMember = 5;
    auto* card = createLayout<ProfileLevelOneModule>("clan_profile_item", 0, 0, false, kMember, 1,
                                                     ProfileLevelOneModule::ClanStatus::Leader, true);
    int kicked = 0;
    // The handler learns whom to remove from the button's tag, which must therefore hold the
    // member's id.
    card->kickHandler = [&kicked](engine::Node* button) { kicked = button->getTag(); };
    shelve(card);
    auto* borrower = createLayout<ModalBorrowProfileLayout>();
    // The ids are assigned before the rows are shelved, so that each row knows its subject when it
    // joins the scene.
    borrower->userId = kMember;
    borrower->setText("A friend wore this piece of yours.");
    shelve(borrower);
    shelve(createLayout<ModalBorrowRewardLayout>())->setText(15);
    const auto dress = dressForSale();
    auto* garment = createLayout<ModalBorrowItemLayout>();
    garment->garmentId = dress.id;
    shelve(garment)->setText("Borrowed");

    tapOn(card, "btn_2");
    game.screenshot("StageBorrowRows");
    EXPECT_EQ(kicked, kMember);
    EXPECT_THAT(card->getText("txt_name"), HasSubstr("•"));
    EXPECT_EQ(game.text("modal_borrow_item.txt_item"), dress.name);
    EXPECT_THAT(game.text("ModalBorrowRewardLayout"), HasSubstr(HudTopLayout::getFontSymbol("ticket") + " 15"));
    EXPECT_TRUE(game.isShown("ModalBorrowProfileLayout.ProfilePicLayout"));
}

TEST_F(TilesJourney, ALookCardWithNothingPreparedOpensTheLookByItsIdAlone)
{
    launchOnShelf();
    openGarment(dressForSale().id);
    // The look's id is borrowed from the card on a garment's page, so that it belongs to a look
    // that exists on the server.
    const std::int64_t outfitId = game.find<ProfileModuleLayout>("ProfileModuleLayout")->getObjectDataId();
    game.tap("btn_close");
    game.waitForNoPopup();

    // Made from the id alone, with an empty string and no prepared data, unlike the card that the
    // garment's page fills in.
    auto* card = shelve(createLayout<ProfileModuleLayout>(outfitId, "", false));
    game.waitUntil([card] { return card->getAdjustedPosition(); }, "the look's picture");
    tapOn(card, "btn");
    game.waitForPopup(test::kLookPage);
    const auto* data = sceneStack().currentPopup->sceneDataAs<ModalProfileSceneData>();
    EXPECT_EQ(data->outfitId, outfitId);
    // The owner is unknown to the card and is passed on as 0, yet the page must still find the
    // look and show a title.
    EXPECT_EQ(data->userId, 0);
    EXPECT_FALSE(game.text("header.txt_title").empty());
}

} // namespace
} // namespace velloquin
