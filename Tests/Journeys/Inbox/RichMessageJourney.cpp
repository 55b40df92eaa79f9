/*
 * Opens messages that carry a layout document and checks the popup built from it: its modules,
 * timed actions, video and footer link. A document travels inside a mailed message, the inbox
 * lists it, and a tap on the row claims it and opens the popup. The tests then find modules by the
 * unique_name their document gives, so names in a document and in its test must agree. Time moves
 * only as a test steps or advances the game, which lets one count frames between actions.
 */
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Video/VideoPlayer.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Inbox/Modular/ModularContainer.h"
#include "Layouts/Inbox/Modular/ModularVideo.h"
#include "Layouts/PopupScenes/Inbox/ModularPopup.h"
#include "Layouts/PopupScenes/Inbox/ModularPopupData.h"
#include "Tests/Journeys/Inbox/InboxFixture.h"
#include "Tests/Support/Photographs.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <string>

using namespace velloquin;

namespace {

/// Every kind of module, a nested container, timed actions out of order, and a footer that follows a link.
constexpr const char* kRichLayout = R"([
    {"element_name": "message_header", "from_user_profile_id": 0},
    {"element_name": "title", "text": "The studio", "size": 40},
    {"element_name": "body", "text": "Straight from the studio"},
    {"element_name": "body", "text": "inbox_message_from", "localize": true, "bold": true},
    {"element_name": "bullet", "txt": "Three new looks", "icon": "*"},
    {"element_name": "spacer", "phone": 40, "tablet": 80},
    {"element_name": "rewards", "diamonds": 5, "tickets": 12},
    {"element_name": "reward_single"},
    {"element_name": "img_house", "name": "", "house_img": ""},
    {"element_name": "video", "name": "sample_clip.mp4", "unique_name": "clip"},
    {"element_name": "container", "unique_name": "panel", "children": [
        {"element_name": "body", "text": "One"},
        {"element_name": "body", "text": "Two"},
        {"element_name": "container", "unique_name": "inner", "metadata": {"reset_start_pos_y": true}},
        {"element_name": "title", "text": "Hidden", "children": [{"element_name": "body", "text": "Nowhere"}]}
    ]},
    {"element_name": "runway", "children": [{"element_name": "body", "text": "Never built"}],
     "actions": [{"name": "set_visible", "target": "panel", "time": 0, "value": false}]},
    {"element_name": "container", "unique_name": "a", "actions": [
        {"name": "set_visible", "target": "a", "time": 2.0, "value": false},
        {"name": "set_visible", "target": "nobody", "time": 0.5, "value": false},
        {"name": "set_visible", "target": "b", "time": 1.0, "value": false}
    ]},
    {"element_name": "container", "unique_name": "b"},
    {"element_name": "footer", "button": {"text": "shop now", "deep_link": {"Scene": "ShopLevelOne", "GoToId": 0}}}
])";

class RichMessageJourney : public test::InboxFixture {
protected:
    // The layout is spliced in as a bare JSON value, so it must be valid JSON in itself, though it
    // need not be a list.
    void openMessage(const std::string& layout, const desktop::DeviceProfile& device = test::kPhone)
    {
        launch(kClassicPlayer, device);
        mail(R"({"subject": "Behind the scenes", "message_type": "cms_message", "layout": )" + layout + "}");
        // The mail has to be at the server before the inbox opens and loads its rows; the tap then
        // goes to the row at index 1.
        openInbox();
        game.tap("content.[#1].btn_action");
        // These documents try every kind of module with made-up words: they are no message of the game's to photograph.
        test::waitForPopupUnphotographed(game, "ModularPopup");
    }

    /// The studio's message that the sample world mails every new player.
    void openStudioMessage(const desktop::DeviceProfile& device = test::kPhone)
    {
        game.launch({.device = {.profile = device}, .account = kClassicPlayer});
        openInbox();
        // Picks the row by its subject rather than by position, so other mail in the sample world
        // does not matter. If no subject matches, nothing is tapped and the wait below fails.
        for (InboxModuleLayout* row : rows()) {
            if (row->getMessage().subject == "Behind the scenes")
                game.tap(*row->findOptional("btn_action"));
        }
        game.waitForPopup("ModularPopup");
    }

    static ModularPopup& popup() { return *sceneStack().currentPopupAs<ModularPopup>(); }

    template <class Module>
    static Module& module(const std::string& name)
    {
        // The name must belong to a module of the type asked for, as the cast is dereferenced at
        // once.
        return *dynamic_cast<Module*>(popup().findModule(name));
    }

    static void showConnectionError(bool showing)
    {
        // The event carries the address of the local flag, so a listener must read it during the
        // dispatch and not keep the pointer.
        engine::eventDispatcher().dispatchCustomEvent(PushedSceneBase::kConnectionErrorEvent, &showing);
    }
};

TEST_F(RichMessageJourney, AClaimedRichMessageBuildsEveryKindAndPlaysItsVideoAfterTheEntrance)
{
    openMessage(kRichLayout);
    // Opening the message is what claims it, and it does so once.
    EXPECT_EQ(server.calls("ClaimUserMessage").size(), 1u);
    // This document starts with a message_header and gets generic_alt; the damaged one further
    // down has a plain header and gets generic.
    EXPECT_EQ(popup().layoutName, "generic_alt");
    EXPECT_EQ(game.text("header.txt_name"), "Tivro Fashion");
    EXPECT_EQ(game.text("btn_set_1.btn_1"), "SHOP NOW");
    EXPECT_TRUE(game.showsText("Straight from the studio"));
    // The same key is shown as it stands in a later test, whose body leaves out "localize".
    EXPECT_FALSE(game.showsText("inbox_message_from")) << "localized where the body asks";
    EXPECT_TRUE(game.showsText("FROM"));
    EXPECT_TRUE(game.showsText(HudTopLayout::getFontSymbol("ticket") + " 12"));
    EXPECT_EQ(game.text("generic_daily_reward.title_reward_1"), "DIAMONDS");
    EXPECT_EQ(game.text("generic_daily_reward.title_reward_2"), "TICKETS");
    // The runway is a kind the popup does not know, so its children are skipped with it. The title
    // is a known kind, but children under it are not built either.
    EXPECT_FALSE(game.showsText("Never built"));
    EXPECT_FALSE(game.showsText("Nowhere"));

    // Children stack down from the top of the panel's node, and a reset container starts at its top again.
    auto& panel = module<ModularContainer>("panel");
    const float top = panel.find("container")->getContentSize().height;
    const auto& inner = module<ModularContainer>("inner");
    // y runs upward from the bottom, so a child at the top sits at the panel's height less its
    // own. Without the reset, "One" and "Two" would have pushed this container further down.
    EXPECT_FLOAT_EQ(inner.getPositionY(), top - inner.getContentSize().height);
    // The runway's action was due at time 0 and would have hidden the panel by now.
    EXPECT_TRUE(panel.isVisible()) << "the actions of an unknown kind are never scheduled";

    auto& video = module<ModularVideo>("clip");
    ASSERT_TRUE(video.getVideoPlayer());
    EXPECT_TRUE(video.getVideoPlayer()->isPlaying());
    game.advance(1);
    // A low bound on purpose: it tells a running clip from one stuck on its first frames without
    // depending on the exact frame rate.
    EXPECT_GT(video.getVideoPlayer()->framesShown(), 6);
    game.screenshot("StageModularPopupVideo");

    showConnectionError(true);
    // The error hides the player without removing it, so the same one comes back into view when
    // the error clears.
    EXPECT_FALSE(video.getVideoPlayer()->isVisible());
    showConnectionError(false);
    EXPECT_TRUE(video.getVideoPlayer()->isVisible());

    // Held, so that the new player cannot be given the old one's address.
    const engine::Ref<engine::VideoPlayer> before = video.getVideoPlayer();
    // Going to the background and back replaces the player. The old one must leave the popup and
    // the new one must be playing without a tap.
    game.background();
    game.foreground();
    game.settle();
    ASSERT_TRUE(video.getVideoPlayer());
    EXPECT_NE(video.getVideoPlayer(), before.get());
    EXPECT_FALSE(before->getParent()) << "the old player leaves the popup";
    EXPECT_TRUE(video.getVideoPlayer()->isPlaying());

    game.tap("btn_set_1.btn_1");
    game.waitForScene("ShopLevelOne");
}

TEST_F(RichMessageJourney, TheStudiosMessageToANewPlayerPlaysItsClipUnderItsTitle)
{
    openStudioMessage();
    EXPECT_TRUE(game.showsText("This season's studio"));
    EXPECT_TRUE(game.showsText("A first look at the pieces arriving in the shop this fall."));
    EXPECT_EQ(game.text("btn_set_1.btn_1"), "SHOP NOW");
    const auto* video = game.find<ModularVideo>("ModularVideo");
    // Both pointers are checked in one assertion, the module first, so a missing module fails here
    // and is not dereferenced.
    ASSERT_TRUE(video && video->getVideoPlayer());
    game.advance(1);
    EXPECT_GT(video->getVideoPlayer()->framesShown(), 6);
    game.screenshot("ModularPopupVideo");
}

TEST_F(RichMessageJourney, TimedActionsRunOneAFrameInListOrder)
{
    // Later than the opening takes to settle; the first action holds back those after it that are due sooner.
    openMessage(R"([
        {"element_name": "container", "unique_name": "a", "actions": [
            {"name": "set_visible", "target": "a", "time": 6.0, "value": false},
            {"name": "set_visible", "target": "nobody", "time": 0.5, "value": false},
            {"name": "set_visible", "target": "b", "time": 1.0, "value": false}
        ]},
        {"element_name": "container", "unique_name": "b"}
    ])");
    auto& first = module<ModularContainer>("a");
    auto& second = module<ModularContainer>("b");
    int frames = 0;
    // The limit of 600 frames keeps the loop finite; if the action never runs, the assertion after
    // it fails.
    for (; first.isVisible() && frames < 600; ++frames) {
        // b's own action is due at 1.0 second, long before a's at 6.0, yet b must stay visible
        // because it stands later in the list.
        EXPECT_TRUE(second.isVisible());
        game.step();
    }
    ASSERT_FALSE(first.isVisible());
    // Both remaining actions are overdue by now, but they take a frame each: one for the unknown
    // target, which changes nothing, and the next for b.
    EXPECT_TRUE(second.isVisible());
    game.step(); // the action for nobody
    EXPECT_TRUE(second.isVisible());
    game.step();
    EXPECT_FALSE(second.isVisible());
}

TEST_F(RichMessageJourney, ADamagedDocumentShowsWhatItCanAndAPathNeverPlays)
{
    openMessage(R"([
        {"element_name": "header", "title": "Just a title"},
        {"element_name": "video", "name": "../files/sample_clip.mp4", "unique_name": "clip"},
        {"element_name": "body", "text": "Still here"},
        {"element_name": "footer", "button": {"text": "Read more", "link": "https://tivro.example/news",
                                              "deep_link": {"Scene": "ShopLevelOne"}}}
    ])");
    EXPECT_EQ(popup().layoutName, "generic");
    EXPECT_EQ(game.text("header.txt_title"), "Just a title");
    EXPECT_TRUE(game.showsText("Still here"));
    const auto& video = module<ModularVideo>("clip");
    // A name with a path in it gives no player and marks the playback as failed, while the header,
    // body and footer around it are still built.
    EXPECT_FALSE(video.getVideoPlayer());
    EXPECT_TRUE(video.hasPlaybackFailed());

    game.tap("btn_set_1.btn_1");
    game.settle();
    // The button has both a link and a deep link, and the link wins: one page is opened and no
    // scene change takes the popup away.
    ASSERT_EQ(game.serviceCalls("loadUrlInWebView").size(), 1u);
    EXPECT_EQ(game.serviceCalls("loadUrlInWebView")[0][0], "https://tivro.example/news");
    EXPECT_EQ(game.popupName(), "ModularPopup") << "only the page opens";
}

TEST_F(RichMessageJourney, ABodyThatDoesNotAskToBeLocalizedShowsItsTextAsItStandsEvenWhenItIsAKey)
{
    openMessage(R"([{"element_name": "body", "text": "inbox_message_from"}])");
    EXPECT_TRUE(game.showsText("inbox_message_from"));
}

/// A bullet's hairline sets it off from what comes before: at the bullet's top and clear of its text, whether the
/// text takes one line or runs over several.
void expectHairlinesAtTheTopOfBullets()
{
    const ModularPopup& shown = *sceneStack().currentPopupAs<ModularPopup>();
    // A fatal assertion leaves only this helper and needs it to return void. It makes sure that
    // the two bullets really differ in height, as otherwise the long case would repeat the short
    // one.
    ASSERT_GT(shown.findModule("long")->getContentSize().height, shown.findModule("short")->getContentSize().height)
        << "the long text grew";
    for (const char* name : {"short", "long"}) {
        SCOPED_TRACE(name);
        const ModularBase& bullet = *shown.findModule(name);
        const engine::Node& line = *bullet.findOptional("sperator");
        const engine::Node& text = *bullet.findOptional("txt_message");
        // A node's top is its position plus the part of its height above the anchor: at y 10 with
        // anchor 0.5 and height 20, the top is 20 and the bottom 0.
        const float textTop = text.getPositionY() + (1 - text.getAnchorPoint().y) * text.getContentSize().height;
        const float textBottom = textTop - text.getContentSize().height;
        const float lineTop = line.getPositionY() + (1 - line.getAnchorPoint().y) * line.getContentSize().height;
        EXPECT_NEAR(lineTop, bullet.getContentSize().height, 0.5f) << "the line stands at the bullet's top";
        // The left side is the hairline's bottom edge, which may touch the text's top but not
        // cross it.
        EXPECT_GE(lineTop - line.getContentSize().height, textTop) << "clear of its text";
        EXPECT_GE(textBottom, 0) << "and the text stays inside its bullet";
    }
}

// The helper above looks for these two names, "short" and "long", so they must stay as they are.
constexpr const char* kBullets = R"([
    {"element_name": "bullet", "unique_name": "short", "txt": "Three new looks", "icon": "*"},
    {"element_name": "bullet", "unique_name": "long", "icon": "*", "txt":
     "Three new looks arrive in the shop this week, each with its own story, its own pieces and its own runway"}
])";

TEST_F(RichMessageJourney, OnAPhoneABulletKeepsItsHairlineAtItsTopOverOneLineOrSeveral)
{
    openMessage(kBullets);
    expectHairlinesAtTheTopOfBullets();
}

TEST_F(RichMessageJourney, OnATabletABulletKeepsItsHairlineAtItsTopOverOneLineOrSeveral)
{
    openMessage(kBullets, test::kTablet);
    expectHairlinesAtTheTopOfBullets();
}

TEST_F(RichMessageJourney, ALayoutThatIsNoListLeavesAPlainPopupThatCloses)
{
    // Valid JSON, but an object where a list is expected: no module is built from it, and the
    // popup still opens with a close button that works.
    openMessage(R"({"element_name": "title", "text": "Not a list"})");
    EXPECT_FALSE(game.showsText("Not a list"));
    game.tap("header.btn");
    game.waitForNoPopup();
}

TEST_F(RichMessageJourney, OnATabletTheMessageAndItsListFitTheWindow)
{
    openStudioMessage(test::kTablet);
    game.advance(1);
    game.screenshot("ModularPopupTablet");
    sceneStack().popAllPopup();
    game.waitForNoPopup();
    // This mail arrives while the inbox is already open, so the reload is needed before its row
    // can be tapped.
    mail(
        R"({"subject": "Your week in the closet", "content": "Three of your pieces went out on loan this week, and your house climbed two places on the runway."})");
    controller().reloadScene();
    game.settle();
    game.screenshot("InboxLevelOneTablet");
    game.tap("content.[#1].btn_action");
    game.waitForPopup("InboxMessagePopup");
    game.screenshot("InboxMessagePopupTablet");
}

TEST(ModularVideoTest, ThePosterSharesTheClipsNameUpToItsLastDot)
{
    // Only the last dot counts, so "studio.clip" stays whole; a name without a dot simply has the
    // ending added.
    EXPECT_EQ(ModularVideo::posterNameOf("studio.clip.mp4"), "studio.clip.jpg");
    EXPECT_EQ(ModularVideo::posterNameOf("studio"), "studio.jpg");
}

} // namespace
