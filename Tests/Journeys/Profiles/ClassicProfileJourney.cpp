/*
 * Drives the classic profile page inside a running game and checks it against a test server. Most
 * tests launch an account, switch to the Profile scene, wait for ProfileLevelOne and let the game
 * settle before they tap, scroll or leave for the background. What they check comes from three
 * places: the cells of the current scene's scroll view, the state of the ProfileLayout itself, and
 * the server's journal of calls. The journal gathers calls from the launch on, so a test that
 * counts the requests of a later step clears it first. Game data, canned replies and held replies
 * have to be set before the step that asks for them.
 */
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Events/EventAlertLayout.h"
#include "Layouts/Framework/PopupScene.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/SignUpPopupSceneData.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Layouts/Profiles/ProfileHeaderAlt.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Layouts/Profiles/ProfilePicMeter.h"
#include "Layouts/Profiles/ProfileStat.h"
#include "Layouts/PushedScenes/Profiles/ProfileLevelOne.h"
#include "Tests/Journeys/Feed/FeedWorld.h"
#include "Tests/Journeys/Profiles/ProfileFixture.h"
#include "Tests/Support/ClassicMenu.h"
#include "Tests/Support/FrameworkRig.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableSprite.h"
#include "UI/Widgets/SpinningWheelLayout.h"

using namespace velloquin;

namespace {

// Takes the place of a real popup in a test that needs only its scene data: with parseLayout doing
// nothing, the popup opens without building a layout.
class BlankPopup : public PopupScene {
public:
    void parseLayout() override {}
};

class ClassicProfileJourney : public test::ProfileFixture {
protected:
    // The reference belongs to the scene in front and is good only while that scene lives. The
    // scene is looked up after waitForScene, because the result of currentSceneAs is dereferenced
    // at once.
    ProfileLayout& open(const std::string& account = kClassicPlayer)
    {
        game.launch({.account = account});
        SwitchSceneManager::switchScene(SceneType::Profile);
        game.waitForScene("ProfileLevelOne");
        game.settle();
        return *sceneStack().currentSceneAs<ProfileLevelOne>()->getProfileLayout();
    }

    /// The profile of a player who likes the product and its brand.
    ProfileLayout& openWithLikes(const test::TestServer::Product& liked, const std::string& account = kClassicPlayer)
    {
        // The likes are sent between the launch and the switch to the profile, and settle lets
        // their replies arrive, so the page opens on likes that the server already has.
        game.launch({.account = account});
        // Only the address matters, as the caller that callServer is given; being static, it stays
        // valid after this function returns.
        static const char owner = 0;
        callServer(&owner, "Like", {{"item_type", "brand"}, {"item_id", liked.brandId}});
        callServer(&owner, "Like", {{"item_type", "garment"}, {"item_id", liked.id}});
        game.settle();
        SwitchSceneManager::switchScene(SceneType::Profile);
        game.waitForScene("ProfileLevelOne");
        game.settle();
        return *sceneStack().currentSceneAs<ProfileLevelOne>()->getProfileLayout();
    }

    // Looked up anew on each call, so after a change of scene it gives the list of the new scene,
    // not of the old one.
    static PlacableScrollView& list() { return *sceneStack().currentScene->getScrollView(); }

    // Looks only at the direct children of each cell and needs the exact caption; the first match
    // in cell order wins. Null means that no such figure is built, so callers that dereference the
    // result at once must have let the page settle.
    static ProfileStat* figure(const std::string& caption)
    {
        for (const ScrollCell* cell : list().getCells()) {
            for (engine::Node* child : cell->getChildren()) {
                auto* stat = dynamic_cast<ProfileStat*>(child);
                if (stat && stat->getText("txt_subtitle") == caption)
                    return stat;
            }
        }
        return nullptr;
    }

    /// The texts of the figures on the about page, in order.
    static std::vector<std::string> figures()
    {
        // Follows the order of the cells, then of the children in a cell. An empty result is how a
        // test sees that the about page has not been built yet.
        std::vector<std::string> texts;
        for (const ScrollCell* cell : list().getCells()) {
            for (engine::Node* child : cell->getChildren()) {
                if (auto* stat = dynamic_cast<ProfileStat*>(child))
                    texts.push_back(stat->getText("txt_subtitle"));
            }
        }
        return texts;
    }
};

TEST_F(ClassicProfileJourney, TheAboutPageFollowsTheFirstLooksReplyWithTheHeaderAndTheFigures)
{
    ProfileLayout& page = open();
    // The journal is not cleared here, so the single call is the total from the launch to the
    // settled page.
    const auto asked = server.calls("GetUserOutfits");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["target_user_id"], std::to_string(HudTopLayout::getCachedUserID()));
    EXPECT_EQ(page.getCurrentPage(), ProfileLayout::kAboutPage);
    ASSERT_NE(page.getHeader(), nullptr);
    EXPECT_EQ(page.getHeader()->getText("txt_title"), server.account()["user_name"].GetString());
    // Toggle 12 is on in the sample world, so the season's closet shows between the closet value and the friends.
    const std::vector<std::string> captions = figures();
    // Stops the test before the indexes below are read. The caption at index 4, the season's
    // closet, is counted here but its text is not compared.
    ASSERT_EQ(captions.size(), 6u);
    EXPECT_EQ(captions[0], "style stars");
    EXPECT_EQ(captions[1], "career stars");
    EXPECT_EQ(captions[2], "likes");
    EXPECT_EQ(captions[3], "closet value");
    EXPECT_EQ(captions[5], "friends");
    game.screenshot("ProfileLevelOne");
}

TEST_F(ClassicProfileJourney, AReturnFromTheBackgroundThatDropsTheFirstLooksRequestAsksAgain)
{
    game.launch({.account = kClassicPlayer});
    // Held before the switch of scene, since the page asks as it opens; open() would let the reply
    // through while it settles, and there would be nothing left to drop.
    game.holdReply("GetUserOutfits");
    SwitchSceneManager::switchScene(SceneType::Profile);
    game.waitForScene("ProfileLevelOne");
    game.settle();
    // Shows that the page really waits for the held reply; figures built already would make the
    // check at the end pass for nothing.
    ASSERT_TRUE(figures().empty());
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    // Two calls are the one held back and the one sent after the return. Six figures, not twelve,
    // show that the page was built once, although two replies were asked for.
    EXPECT_EQ(server.calls("GetUserOutfits").size(), 2u);
    EXPECT_EQ(figures().size(), 6u) << "the about page follows the reply asked again";
}

/// A return from the background drops the request of a later page: the page asks again, where it would stay empty
/// under its wheel until the player switched pages.
TEST_F(ClassicProfileJourney, ALaterPageWhoseRequestTheBackgroundDroppedAsksAgain)
{
    ProfileLayout& page = openWithLikes(server.product("{}"), withCloset(30, true));
    const struct {
        const char* tab;
        const char* action;
        int kind;
    } pages[] = {{"content.[#0].btn_2", "GetUserGarments", ProfileLayout::kGarmentTile},
                 {"content.[#0].btn_4", "GetUserLikes", ProfileLayout::kLikedBrandsHeader}};
    // The closet comes first and the likes second, and the check after the loop counts on the
    // likes page being the last one shown.
    for (const auto& shown : pages) {
        server.clearJournal();
        game.holdReply(shown.action);
        game.skipTime(1); // the tabs rest for half a second after a change
        game.tap(shown.tab);
        game.settle();
        // With its reply held the page must have no rows, else the check after the return would
        // prove nothing.
        ASSERT_EQ(placed(page, shown.kind), 0) << shown.action;
        game.background();
        game.foreground();
        game.releaseReplies();
        game.settle();
        // The player's own closet is asked for by the return itself too, for the game's closet, not for the page.
        EXPECT_GT(placed(page, shown.kind), 0) << shown.action << " asked again";
        // A flag still set here would mean that the page goes on waiting for the request that the
        // background dropped.
        EXPECT_FALSE(page.getRequestPending()) << shown.action;
    }
    // Garment tiles are now those of the likes page. Two would mean that the dropped and the
    // repeated reply were both built, and tiles left over from the closet of thirty would raise
    // the count as well.
    EXPECT_EQ(placed(page, ProfileLayout::kGarmentTile), 1) << "the liked garment, once";
}

TEST_F(ClassicProfileJourney, NegativeStyleStarsPutABlueAlertAboveTheHeader)
{
    ProfileLayout& page = open(R"({"is_classic_ui": true, "style_stars": -3.5})");
    // The alert sits in cell 1 and pushes the header to cell 2. The text gives the amount without
    // its sign, so -3.5 reads as 3.5 below zero.
    const auto* alert = dynamic_cast<EventAlertLayout*>(list().getCellAtIndex(1)->getCellData());
    ASSERT_NE(alert, nullptr);
    EXPECT_NE(alert->getText("txt_title").find("3.5 below zero"), std::string::npos) << alert->getText("txt_title");
    EXPECT_EQ(alert->getObjectDataId(), 2);
    EXPECT_EQ(dynamic_cast<ProfileHeaderAlt*>(list().getCellAtIndex(2)->getCellData()), page.getHeader());
}

TEST_F(ClassicProfileJourney, AClosetOfSixtyShowsTwentyFourThenTwentyFourThenTwelveOnOneRequest)
{
    ProfileLayout& page = open(withCloset(60, true));
    server.clearJournal();
    game.tap("content.[#0].btn_2");
    game.settle();
    EXPECT_EQ(server.calls("GetUserGarments").size(), 1u);
    EXPECT_EQ(placed(page, ProfileLayout::kGarmentTile), 24);
    // Each call adds at most 24 tiles: 24 + 24 makes 48, and the 12 that remain make 60. The
    // second 60 is a call with nothing left to show, which must add no tile and repeat none.
    for (const int expected : {48, 60, 60}) {
        page.loadMoreData();
        game.settle();
        EXPECT_EQ(placed(page, ProfileLayout::kGarmentTile), expected);
    }
    // Still the one request of the first tap: the later tiles come out of the closet that it
    // brought, not from the server.
    EXPECT_EQ(server.calls("GetUserGarments").size(), 1u);
    game.screenshot("ProfileLevelOneCloset");
}

/// The first visit shows the empty closet that the reply brings; a later one has it at hand, and shows it the same.
TEST_F(ClassicProfileJourney, AnEmptyClosetEndsItsWheelOnEveryVisit)
{
    ProfileLayout& page = open(R"({"is_classic_ui": true, "garments": []})");
    server.clearJournal();
    // The wheel counts as shown only if it exists, is visible and hangs in the tree, so a page may
    // end it by hiding it or by taking it out.
    const auto wheelShown = [] {
        const SpinningWheelLayout* wheel = list().getSpinningWheel();
        return wheel && wheel->isVisible() && wheel->getParent();
    };
    for (const int visit : {1, 2}) {
        game.tap("content.[#0].btn_2");
        game.settle();
        ASSERT_EQ(page.getCurrentPage(), ProfileLayout::kClosetPage) << "visit " << visit;
        EXPECT_FALSE(wheelShown()) << "visit " << visit;
        EXPECT_EQ(placed(page, ProfileLayout::kGarmentTile), 0);
        game.advance(1); // the tabs take taps again half a second after a change
        game.tap("content.[#0].btn_1");
        game.settle();
        // Lets the tabs rest once more, so that the first tap of the next round is taken.
        game.advance(1);
    }
    // One request for two visits: an empty closet that has arrived counts as an answer, and must
    // not be taken for one that was never asked for.
    EXPECT_EQ(server.calls("GetUserGarments").size(), 1u);
}

TEST_F(ClassicProfileJourney, AClosetThatStaysUncachedIsAskedForOnceAPage)
{
    ProfileLayout& page = open();
    server.clearJournal();
    // The reply names a garment by its id alone, and no tile comes of it. A page that asked again
    // whenever its garments were not at hand would go round for ever; the checks below want one
    // request, no tile and nothing pending.
    server.reply("GetUserGarments", R"({"UserGarmentsData": [987654]})");
    game.tap("content.[#0].btn_2");
    game.settle();
    EXPECT_EQ(server.calls("GetUserGarments").size(), 1u);
    EXPECT_EQ(placed(page, ProfileLayout::kGarmentTile), 0);
    EXPECT_FALSE(page.getRequestPending());
}

TEST_F(ClassicProfileJourney, TheLikesPageGroupsWhatWasLikedAndMarksTheGroupShown)
{
    const auto dress = server.product("{}");
    ProfileLayout& page = openWithLikes(dress);

    game.tap("content.[#0].btn_4");
    game.settle();
    const auto asked = server.calls("GetUserLikes");
    // Must hold before back() is called. The last call is the one looked at because the journal
    // was not cleared and may hold earlier ones.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back()["all"], "true");
    EXPECT_EQ(asked.back()["use_pagination"], "false");
    EXPECT_EQ(placed(page, ProfileLayout::kLikedGarmentsHeader), 1);
    // No look was liked, so that group gets no header at all, where an empty group could have
    // shown a bare one.
    EXPECT_EQ(placed(page, ProfileLayout::kLikedLooksHeader), 0);
    EXPECT_EQ(placed(page, ProfileLayout::kLikedBrandsHeader), 1);
    EXPECT_EQ(page.getCurrentLikesGroup(), ProfileLayout::kLikedGarmentsHeader);
    EXPECT_TRUE(hud().likes.brands.contains(dress.brandId));
    game.screenshot("ProfileLevelOneLikes");

    // Calls the handler of the third group directly, with the page as sender; no tap or drag is
    // involved.
    page.tabSubThree(&page);
    game.settle();
    EXPECT_EQ(page.getCurrentLikesGroup(), ProfileLayout::kLikedBrandsHeader);
}

TEST_F(ClassicProfileJourney, OnAShortLikesPageTheChosenGroupStaysMarkedWhileTheListMoves)
{
    const auto dress = server.product("{}");
    ProfileLayout& page = openWithLikes(dress);
    game.tap("content.[#0].btn_4");
    game.settle();
    // The premise of the test: the page must be a short one, or the drags below would try a
    // different case.
    ASSERT_FALSE(list().isRowFull());

    game.tap("btn_sub_3");
    game.settle();
    ASSERT_EQ(page.getCurrentLikesGroup(), ProfileLayout::kLikedBrandsHeader);
    // Every row is built already: the rows that a drag reloads are no sign of the group in view.
    game.drag("ProfileLevelOne.content", {0, 300});
    // Drags the other way as well, so the mark has to hold while the list moves in either
    // direction.
    game.drag("ProfileLevelOne.content", {0, -300});
    game.settle();
    EXPECT_EQ(page.getCurrentLikesGroup(), ProfileLayout::kLikedBrandsHeader);
}

TEST_F(ClassicProfileJourney, ASmallPhotoIsRefusedAndALargeOneBecomesThePicture)
{
    ProfileLayout& page = open();
    // A player without a picture taps its empty frame, over which the picture's button lies unseen.
    const auto tapPicture = [&] { game.tap(*page.getHeader()->getPicture()->find("bg_1")); };
    // No photo has been chosen yet, so this tap gets the one that the phone offers by default,
    // which is small enough to be refused. The refusal shows as a popup, with no upload sent.
    tapPicture();
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(server.calls("UploadImage").empty());
    sceneStack().popAllPopup();
    // The popup has to be gone before the picture is tapped again.
    game.waitForNoPopup();

    game.phone().choosePhoto(640);
    tapPicture();
    game.settle();
    ASSERT_EQ(server.calls("UploadImage").size(), 1u);
    EXPECT_EQ(page.getHeader()->getPicture()->pictureUrl, server.account()["profile_url"].GetString());
}

TEST_F(ClassicProfileJourney, PhotoSidesAreRefusedOnlyWhenBothAreUnderTheLimit)
{
    ProfileLayout& page = open();
    server.reply("UploadImage", "{}", 10);
    // The cases pin the limit at 316. A photo of 315 by 315 is refused with both sides under it;
    // 200 by 316 passes because its height reaches it, and 400 by 200 passes on its width alone.
    const struct {
        int width;
        int height;
        bool refused;
    } cases[] = {{315, 315, true}, {400, 200, false}, {200, 316, false}};
    for (const auto& photo : cases) {
        // Clears the popup of the round before, which popupName would otherwise still report for
        // an accepted photo.
        sceneStack().popAllPopup();
        game.waitForNoPopup();
        server.clearJournal();
        // Goes past the phone's picker, so the sizes are exactly those of the case, and the
        // photo's data is the same each time.
        page.imageSelected("iVBORw0KGgo=", photo.width, photo.height);
        game.settle();
        EXPECT_EQ(game.popupName() == "ConfirmationPopup", photo.refused) << photo.width << "x" << photo.height;
        EXPECT_EQ(server.calls("UploadImage").size(), photo.refused ? 0u : 1u) << photo.width << "x" << photo.height;
    }
}

TEST_F(ClassicProfileJourney, ASmallPhotoRefusedAsItsPageGoesShowsNothing)
{
    // Puts a scene in front in which a popup could appear; the page that it returns is not the one
    // tested.
    open();
    // A page of its own, of a player nobody has cached, so that it asks nothing and builds nothing.
    engine::Ref<ProfileLayout> page =
        engine::make<ProfileLayout>(nullptr, nullptr, nullptr, 987654321, ProfileLayout::kAboutPage, -1);
    page->imageSelected("iVBORw0KGgo=", 256, 256);
    // Given up before settle, so no frame runs between the refusal and the end of the page. The
    // photo, 256 on both sides, is under the limit and would bring up the popup on a page that
    // stayed.
    page = nullptr;
    game.settle();
    EXPECT_NE(game.popupName(), "ConfirmationPopup");
}

TEST_F(ClassicProfileJourney, TheBackKeyClosesTheMenuElseQuits)
{
    open();
    test::checkTheBackKeyClosesTheMenuElseQuits(game);
}

TEST_F(ClassicProfileJourney, CreateLookDropsAPendingPageBuildAndOpensTheDressingRoom)
{
    open();
    game.tap("footer.btn_set_2.btn_2");
    game.waitForScene("CreateLook");
}

TEST_F(ClassicProfileJourney, AFigureOpensTheStoryThatExplainsIt)
{
    // The doubled braces are fmt's escape for single ones, so the result is a JSON object whose
    // one field holds the story's id. It is set before the launch, so the game starts with it.
    server.setGameData(fmt::format(R"({{"style_score_story_id": {}}})", test::kSpringStory));
    game.launch({.account = kClassicPlayer});
    test::cacheAllStories(game);
    SwitchSceneManager::switchScene(SceneType::Profile);
    game.waitForScene("ProfileLevelOne");
    game.settle();
    // Searched for inside the figure, because other figures have a button of the same name.
    game.tap(*figure("style stars")->find("btn"));
    game.waitForPopup("ArticleLevelTwoPopup");
    EXPECT_EQ(sceneStack().currentPopup->sceneDataAs<ArticleLevelTwoPopupSceneData>()->getModuleDataId(),
              test::kSpringStory);
}

TEST_F(ClassicProfileJourney, TheClosetValueOpensTheLevelsOfTheCloset)
{
    game.launch({.account = kClassicPlayer});
    test::cacheAllStories(game);
    // The story behind the closet value comes with the looks reply, so this must be set before the
    // scene opens and asks for the looks.
    server.reply(
        "GetUserOutfits",
        fmt::format(R"({{"UserOutfitData": [], "index": 0, "closet_value_tier_story_id": {}}})", test::kShopStory));
    SwitchSceneManager::switchScene(SceneType::Profile);
    game.waitForScene("ProfileLevelOne");
    game.settle();
    game.tap(*figure("closet value")->find("btn"));
    // Which popup is right depends on a flag of the player's data, so the test reads the flag
    // instead of assuming one.
    const bool rewardsAsLevels = readModel<UserDataObject>(HudTopLayout::getCachedUserID())->levelUpRewards;
    game.waitForPopup(rewardsAsLevels ? "LevelProgressionPopup" : "RewardsLevelTwoPopup");
}

TEST_F(ClassicProfileJourney, TheClosetValueCannotBeTappedWithoutItsStory)
{
    open();
    const auto* button = figure("closet value")->findOptional<PlacableSprite>("btn");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->getIsTouchEnabled()) << "the looks reply named no closet value story";
    // The counterpart: another figure's button takes touches, so the check above cannot pass
    // merely because the whole page is disabled.
    EXPECT_TRUE(figure("likes")->findOptional<PlacableSprite>("btn")->getIsTouchEnabled());
}

TEST_F(ClassicProfileJourney, ANewUserNameReachesTheHeader)
{
    // Registered before the tap that opens the popup. The test uses the popup's mode and its
    // onSuccess only, so it needs no form.
    test::FrameworkRig::standIn<BlankPopup>({"SignUpPopupScene"});
    ProfileLayout& page = open();
    game.tap("footer.btn_set_2.btn_1");
    game.waitUntil([] { return sceneStack().isCurrentPopup("SignUpPopupScene"); }, "the name popup");
    auto* data = sceneStack().currentPopup->sceneDataAs<SignUpPopupSceneData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->mode, SignUpPopupSceneData::Mode::ChangeUserName);

    // What the popup does once the server has taken the name.
    static const char owner = 0;
    // The server has to take the name, and settle has to deliver its reply, before onSuccess runs.
    callServer(&owner, "SetUserDetails", {{"user_name", "Nova Quinn"}});
    game.settle();
    data->onSuccess();
    // Read with no settle in between: onSuccess changes the header at once, on the page that was
    // open before the popup came.
    EXPECT_EQ(page.getHeader()->getText("txt_title"), "Nova Quinn");
}

TEST_F(ClassicProfileJourney, TheOwnPictureWearsTheClosetRingWhenLevelsGiveBonuses)
{
    server.setGameData(R"({"closet_level_bonus_flag": true})");
    game.launch({.account = kClassicPlayer});
    SwitchSceneManager::switchScene(SceneType::Profile);
    game.waitForScene("ProfileLevelOne");
    game.settle();
    ProfileLayout& page = *sceneStack().currentSceneAs<ProfileLevelOne>()->getProfileLayout();
    EXPECT_NE(PlacableLayout::getChildOfType<ProfilePicMeter>(page.getHeader()->find("meter")), nullptr);
    game.screenshot("ProfileLevelOneRing");
}

} // namespace
