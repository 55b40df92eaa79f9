// The rows of the clan chat, each shown in a list as the chat view shows it.
#include "Chat/ChatClient.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/Chat/ChatAdviceShareLayout.h"
#include "Layouts/Chat/ChatBroadcastLayout.h"
#include "Layouts/Chat/ChatImgLayout.h"
#include "Layouts/Chat/ChatLookLayout.h"
#include "Layouts/Chat/ChatMessageLayout.h"
#include "Layouts/Framework/PopupScene.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Inbox/ReportSceneData.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Shop/Details/LookLikes.h"
#include "Network/ActionManager.h"
#include "Network/ServerCall.h"
#include "Tests/Support/ChatRoom.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/Journey.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"

#include <gmock/gmock.h>

using namespace velloquin;
using testing::HasSubstr;
using testing::SizeIs;

namespace {

/// A list to hold rows, as the chat view's is.
class RowHost : public PopupScene {
public:
    // The layout is parsed before the base class enters, so PopupScene::onEnter runs on a scene
    // that already has its children, the list among them.
    void onEnter() override
    {
        parseIfEmpty();
        PopupScene::onEnter();
    }
};

class ChatRowsJourney : public test::Journey {
protected:
    // The sender of the text rows, and so the user whom a report must name as offender and whose
    // profile a tap on the name must open.
    static constexpr std::int32_t kMate = 2;

    void openHost()
    {
        test::FrameworkRig::standIn<RowHost>({"RowHost"});
        game.launch({.account = R"({"clan_id": 1})"});
        sceneStack().pushPopup("RowHost", "select");
        game.waitForPopup("RowHost");
    }

    // Puts the row into the list of whichever popup is current, so RowHost must be on top when
    // this is called. Rows are appended, and the tests address them by that order: the first added
    // is content.[#0], the next content.[#1]. The settle lets the list lay the row out before
    // anything is read from it or tapped.
    template <class Row>
    Row& add(Row* row)
    {
        row->parseIfEmpty();
        sceneStack().currentPopup->getScrollView()->addRow(row);
        game.settle();
        return *row;
    }

    // Builds a row from the mate. The age is in seconds before the server's present time, so 120
    // reads as two minutes ago whatever the clock says. The quoted argument is how many leading
    // characters of the text belong to the quoted line, and 0 means that there are none.
    template <class Row = ChatMessageLayout>
    Row& textRow(const std::string& layout, const std::string& text, std::int64_t age, int quoted = 0,
                 bool advice = false)
    {
        auto* row = engine::create<Row>(layout, kMate, 3, advice);
        row->parseIfEmpty();
        row->setUserName("Ava");
        const std::int64_t now = ActionManager::singleton()->getServerTime();
        row->setMessage(text.c_str(), static_cast<long>(now - age), quoted);
        return add(row);
    }

    // Glyphs are looked up by name, so the expected texts follow the font's symbols instead of
    // repeating their codes.
    static std::string glyph(const char* name) { return HudTopLayout::getFontSymbol(name); }
};

TEST_F(ChatRowsJourney, ATextRowShowsItsAgeItsSendersDotAndItsQuotedLine)
{
    openHost();
    ChatMessageLayout& row = textRow("chat_msg_them", "Love the red", 120);
    // 120 seconds come out as "2 mins ago ", and the warning glyph follows because the message is
    // someone else's and can be reported.
    EXPECT_EQ(row.getText("txt_date"), "2 mins ago " + glyph("warning"));
    EXPECT_EQ(row.getText("txt_msg"), "Love the red");
    EXPECT_THAT(row.getText("txt_name"), HasSubstr("Ava"));
    const std::string offline = row.getText("txt_name");

    ChatClient::getInstance()->setUserStatus({{kMate, true}});
    // The status goes to the chat client and not to the row, so the frames stepped here let the
    // change reach the name label before it is compared with the text kept from before.
    game.step(2);
    EXPECT_NE(row.getText("txt_name"), offline); // the dot turns green

    ChatMessageLayout& answer = textRow("chat_msg_them", "@Ava @Gala The red one", 30, 11, true);
    // "@Ava " has 5 characters and "@Gala " has 6, which makes the 11 passed as quoted. The cut
    // falls after the second space, so the quoted line keeps its trailing space and the message
    // starts at "The".
    EXPECT_EQ(answer.getText("txt_advice"), "@Ava @Gala ");
    EXPECT_EQ(answer.getText("txt_msg"), "The red one");
    // At 30 seconds old the message has no age to tell, which leaves just the space and the glyph.
    EXPECT_EQ(answer.getText("txt_date"), " " + glyph("warning"));
    game.screenshot("StageChatMessageLayout");

    // The player's own messages offer no report.
    auto* own = engine::create<ChatMessageLayout>("chat_msg_you", HudTopLayout::getCachedUserID(), 2, false);
    own->parseIfEmpty();
    own->setUserName("Me");
    own->setMessage("Thank you all!", static_cast<long>(ActionManager::singleton()->getServerTime() - 3600), 0);
    add(own);
    // 3600 seconds make one hour. The text ends in the space, with no glyph after it, because the
    // sender is the cached user.
    EXPECT_EQ(own->getText("txt_date"), "1 hour ago ");
    auto* notice = engine::create<ChatBroadcastLayout>("chat_msg_short_them", 0, -1, false);
    notice->parseIfEmpty();
    notice->setUserName("");
    notice->setMessage("Lena joined the house", 0, 0);
    add(notice);
    EXPECT_EQ(notice->getText("txt_msg"), "Lena joined the house");
    game.screenshot("StageChatBroadcastLayout");

    // A long text grows its bubble by lines, and the row with it.
    ChatMessageLayout& longer =
        textRow("chat_msg_short_them",
                "The red one, with the gold sandals and the small bag; the blue is lovely too, but it is a garden "
                "party and the red will photograph better against the roses.",
                20);
    EXPECT_GT(longer.findOptional("bg")->getScaleY(), 1.5f); // three lines in a bubble made for one
    // The fifth row added: the first text row is 0, the answer 1, the player's own 2, the notice 3
    // and the long one 4. A row added further up in this test would shift this index.
    game.scrollTo("content.[#4]");
    game.settle();
    game.screenshot("StageChatMessageLayout-long");

    // The same words and the same advice flag as the answer above, but with 0 quoted characters:
    // the flag alone splits nothing, so the quoted line is hidden and the message keeps its
    // mentions.
    ChatMessageLayout& plain = textRow("chat_msg_them", "@Ava @Gala The red one", 30, 0, true);
    EXPECT_FALSE(plain.findOptional("txt_advice")->isVisible());
    EXPECT_EQ(plain.getText("txt_msg"), "@Ava @Gala The red one");
}

// Rows 0 to 2 form one group, a row with a header and two short ones below it; row 3 has a header
// of its own and ends the group. The button is tapped on row 0, as the header carries it.
TEST_F(ChatRowsJourney, AReportCollectsTheGroupsShortRowsSortedUpToTheNextHeader)
{
    openHost();
    textRow("chat_msg_them", "zebra print?", 600);
    textRow("chat_msg_short_them", "also, anyone?", 590);
    textRow("chat_msg_short_them", "zebra print?", 580);
    textRow("chat_msg_them", "next group", 10);
    game.tap("content.[#0].header.btn_report");
    game.waitForPopup("ReportPopup");
    const auto* report = sceneStack().currentPopup->sceneDataAs<ReportSceneData>();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isChatReport);
    EXPECT_EQ(report->offenderId, kMate);
    EXPECT_EQ(report->clanId, 1);
    // The texts are joined by "::::" in sorted order. "zebra print?" stands there once although
    // two rows of the group say it, and "next group" is left out.
    EXPECT_EQ(report->text, "also, anyone?::::zebra print?");
}

TEST_F(ChatRowsJourney, ASendersNameOpensTheirProfileOnceTheirProfileIsKnown)
{
    openHost();
    // A stranger's profile is not at hand: the tap does nothing.
    auto* stranger = engine::create<ChatMessageLayout>("chat_msg_them", 987654, 1, false);
    stranger->parseIfEmpty();
    stranger->setUserName("Nobody");
    stranger->setMessage("Hello", 0, 0);
    add(stranger);
    game.tap("content.[#0].header.btn_profile");
    game.settle();
    // The host is still the popup on top, so the tap opened nothing.
    EXPECT_EQ(game.popupName(), "RowHost");

    // A clan mate's is, since the launch.
    textRow("chat_msg_them", "Hello", 30);
    // The stranger's row stays in the list as cell 0, so the mate's row is cell 1.
    game.tap("content.[#1].header.btn_profile");
    game.waitForPopup(getModalProfilePopupName());
    const auto* profile = sceneStack().currentPopup->sceneDataAs<ModalProfileSceneData>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->userId, kMate);
}

// Both popups opened here carry ModalProfileSceneData, so the look popup is told from the profile
// one by its name, and its data must hold the look, the owner and the mark that it came from the
// chat.
TEST_F(ChatRowsJourney, ALookRowOpensTheLookAndItsOwnersProfile)
{
    openHost();
    const GameJSONValue look = server.control("sample_look");
    const auto owner = static_cast<std::int32_t>(look["user_id"].GetInt64());
    auto* row = engine::create<ChatLookLayout>("chat_look_them", owner, look["look_id"].GetInt64(), false);
    add(row);
    row->setImage(look["url"].GetString(), "Garden Party", "Margaux", false);
    // A look row stays invisible until its look has been fetched, so visibility is the sign that
    // it can be tapped.
    game.waitUntil([&] { return row->isVisible(); }, "the look");
    // The photo comes from the owner's cached profile. Were it empty, the row would be given no
    // picture for the profile button tapped further down, so the test stops here instead.
    const std::string photo = readField(owner, &UserProfileDataObject::userPhoto);
    ASSERT_FALSE(photo.empty());
    row->setProfilePicAndClosetLevel(photo, 1, 4);
    game.settle();

    game.tap("content.[#0].btn");
    game.waitForPopup("ModalLookPopupScene");
    const auto* shown = sceneStack().currentPopup->sceneDataAs<ModalProfileSceneData>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->outfitId, look["look_id"].GetInt64());
    EXPECT_EQ(shown->userId, owner);
    EXPECT_TRUE(shown->fromChat);
    // The look popup has to go first: the next path is looked up in the row list, which must be
    // the popup on top again.
    sceneStack().popPopup(true);
    game.waitForPopup("RowHost");

    game.tap("content.[#0].profile_img.btn");
    game.waitForPopup(getModalProfilePopupName());
    EXPECT_EQ(sceneStack().currentPopup->sceneDataAs<ModalProfileSceneData>()->userId, owner);
}

TEST_F(ChatRowsJourney, APictureRowOpensThePictureAtFullSize)
{
    openHost();
    auto& row = add(engine::create<ChatImgLayout>("chat_img_them"));
    const std::string url = server.control("sample_look")["url"].GetString();
    row.setImage(url);
    game.settle();
    game.tap("content.[#0].avatar_placeholder");
    game.waitForPopup("ChatZoomPopup");
}

TEST_F(ChatRowsJourney, ALookRowShowsItsLikesAndALikeThatFailsGivesTheHeartBack)
{
    // Starts from a look that is not yet liked, which the untoggled heart confirms below. The like
    // must then succeed before the unlike can be refused.
    openHost();
    const GameJSONValue look = server.control("sample_look");
    auto* row = engine::create<ChatLookLayout>("chat_look_them", static_cast<long>(look["user_id"].GetInt64()),
                                               look["look_id"].GetInt64(), false);
    add(row);
    row->setImage(look["url"].GetString(), "Garden Party", "Margaux", true);
    row->setProfilePicAndClosetLevel("", 0, 4);
    server.awaitCalls("GetOutfitUrl");
    game.waitUntil([&] { return row->isVisible(); }, "the look");
    game.settle();
    game.screenshot("StageChatLookLayout");
    auto* like = game.find<PlacableButton>("content.[#0].btn_like");
    ASSERT_NE(like, nullptr);
    EXPECT_FALSE(like->isToggled());
    const std::string likesBefore = game.text("content.[#0].txt_likes");

    game.tap("content.[#0].btn_like");
    // Both conditions are needed: the heart is back in use only when the call has ended, and
    // toggled only if the like held.
    game.waitUntil([&] { return like->isEnabled() && like->isToggled(); }, "the like");
    EXPECT_NE(game.text("content.[#0].txt_likes"), likesBefore);
    EXPECT_THAT(game.text("content.[#0].txt_likes"), testing::EndsWith(" likes"));

    // The owner takes the look away: the unlike is refused, and the heart stays as it was, touchable again.
    server.control("delete_look", R"({"look_id": )" + std::to_string(look["look_id"].GetInt64()) + "}");
    game.tap("content.[#0].btn_like");
    server.awaitCalls("UnLikeOutfit");
    // Waits for the heart to be enabled and no more, so that the expectation after it judges which
    // state the refused unlike left behind.
    game.waitUntil([&] { return like->isEnabled(); }, "the heart to come back");
    EXPECT_TRUE(like->isToggled());
}

TEST_F(ChatRowsJourney, ALookRowThatLeftWithItsLikeOnTheWayGivesTheHeartBackWhenItIsBuiltAgain)
{
    openHost();
    const GameJSONValue look = server.control("sample_look");
    const auto owner = static_cast<long>(look["user_id"].GetInt64());
    const std::int64_t lookId = look["look_id"].GetInt64();
    // The test holds its own reference, because the row is taken from its parent below and then
    // shown a second time.
    const engine::Ref<ChatLookLayout> row = engine::make<ChatLookLayout>("chat_look_them", owner, lookId, false);
    // As the chat's rows are, which it keeps for reuse.
    row->keepAliveOnExit = true;
    const auto show = [&] {
        add(row.get());
        row->setImage(look["url"].GetString(), "Garden Party", "Margaux", false);
        game.waitUntil([&] { return row->isVisible(); }, "the look");
        game.settle();
    };
    show();
    auto* like = game.find<PlacableButton>("content.[#0].btn_like");
    ASSERT_NE(like, nullptr);
    // Held before the tap, so the reply cannot arrive while the row is still in the list.
    game.holdReply("LikeOutfit");
    game.tap("content.[#0].btn_like");
    server.awaitCalls("LikeOutfit");

    // The chat scrolls the row away, which cancels its calls, and keeps it for the next look that it shows.
    row->removeFromParent();
    game.releaseReplies();
    game.settle();
    // The row is given the same owner and look again, so a heart left disabled by the cancelled
    // call would show at once.
    row->resetData(owner, lookId);
    show();
    // The list still counts the cell that the row left, so the second adding puts it at index 1.
    // Finding the same button object there proves that the row was reused and not built afresh.
    ASSERT_EQ(like, game.find<PlacableButton>("content.[#1].btn_like"));
    EXPECT_TRUE(like->isEnabled());
    // Compared with the cached state of the look and not with a fixed value: the like's reply was
    // lost to the row, and what matters is that heart and cache agree.
    EXPECT_EQ(like->isToggled(), isLookLiked(lookId));
}

/// A tap on a row whose look is not in the cache yet turns the picture off while the look is asked for.
class LookTapJourney : public ChatRowsJourney {
protected:
    // Returns with the tap's call at the server and its reply still held, and with the picture
    // turned off. The tests that use it decide what happens to the row before releaseReplies lets
    // the reply through.
    ChatLookLayout& tapUncachedLook()
    {
        openHost();
        look = server.control("sample_look");
        auto* row = engine::create<ChatLookLayout>("chat_look_them", static_cast<long>(look["user_id"].GetInt64()),
                                                   look["look_id"].GetInt64(), false);
        row->keepAliveOnExit = true; // as the chat view keeps its rows for reuse
        add(row);
        // The hold must come before the tap; otherwise the reply could turn the picture on again
        // before it is checked.
        game.holdReply("GetOutfitUrl");
        row->activateLook(); // as a tap on its picture does
        server.awaitCalls("GetOutfitUrl");
        EXPECT_FALSE(picture().getIsTouchEnabled());
        return *row;
    }

    // Looks the picture up afresh at each call and expects the row in cell 0, so it is for use
    // only while the row is in the list.
    DynamicButton& picture() { return *game.find<DynamicButton>("content.[#0].avatar_placeholder"); }

    // Kept so that a test can fill the row again with the same look after the tap.
    GameJSONValue look;
};

// The replies are released only after the return, to show that nothing late opens a look: the
// picture can be touched again and the chat is still the popup on top.
TEST_F(LookTapJourney, ACallLostToTheBackgroundGivesThePictureBack)
{
    tapUncachedLook();
    game.background(); // the look's reply is lost with the requests on their way
    game.foreground();
    game.releaseReplies();
    game.settle();
    EXPECT_TRUE(picture().getIsTouchEnabled());
    EXPECT_EQ(game.popupName(), "RowHost");
}

/// The chat is closed, as a link closes every popup, while a look's tap is out. The reply comes as the chat slides out
/// and opens no look over where the player had been taken.
TEST_F(LookTapJourney, ALookTappedAsTheChatClosesOpensNothingWhenTheReplyComes)
{
    tapUncachedLook();
    sceneStack().popAllPopup(false, true);
    // A single frame starts the closing without finishing it. Settling here would let the host
    // leave the stage, and the reply would no longer meet a row that is sliding out.
    game.step();
    ASSERT_TRUE(game.find("RowHost")) << "the reply comes as the chat slides out";
    game.releaseReplies();
    game.settle();
    EXPECT_EQ(game.popupName(), "");
}

TEST_F(LookTapJourney, ARowTakenOffTheListAndBuiltAgainGivesThePictureBack)
{
    // Keeps the row alive between its removal from the list and its second adding.
    engine::Ref<ChatLookLayout> row(&tapUncachedLook());
    // Scrolled away, the row leaves the stage and its call's reply no longer comes to it; the list then fills it
    // again.
    PlacableScrollView* list = sceneStack().currentPopup->getScrollView();
    // The cell itself is removed, unlike with removeFromParent, so the row comes back as cell 0,
    // where picture() looks for it.
    list->removeCell(0);
    game.settle();
    add(row.get());
    row->resetData(static_cast<long>(look["user_id"].GetInt64()), look["look_id"].GetInt64());
    row->setImage(look["url"].GetString(), "Garden Party", "Margaux", false);
    // Released only now, when the row is filled and in the list again, so a late answer to the old
    // tap would be caught opening a popup over the host.
    game.releaseReplies();
    game.waitUntil([&] { return row->isVisible(); }, "the look");
    game.settle();
    EXPECT_TRUE(picture().getIsTouchEnabled());
    EXPECT_EQ(game.popupName(), "RowHost");
}

// The look is deleted before the row exists, so each of the row's asks fails and the limit alone
// can stop them.
TEST_F(ChatRowsJourney, ALookThatTheServerNoLongerHasIsAskedForFiveTimesAndNoMore)
{
    openHost();
    const GameJSONValue look = server.control("sample_look");
    const std::int64_t lookId = look["look_id"].GetInt64();
    server.control("delete_look", R"({"look_id": )" + std::to_string(lookId) + "}");
    auto* row = engine::create<ChatLookLayout>("chat_look_them", 2, lookId, false);
    add(row);
    row->setImage(look["url"].GetString(), "Garden Party", "Margaux", false);
    game.waitUntil([&] { return server.calls("GetOutfitUrl").size() >= ChatLookLayout::kMaxLookFetches; },
                   "the row's asks");
    // Reaching the limit is not enough: the extra time gives a further ask the chance to appear,
    // and the exact count after it shows that none did.
    game.advance(2);
    EXPECT_THAT(server.calls("GetOutfitUrl"), SizeIs(ChatLookLayout::kMaxLookFetches));
    EXPECT_FALSE(row->isVisible());
}

TEST_F(ChatRowsJourney, ALookThatAServerNoticeAnswersIsNotAskedForAgain)
{
    openHost();
    const GameJSONValue look = server.control("sample_look");
    const std::int64_t lookId = look["look_id"].GetInt64();
    // The notice is set up for as many calls as the row could make, so a repeated ask would meet
    // it again and raise a second alert.
    server.order("GetOutfitUrl", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})",
                 ChatLookLayout::kMaxLookFetches);
    auto* row = engine::create<ChatLookLayout>("chat_look_them", 2, lookId, false);
    add(row);
    row->setImage(look["url"].GetString(), "Garden Party", "Margaux", false);
    game.answerAlert("OK");
    game.settle();
    // Each ask again would have shown the notice again.
    EXPECT_FALSE(game.alert().has_value());
    // One ask, though the limit would have allowed more: a notice ends the asking where a missing
    // look does not.
    EXPECT_THAT(server.calls("GetOutfitUrl"), SizeIs(1));
}

TEST_F(ChatRowsJourney, AnAdviceCardCountsTheAnswersAndOffersTheThread)
{
    openHost();
    const GameJSONValue created = server.control("create_advice", R"({"clan_id": 1})");
    std::string asker = created["name"].GetString();
    auto* card = engine::create<ChatAdviceShareLayout>("chat_advice_them",
                                                       static_cast<long>(created["advice_id"].GetInt64()), asker);
    add(card);
    server.awaitCalls("Advice");
    // The card asks the server for its request, and its texts can be read only once it has built
    // itself from the reply.
    game.waitUntil([&] { return card->isBuilt(); }, "the card");
    game.settle();
    EXPECT_TRUE(game.showsText("0 of 3 answers so far"));
    EXPECT_TRUE(game.showsText("GIVE ADVICE"));
    game.screenshot("StageChatAdviceShareLayout");
    game.tap("content.[#0].btn_advice");
    game.waitForPopup("ModalAdvicePopupScene");
}

TEST_F(ChatRowsJourney, AnAdviceCardsCountFollowsTheAnswersAndAfterTwoTellsThatEnoughHaveCome)
{
    openHost();
    const GameJSONValue created = server.control("create_advice", R"({"clan_id": 1})");
    const std::int64_t adviceId = created["advice_id"].GetInt64();
    // Gives an answer on the server alone, in the name of the given user. The card learns of it
    // when the request is next read.
    const auto give = [&](std::int32_t giver) {
        server.control("give_advice", R"({"advice_id": )" + std::to_string(adviceId) + R"(, "user_id": )" +
                                          std::to_string(giver) + R"(, "advice": "The blue"})");
    };
    give(3);
    give(4);
    std::string asker = created["name"].GetString();
    auto* card = engine::create<ChatAdviceShareLayout>("chat_advice_them", static_cast<long>(adviceId), asker);
    add(card);
    game.waitUntil([&] { return card->isBuilt(); }, "the card");
    game.settle();
    EXPECT_TRUE(game.showsText("2 of 3 answers so far"));
    // With two answers of three the card shows its alert icon; the third answer takes it away
    // again, as checked at the end.
    EXPECT_TRUE(game.isShown("content.[#0].icn_alert"));

    // A third answer arrives, as the chat hands it on: the card reads the request again and writes its count anew.
    give(5);
    // Order matters here: the request is fetched and its reply settled before refreshLayout, or
    // the card would write its count from the old two answers.
    callServer(nullptr, "Advice", {{"operation", "get"}, {"advice_id", std::to_string(adviceId)}});
    game.settle();
    card->refreshLayout();
    game.settle();
    EXPECT_TRUE(game.showsText("3 answers in"));
    EXPECT_FALSE(game.showsText("2 of 3 answers so far"));
    EXPECT_FALSE(game.isShown("content.[#0].icn_alert"));
}

TEST_F(ChatRowsJourney, ThePlayersOwnAdviceCardOffersToSeeTheAdvice)
{
    openHost();
    const std::int32_t adviceId = test::askTheHouseForAdvice(game, server);
    // An id of 0 or less means that no request was made, and a card for it would have nothing to
    // show.
    ASSERT_GT(adviceId, 0);
    std::string me = "Me";
    auto* card = engine::create<ChatAdviceShareLayout>("chat_advice_you", adviceId, me);
    add(card);
    game.waitUntil([&] { return card->isBuilt(); }, "the card");
    game.settle();
    // The button's words depend on whose request it is: the mates' card offers to give advice, the
    // asker's own to read it.
    EXPECT_TRUE(game.showsText("SEE THE ADVICE"));
    EXPECT_FALSE(game.showsText("GIVE ADVICE"));
}

} // namespace
