#include "Avatar/GarmentIcon.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Chat/ChatMessageSceneData.h"
#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Tests/Journeys/Dressing/CreateLookFixture.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tests/Support/Photographs.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;
using testing::SizeIs;

// Without these values the post button is not shown at all.
constexpr const char* kChatOn = R"({"socail_chat_connect_enabled": true, "socail_features_enabled": true})";
constexpr const char* kPostButton = "avatar_header.btn_advice";

// Turns "12,7,30" into 12, 7 and 30, so that the order in which garments are sent does not matter
// to the matchers.
std::vector<std::int32_t> idsIn(const std::string& garments)
{
    std::vector<std::int32_t> ids;
    for (const std::string& entry : StringUtil::split(garments, ","))
        ids.push_back(StringUtil::convert<int>(entry));
    return ids;
}

// One way the scene can look: the account that leads to it, the layout expected for that account,
// and a name for the screenshot.
struct Presentation {
    const char* name;
    const char* account;
    const char* layout;
    desktop::DeviceProfile device = test::kPhone;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of
// Presentation. Without it a failure would print the bytes of the struct.
void PrintTo(const Presentation& presentation, std::ostream* out)
{
    *out << presentation.name;
}

// The account's values select the layout: version 2 alone gives style_legacy_2, and with
// is_classic_style it gives style_ultra. Rows that name no device run on the phone.
const Presentation kPresentations[] = {
    {"OneTouch", "{}", "style"},
    {"OneTouchTablet", "{}", "style", test::kTablet},
    {"PullDown", R"({"style_screen_version": 2})", "style_legacy_2"},
    {"Panel", R"({"style_screen_version": 2, "is_classic_style": true})", "style_ultra"},
    {"Classic", R"({"is_classic_ui": true, "is_classic_layout": true, "is_classic_style": true})", "style_legacy"},
    {"ClassicTablet", R"({"is_classic_ui": true, "is_classic_layout": true, "is_classic_style": true})", "style_legacy",
     test::kTablet},
    {"ClassicPullDown", R"({"is_classic_ui": true, "is_classic_layout": true})", "style_legacy_2"},
};

class EveryCreateLook : public test::CreateLookFixture, public testing::WithParamInterface<Presentation> {};

TEST_P(EveryCreateLook, ALookIsDressedSavedOnceAndShared)
{
    openRoom(GetParam().account, GetParam().device);
    EXPECT_EQ(room().layoutName, GetParam().layout);
    const std::vector<std::int32_t> outfit = dress();
    // Dressing leaves the list where its last garment was, mostly with a row cut in half at its top.
    test::scrollToTopOf(game, "content.[#0]");
    game.screenshot(std::string("CreateLook") + GetParam().name);

    // Two taps in quick succession must make one look, so the journal is expected to hold one
    // call.
    game.doubleTap(kSaveButton);
    game.waitForPopup("ConfirmationPopup");
    const auto saves = server.calls("CreateOutfit");
    ASSERT_THAT(saves, SizeIs(1));
    // The avatar may send more than the two pieces put on here, so the saved look has to contain
    // them but need not equal them.
    EXPECT_THAT(idsIn(saves[0]["garments"]), IsSupersetOf(outfit));
    EXPECT_EQ(saves[0]["event_id"], "0");
    EXPECT_EQ(saves[0]["skin_tone"], avatar().getSkin());
    // An id of zero is sent as an empty text and not as "0", unlike the event's id above.
    EXPECT_EQ(saves[0]["person_id"],
              avatar().getCurrentPersonId() ? std::to_string(avatar().getCurrentPersonId()) : "");
    EXPECT_TRUE(game.showsText("Look created"));

    game.tapText("Share");
    game.settle();
    const auto sheets = game.serviceCalls("showShareOptions");
    ASSERT_THAT(sheets, SizeIs(1));
    EXPECT_EQ(sheets[0][0], "2");
    // The arguments are recorded as text and converted before they are compared: as text, "900"
    // would rank above "1200".
    EXPECT_GT(std::stoi(sheets[0][2]), 0);
    EXPECT_GT(std::stoi(sheets[0][3]), std::stoi(sheets[0][2]));

    game.tapText("Continue");
    game.waitForScene("ShopLevelOne");
}

// No name generator is given, so the cases are numbered; PrintTo supplies the readable name beside
// the number.
INSTANTIATE_TEST_SUITE_P(, EveryCreateLook, testing::ValuesIn(kPresentations));

using CreateLookJourney = test::CreateLookFixture;

/// In place of the player's profile, which a saved look may lead to.
class BareProfile : public PushedSceneBase {
public:
    // Left empty so that the scene opens without a layout of its own.
    void parseLayout() override {}
};

TEST_F(CreateLookJourney, AnIndecentLookIsRefusedUntilItIsCompleted)
{
    openRoom();
    tapGarment(owned("Dresses").id);
    // A dress without shoes is refused. The same save goes through once the shoes are on, so the
    // refusal has not locked the button.
    game.tap(kSaveButton);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Not quite dressed"));
    game.tapText("Continue");
    game.waitForNoPopup();

    tapGarment(owned("Shoes").id);
    game.tap(kSaveButton);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Look created"));
}

TEST_F(CreateLookJourney, SavingStaysPossibleAfterEveryKindOfAnswer)
{
    openRoom();
    dress();
    // The first refusal brings its own message, which is shown as it is. The second has none, and
    // the room falls back on its own text.
    const std::pair<const char*, const char*> answers[] = {
        {R"({"ResponseMetadata": {"status": 1, "message": "Not today"}})", "Not today"},
        {R"({"ResponseMetadata": {"status": 1}})", "could not be saved"},
    };
    // The second round also proves the first: its tap could not save if the first refusal had left
    // the button off.
    for (const auto& [reply, text] : answers) {
        server.reply("CreateOutfit", reply);
        game.tap(kSaveButton);
        game.waitForPopup("ConfirmationPopup");
        EXPECT_TRUE(game.showsText(text)) << text;
        game.tapText("Continue");
        game.waitForNoPopup();
    }
    const std::int32_t bag = owned("Bags").id;
    tapGarment(bag);
    EXPECT_THAT(worn(), Contains(bag));
}

/// The save waits in the client's queue behind another screen's call that meets a server notice, and goes with it: no
/// return from the background follows, and the save button stayed off for good.
TEST_F(CreateLookJourney, ASaveThatANoticeOnAnotherCallDroppedLeavesTheButtonToSaveAgain)
{
    openRoom();
    dress();
    // Taken once and used to the end, so the button that was switched off is the very one checked
    // after the notice.
    PlacableButton* save = room().submission.button;
    ASSERT_NE(save, nullptr);
    test::callIntoANotice(server);
    // Triggered directly, to queue the save right behind the call that meets the notice.
    save->triggerTap();
    // Shows that the save was accepted. A button that had stayed on would make the later check
    // meaningless.
    ASSERT_FALSE(save->isEnabled());
    game.answerAlert("OK");
    game.settle();
    EXPECT_TRUE(save->isEnabled());

    // Counted after the notice, so the comparison holds whether or not the dropped save reached
    // the server.
    const std::size_t saves = server.calls("CreateOutfit").size();
    game.tap(kSaveButton);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Look created"));
    EXPECT_EQ(server.calls("CreateOutfit").size(), saves + 1);
}

/// After a return from the background every call waits for the player's data, asked for again once the return's first
/// poll has answered. A server notice in their place left the calls waiting for good: the save went nowhere, and its
/// button stayed off.
TEST_F(CreateLookJourney, ASaveAfterAReturnWhosePlayersDataANoticeAnsweredIsSent)
{
    openRoom();
    dress();
    // Leaves the calls of the launch out, so that the single GetUserData below is the one after
    // the return.
    server.clearJournal();
    server.order("GetUserData", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    game.background();
    game.foreground();
    game.answerAlert("OK");
    game.settle();
    // The notice counts as the answer to this request, and the client has not asked a second time;
    // the save has to go out all the same.
    ASSERT_THAT(server.calls("GetUserData"), SizeIs(1));

    game.tap(kSaveButton);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Look created"));
    EXPECT_THAT(server.calls("CreateOutfit"), SizeIs(1));
}

/// The picture of a closet tile is made once its garment has arrived, which is when a tap may put it on.
bool showsItsPicture(const GarmentIconLayout& tile)
{
    // A tile without an icon among its children counts as having no picture.
    for (const engine::Node* child : tile.getChildren()) {
        if (const auto* icon = dynamic_cast<const GarmentIcon*>(child))
            return icon->isLoaded();
    }
    return false;
}

TEST_F(CreateLookJourney, ATapOnAPieceStillArrivingIsNotKeptAndItsPictureWaitsForIt)
{
    const std::int32_t shoes = owned("Shoes").id;
    // Held before the launch, or the archive could arrive while the room opens. The id comes from
    // the server, which needs no open room.
    game.holdReply("/" + std::to_string(shoes) + "_hd.tar"); // The phone's archive of the shoes.
    openRoom();
    const std::int32_t dressId = owned("Dresses").id;
    tapGarment(dressId);
    ASSERT_THAT(worn(), Contains(dressId));
    scrollToGarment(shoes);
    // The reference keeps the tile alive, so that the same tile can be checked before and after
    // the archive arrives.
    const engine::Ref<GarmentIconLayout> tile = room().getVisibleGarmentIconLayout(shoes);
    ASSERT_TRUE(tile);
    EXPECT_FALSE(showsItsPicture(*tile));

    // The garment is not there to be put on yet, so this tap has to pass without effect, now and
    // after the arrival.
    tapGarment(shoes);
    EXPECT_THAT(worn(), Not(Contains(shoes)));

    game.releaseReplies();
    game.settle();
    EXPECT_TRUE(showsItsPicture(*tile));
    EXPECT_THAT(worn(), Not(Contains(shoes))) << "the tap made while the shoes were on their way was kept";
    tapGarment(shoes);
    EXPECT_THAT(worn(), Contains(shoes));
}

TEST_F(CreateLookJourney, NothingIsSentWhileOffline)
{
    openRoom();
    dress();
    game.goOffline();
    // The button is triggered without the driver's tap. The answer is an alert and not one of the
    // game's popups, and the look stays unsent.
    room().submission.button->triggerTap();
    EXPECT_EQ(game.waitForAlert().title, "Internet connectivity error");
    EXPECT_THAT(server.calls("CreateOutfit"), IsEmpty());
}

TEST_F(CreateLookJourney, TheSceneDataBringsALookToStartFrom)
{
    openRoom(kClassicAccount);
    const std::vector<std::int32_t> outfit = dress();
    auto data = engine::make<CreateLookSceneData>();
    data->garments = avatar().getGarmentsNoDefaults();
    // One version for each garment: the two lists run in parallel and need the same length.
    data->versions.assign(data->garments.size(), 1);
    // The opposite of the present skin, so that the later check can succeed only if the scene took
    // it from this data.
    data->skin = avatar().getSkin() == "_dark" ? "_fair" : "_dark";
    data->afterSaveMode = static_cast<AfterSaveMode>(2);
    // The room is left before it is opened again with the data. The outfit was copied beforehand,
    // since the avatar belongs to the room that closes.
    game.back();
    game.waitForScene("ShopLevelOne");

    SwitchSceneManager::switchScene(SceneType::CreateLook, data);
    game.waitForScene("CreateLook");
    EXPECT_THAT(worn(), IsSupersetOf(outfit));
    EXPECT_EQ(avatar().getSkin(), data->skin);

    game.tap(kSaveButton);
    game.settle();
    // In this mode a saved look brings no popup, so success is read from the id of the created
    // look, and the room is ready to save once more.
    EXPECT_NE(room().submission.createdOutfitId, 0);
    EXPECT_EQ(game.popupName(), "");
    EXPECT_TRUE(room().submission.submitAllowed);
}

TEST_F(CreateLookJourney, ASceneOpenedToShowTheProfileGoesThereOnceTheLookIsSaved)
{
    test::FrameworkRig::standIn<BareProfile>({"ProfileLevelOne", "ProfileScene"});
    openRoom();
    auto data = engine::make<CreateLookSceneData>();
    data->afterSaveMode = AfterSaveMode::ShowProfile;
    game.back();
    game.waitForScene("ShopLevelOne");
    SwitchSceneManager::switchScene(SceneType::CreateLook, data);
    game.waitForScene("CreateLookUltra");

    dress();
    game.tap(kSaveButton);
    game.waitUntil([] { return sceneStack().currentSceneAs<BareProfile>() != nullptr; });
    EXPECT_THAT(server.calls("CreateOutfit"), SizeIs(1));
    EXPECT_EQ(game.popupName(), "");
}

TEST_F(CreateLookJourney, ThePostButtonIsHiddenWhileChatIsOff)
{
    openRoom();
    EXPECT_FALSE(game.isShown(kPostButton));
}

TEST_F(CreateLookJourney, PostingWithoutAClanInvitesToJoinOne)
{
    server.setGameData(kChatOn);
    openRoom(R"({"style_screen_version": 2, "is_classic_style": true})");
    game.screenshot("CreateLookWithChat");
    EXPECT_TRUE(game.isShown("footer.btn_right"));
    // In this layout the post button sits on the left of the footer, not in the avatar's header.
    game.tap("footer.btn_left");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("No house yet"));
    game.tapText("Cancel");
    game.waitForNoPopup();
    // The missing clan is noticed before the look's picture is requested.
    EXPECT_THAT(server.calls("GetOutfitUrl"), IsEmpty());
}

TEST_F(CreateLookJourney, PostingToTheClanHandsTheLooksPictureToTheComposer)
{
    server.setGameData(kChatOn);
    openRoom(R"({"clan_id": 1, "user_name": "Ada"})");
    test::FrameworkRig::standIn<GenericPopup>({"ChatMessagePopup"});
    const std::vector<std::int32_t> outfit = dress();

    // Neither an empty answer nor an error carries a URL. In both cases the composer has to stay
    // closed and the save button has to come back on.
    for (const char* withoutUrl : {"{}", R"({"ResponseMetadata": {"status": 1}})"}) {
        server.reply("GetOutfitUrl", withoutUrl);
        game.tap(kPostButton);
        game.settle();
        EXPECT_TRUE(room().submission.button->isEnabled()) << withoutUrl;
    }

    // Forgets the two failed attempts, so that the one call expected below belongs to the double
    // tap.
    server.clearJournal();
    game.doubleTap(kPostButton);
    game.waitUntil([&] { return sceneStack().isCurrentPopup("ChatMessagePopup"); });
    game.takeAssetProblems(); // The composer has no layout yet.
    const auto calls = server.calls("GetOutfitUrl");
    ASSERT_THAT(calls, SizeIs(1));
    EXPECT_THAT(idsIn(calls[0]["garments"]), IsSupersetOf(outfit));
    // Belongs to the open popup, so it is read while the composer is still the current one.
    const auto& composer = *sceneStack().currentPopup->sceneDataAs<ChatMessageSceneData>();
    EXPECT_EQ(composer.message.msgType, ChatMessage::Type::Image);
    EXPECT_EQ(composer.message.senderUsername, "Ada");
    EXPECT_THAT(composer.message.message, testing::StartsWith("http"));

    // The look stays locked for as long as the composer is open. Its close callback, called here
    // by hand, gives the button back.
    EXPECT_FALSE(room().submission.button->isEnabled());
    composer.closeCallback(nullptr);
    EXPECT_TRUE(room().submission.button->isEnabled());
}

/// A server notice in place of the answer that the save button or the post button waits for.
class CreateLookNotice : public test::CreateLookFixture, public testing::WithParamInterface<std::string> {};

TEST_P(CreateLookNotice, IsShownAloneAndTheButtonsAnswerAgain)
{
    const std::string& action = GetParam();
    // Both actions share one test because they share one lock: whichever button was tapped, the
    // save button's state is checked.
    const char* button = action == "CreateOutfit" ? kSaveButton : kPostButton;
    server.setGameData(kChatOn);
    openRoom(R"({"clan_id": 1, "user_name": "Ada"})");
    test::FrameworkRig::standIn<GenericPopup>({"ChatMessagePopup"});
    dress();
    server.order(action, 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    game.tap(button);
    game.answerAlert("OK");
    game.settle();
    // The notice is an alert of its own, and no game popup may appear behind it.
    EXPECT_EQ(sceneStack().getPopupCount(), 0);
    EXPECT_TRUE(room().submission.button->isEnabled());

    game.tap(button);
    game.waitUntil([] { return sceneStack().getPopupCount() > 0; }, "the answer's popup");
    game.takeAssetProblems(); // The chat composer has no layout yet.
    // The call that met the notice counts as well, so the repeated tap makes two.
    EXPECT_THAT(server.calls(action), SizeIs(2));
}

// The parameter doubles as the case's name, so new values may hold letters, digits and underscores
// but no other characters.
INSTANTIATE_TEST_SUITE_P(, CreateLookNotice, testing::Values("CreateOutfit", "GetOutfitUrl"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace velloquin
