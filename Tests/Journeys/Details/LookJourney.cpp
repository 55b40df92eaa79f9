/*
 * The tests open a look's page, mostly through a garment's first look card, and check its likes,
 * sharing, stylist and chat button. Game data set before the launch decides whether the look is a
 * rendered picture or a live avatar, and whether chat is offered. Tests that need special scene
 * data, such as a missing look or an anonymous stylist, push the page themselves. What the page
 * hands on is read from the scene data of the popup it opens.
 */
#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/LookMessageSceneData.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Shop/Details/LookLikes.h"
#include "Platform/Services/Pictures.h"
#include "Tests/Journeys/Details/DetailsJourney.h"
#include "Tests/Support/GameDriver/Widgets.h"

#include <algorithm>

namespace velloquin {
namespace {

using test::kLookPage;
using testing::SizeIs;

// Both values are strings, not JSON booleans. Set this before launching, as the chat tests do.
constexpr const char* kChatIsOn = R"({"socail_chat_connect_enabled": "true", "socail_features_enabled": "true"})";

class LookJourney : public test::DetailsJourney {
protected:
    // Waits until the named popup is the current one before reading its data, since a tap returns
    // before the popup is up. Data must be the type that this popup was given.
    template <class Data>
    engine::Ref<Data> dataOf(const std::string& popup)
    {
        game.waitUntil([&] { return sceneStack().isCurrentPopup(popup); }, popup);
        return sceneStack().currentPopup->sceneDataAs<Data>();
    }

    // Takes the count from the cached model, so it can be compared with the text on the page.
    static std::int32_t likesOf(std::int64_t id) { return readField(id, &UserOutfitDataObject::likes); }
};

TEST_F(LookJourney, TheStylistTheLikesAndTheShareAreShownOnce)
{
    game.launch();
    const std::int64_t id = openLook();
    // All counts work on this one snapshot of the screen and match whole texts, so a name inside a
    // longer text does not count.
    const std::vector<std::string> texts = test::widgets::textsOnScreen();
    const auto shown = [&](const std::string& text) { return std::ranges::count(texts, text); };
    EXPECT_EQ(shown(game.text("ModalInfoLayout.txt_name")), 1);
    EXPECT_EQ(shown(lookLikesText(id)), 1);
    EXPECT_EQ(shown("SHARE"), 1);
    // The look may already be liked or not, so the outline and the filled heart are added up: just
    // one of them may show.
    EXPECT_EQ(shown(HudTopLayout::getFontSymbol("heart_outline")) + shown(HudTopLayout::getFontSymbol("heart")), 1);
}

TEST_F(LookJourney, TheHeartLikesAndUnlikes)
{
    game.launch();
    const std::int64_t id = openLook();
    const std::int32_t before = likesOf(id);

    // The second tap of the pair falls while the first like is being handled; it must neither send
    // another like nor take the first one back.
    game.doubleTap("options.like.txt_label");
    game.settle();
    EXPECT_THAT(server.calls("LikeOutfit"), SizeIs(1));
    // Compared with the count at the start because the look's likes are not fixed: from 12 the
    // text goes to "13 likes" and back to "12 likes".
    EXPECT_EQ(game.text("footer.txt_likes"), std::to_string(before + 1) + " likes");
    EXPECT_EQ(game.text("options.like.txt_label"), "LIKED");

    game.tap("options.like.txt_label");
    game.settle();
    EXPECT_EQ(server.calls("UnLikeOutfit").at(0)["outfit_id"], std::to_string(id));
    EXPECT_EQ(game.text("footer.txt_likes"), std::to_string(before) + " likes");
    EXPECT_EQ(game.text("options.like.txt_label"), "LIKE");
}

TEST_F(LookJourney, ALookThatIsGoneShowsNoRatingAndARefusedLikeLeavesTheHeartInUse)
{
    game.launch();
    const auto data = engine::make<ModalProfileSceneData>();
    // An id without a look. The page is pushed directly, since openLook reaches only looks that
    // have a card.
    data->outfitId = 9'999'999;
    sceneStack().pushPopup(kLookPage, "modal_look", data);
    game.waitUntil([&] { return game.isShown("footer.txt_no_rating"); });
    game.settle();

    game.tap("options.like.txt_label");
    game.settle();
    // After the refusal the button must work again and the label must not stay on LIKED.
    EXPECT_TRUE(isEnabled("options.like.btn"));
    EXPECT_EQ(game.text("options.like.txt_label"), "LIKE");
}

TEST_F(LookJourney, LikesAreComparedAtTheirFullWidth)
{
    game.launch();
    // 4294967303 is 2^32 + 7. Cut down to 32 bits it would become 7, so the second check fails as
    // soon as ids are narrowed anywhere on the way.
    const GameJSONValue reply = parseJson(R"({"UserLikes": [4294967303]})");
    EXPECT_TRUE(takeLookLikes(reply, 4294967303));
    EXPECT_FALSE(takeLookLikes(reply, 7));
}

TEST_F(LookJourney, ALiveAvatarWearsTheGarmentsOnTheDeviceAndIsSharedOnce)
{
    // Without rendered avatars the page has to dress a live one on the device, which the checks on
    // its texture and slot rely on.
    server.setGameData(R"({"isrendered_avatar_available": "false"})");
    game.launch();
    const auto dress = dressForSale();
    openLook();
    game.screenshot("look_page_live");

    const Avatar* avatar = game.find<AvatarPlacableLayout>("modal_look.AvatarPlacableLayout")->getAvatar();
    // Stops the test before the next line dereferences the avatar.
    ASSERT_TRUE(avatar && avatar->isTextureReady());
    EXPECT_EQ(avatar->getGarmentInSlot(kSlotFullBody)->id, dress.id);
    game.doubleTap("footer.btn_share");
    game.settle();
    EXPECT_THAT(game.serviceCalls("showShareOptions"), SizeIs(1));
    // Once the sheet has gone the page still does not share again.
    shareSheetClosed();
    game.tap("footer.btn_share");
    game.settle();
    // The count covers the whole test, so it proves that neither the double tap nor the later tap
    // shared the look again.
    EXPECT_THAT(game.serviceCalls("showShareOptions"), SizeIs(1));
}

TEST_F(LookJourney, ARenderedLookIsSharedAndLeadsToItsStylist)
{
    game.launch();
    const std::int64_t id = openLook();
    // A rendered look is shown without a live avatar, so the layout exists but holds none.
    EXPECT_EQ(game.find<AvatarPlacableLayout>("modal_look.AvatarPlacableLayout")->getAvatar(), nullptr);
    EXPECT_FALSE(game.isShown("btn_chat_share"));
    game.tap("footer.btn_share");
    game.settle();
    EXPECT_THAT(game.serviceCalls("showShareOptions"), SizeIs(1));

    game.tap("ModalInfoLayout.btn_profile");
    EXPECT_EQ(std::to_string(dataOf<ModalProfileSceneData>("ProfilePopup")->userId),
              readField(id, &UserOutfitDataObject::userId));
}

TEST_F(LookJourney, TheChatButtonInvitesAPlayerWithoutAClan)
{
    server.setGameData(kChatIsOn);
    game.launch();
    openLook();
    game.screenshot("look_page_chat");
    game.tap("btn_chat_share");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Join"));
    // Cancelling leads back to the look's page, which stayed underneath the invitation.
    game.tapText("Cancel");
    game.waitForPopup(kLookPage);
}

TEST_F(LookJourney, TheChatButtonHandsAMembersLookToTheComposer)
{
    server.setGameData(kChatIsOn);
    game.launch({.account = R"({"clan_id": 1})"});
    const std::int64_t id = openLook();
    // The name is read before the tap, while the look's page is still in front, to compare it with
    // the one in the message.
    const std::string stylist = game.text("ModalInfoLayout.txt_name");
    game.tap("btn_chat_share");

    const ChatMessage message = dataOf<LookMessageSceneData>("LookMessagePopup")->message;
    EXPECT_EQ(message.msgType, ChatMessage::Type::LookShare);
    EXPECT_EQ(message.lookID, id);
    EXPECT_EQ(message.lookUsername, stylist);
    EXPECT_EQ(message.senderUserId, HudTopLayout::getCachedUserID());
}

TEST_F(LookJourney, WhileVotingTheStylistStaysUnnamedAndTheOpenerHearsOfTheClose)
{
    server.setGameData(kChatIsOn);
    game.launch();
    openLook();
    // Copies the data of the open page before it is closed, so the same look can be shown again
    // with other settings. The copy is separate from the popup's own data.
    const auto data =
        engine::make<ModalProfileSceneData>(*sceneStack().currentPopup->sceneDataAs<ModalProfileSceneData>());
    game.back();
    game.waitForNoPopup();

    int closes = 0;
    // The local pointer keeps the handler alive until the page has closed, and the counter it
    // refers to lives equally long.
    const auto onClose = std::make_shared<TapHandler>([&closes] { ++closes; });
    data->showOwner = false;
    data->closeHandler = onClose;
    sceneStack().pushPopup(kLookPage, "modal_look", data, {.source = NavigationSource::JudgingToModalLook});
    game.waitForPopup(kLookPage);
    game.screenshot("look_page_anonymous");
    // The name is still in the data, so it must be showOwner that keeps it off the page.
    EXPECT_FALSE(game.showsText(data->userName));
    // Chat is switched on for this test, so the missing chat button is due to the anonymous view.
    // As there is no back button either, the page is closed by its cross.
    EXPECT_FALSE(game.isShown("ModalInfoLayout.btn_profile") || game.isShown("ModalInfoLayout.txt_title") ||
                 game.isShown("btn_chat_share") || game.isShown("btn_back"));
    game.tap("btn_close");
    game.waitForNoPopup();
    EXPECT_EQ(closes, 1);
}

} // namespace
} // namespace velloquin
