// The new player's name and picture popup, as a guided flow opens it: the picture goes through the picker and the
// upload, a name that another player holds is refused and can be tried again or left for later, a name that a return
// from the background gives up on can be saved again, and the flow hears each of its buttons once.
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Tutorials/NufChangeNamePopup.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/OfflineTrip.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/TextEditBox.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <string>

namespace velloquin {
namespace {

/// One step that opens the popup; its buttons count their taps and give touch back, as the next step would.
constexpr const char* kNameFlow = R"({"mandatory_steps": [{"type": "NAVIGATE", "popup": "NufChangeNamePopup",
    "layout": "generic",
    "scene_data": {"type": "NufChangeNamePopupSceneData", "title": "nuf_name_title", "btn_text_1": "nuf_name_later",
                   "btn_text_2": "nuf_name_save", "text": "nuf_name_body"},
    "btn_1_action_indecies": [1, 3], "btn_2_action_indecies": [2, 3],
    "observe": [{"event": "ASK_NAME", "eval": "*", "action_indecies": [0]}],
    "actions": [{"type": "ENTER_STATE"},
                {"type": "WRITE_DATA", "data_write_path": "sessionData.later", "data_type": "long", "increment": true},
                {"type": "WRITE_DATA", "data_write_path": "sessionData.saved", "data_type": "long", "increment": true},
                {"type": "ENABLE_TOUCH"}]}]})";

/// As the new players' tutorial has it: a tap on a button holds touches back until the popup goes, or until the name
/// fails; the flow gives them back then.
constexpr const char* kHoldingFlow = R"({"mandatory_steps": [{"type": "NAVIGATE", "popup": "NufChangeNamePopup",
    "layout": "generic",
    "scene_data": {"type": "NufChangeNamePopupSceneData", "title": "nuf_name_title", "btn_text_1": "nuf_name_later",
                   "btn_text_2": "nuf_name_save", "text": "nuf_name_body"},
    "observe": [{"event": "ASK_NAME", "eval": "*", "action_indecies": [0]},
                {"event": "REMOVE_POPUP", "eval": "NufChangeNamePopup", "eval_state": "ACTIVE", "action_indecies": [1]},
                {"event": "ACTION_FAILED", "eval": "SetUserDetails", "eval_state": "ACTIVE", "action_indecies": [2]}],
    "actions": [{"type": "ENTER_STATE"}, {"type": "EXIT_AND_ENTER_NEXT_STEP"}, {"type": "ENABLE_TOUCH"}]}]})";

/// Another player's name; the field takes letters and digits only.
constexpr const char* kTakenName = "Nova";

class NewPlayerNameJourney : public test::Journey {
protected:
    NufChangeNamePopup& open(desktop::DeviceProfile device = test::kPhone, const std::string& account = "{}",
                             const char* flow = kNameFlow)
    {
        server.control("create_account", StringUtil::format(R"({"state": {"user_name": "%s"}})", kTakenName));
        game.launch({.device = {.profile = device}, .account = account});
        GuidedFlowManager::singleton()->initGuidedFlow(970, "name", flow, 0);
        GuidedFlowManager::fireEvent("ASK_NAME", "*");
        game.waitForPopup("NufChangeNamePopup");
        return popup();
    }

    static NufChangeNamePopup& popup() { return *sceneStack().currentPopupAs<NufChangeNamePopup>(); }
    static std::string stored(const std::string& key) { return GuidedFlowManager::getUtil()->sessionData()[key]; }

    void typeName(const std::string& name)
    {
        ASSERT_NE(popup().getTextBox(), nullptr);
        game.tap(*popup().getTextBox());
        game.type(name + "\n");
        game.settle();
    }

    /// Where the picture shows: a player without one sees the placeholder's silhouette over the picture's button.
    void tapPicture()
    {
        ProfilePicLayout* picture = popup().getProfilePic();
        ASSERT_NE(picture, nullptr);
        game.tapAt(picture->getWorldBoundingBox().center());
    }

    /// The label of the dialog's button, as it shows.
    static std::string shown(const std::string& key) { return StringUtil::getUpperString(localized(key)); }
};

TEST_F(NewPlayerNameJourney, ATooSmallPhotoIsRefusedAndALargerOneIsUploadedAndShown)
{
    open();
    // The picker picks its small photo unless told otherwise.
    tapPicture();
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(localized("localization_small_img")));
    EXPECT_TRUE(server.calls("UploadImage").empty());
    game.tapText(localized("localization_ok"));
    game.waitForPopup("NufChangeNamePopup");

    game.phone().choosePhoto(640);
    tapPicture();
    game.waitUntil([&] { return !server.calls("UploadImage").empty(); }, "the upload");
    game.waitUntil([] { return !popup().isUploadInProgress(); }, "the uploaded picture");
    EXPECT_TRUE(popup().isInputEnabled());
    EXPECT_EQ(stored("later"), "") << "no button was tapped";
}

TEST_F(NewPlayerNameJourney, WhileThePictureUploadsTheFirstTwoButtonsWaitForItsAnswer)
{
    open();
    game.phone().choosePhoto(640);
    game.holdReply("UploadImage");
    tapPicture();
    game.waitUntil([&] { return !server.calls("UploadImage").empty(); }, "the upload on its way");
    ASSERT_TRUE(popup().isUploadInProgress());

    game.tapText(shown("nuf_name_later"));
    game.tapText(shown("nuf_name_save"));
    game.settle();
    EXPECT_EQ(game.popupName(), "NufChangeNamePopup");
    EXPECT_EQ(stored("later"), "");
    EXPECT_EQ(stored("saved"), "");
    EXPECT_TRUE(server.calls("SetUserDetails").empty());

    game.releaseReplies();
    game.waitUntil([] { return !popup().isUploadInProgress(); }, "the uploaded picture");
    game.tapText(shown("nuf_name_later"));
    game.waitForNoPopup();
    EXPECT_EQ(stored("later"), "1");
}

TEST_F(NewPlayerNameJourney, AnEmptyFieldIsSentAsAnEmptyNameAndANameStopsAtTwentyFiveCharacters)
{
    open();
    game.tapText(shown("nuf_name_save"));
    game.waitForPopup("ConfirmationPopup");
    EXPECT_EQ(server.calls("SetUserDetails").back()["user_name"], "") << "the current name is only the hint";

    game.tapText(shown("name_exists_try_again"));
    game.waitForPopup("NufChangeNamePopup");
    typeName("Abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(popup().getTextBox()->getText(), "Abcdefghijklmnopqrstuvwxy");
    game.tapText(shown("nuf_name_save"));
    game.waitForNoPopup();
    EXPECT_EQ(server.account()["user_name"].GetString(), std::string("Abcdefghijklmnopqrstuvwxy"));
}

TEST_F(NewPlayerNameJourney, ATakenNameCanBeTriedAgainAndAFreeOneClosesThePopup)
{
    NufChangeNamePopup& name = open();
    game.screenshot("NufChangeNamePopup.empty");
    typeName("nOVA");
    game.tapText(shown("nuf_name_save"));
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(localized("name_exists_text")));
    EXPECT_EQ(server.calls("SetUserDetails").back()["user_name"], "nOVA") << "taken, in whatever letter case";
    EXPECT_EQ(name.getTextBox(), nullptr) << "the field leaves while the dialog covers it";

    game.tapText(shown("name_exists_try_again"));
    game.waitForPopup("NufChangeNamePopup");
    ASSERT_NE(popup().getTextBox(), nullptr);
    typeName("NovaVale");
    game.screenshot("NufChangeNamePopup.typed");
    game.tapText(shown("nuf_name_save"));
    game.waitForNoPopup();
    EXPECT_EQ(server.calls("SetUserDetails").size(), 2u);
    EXPECT_EQ(server.account()["user_name"].GetString(), std::string("NovaVale"));
    EXPECT_EQ(stored("saved"), "2") << "the flow hears the button before each request";
    EXPECT_EQ(stored("later"), "");
}

TEST_F(NewPlayerNameJourney, LaterAfterATakenNameClosesBothAndTellsTheFlowOnce)
{
    open(test::kTablet);
    typeName(kTakenName);
    game.tapText(shown("nuf_name_save"));
    game.waitForPopup("ConfirmationPopup");
    game.screenshot("NufChangeNamePopup.taken");
    game.tapText(shown("name_exists_later"));
    game.waitForNoPopup();
    EXPECT_EQ(stored("later"), "1");
    const auto pixels = server.pixels("Event");
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](const auto& pixel) {
        return pixel["item_type"] == "tip_username_exists" && pixel["action_item"] == "tip_popup_tap";
    }));
}

TEST_F(NewPlayerNameJourney, TheSameNameClosesWithoutARequestAndOnlyTheFirstBackPressCounts)
{
    open(test::kPhone, R"({"user_name": "Mira"})");
    typeName("Mira");
    game.tapText(shown("nuf_name_save"));
    game.waitForNoPopup();
    EXPECT_TRUE(server.calls("SetUserDetails").empty());

    GuidedFlowManager::singleton()->removeAllGuidedFlows();
    GuidedFlowManager::singleton()->initGuidedFlow(971, "name", kNameFlow, 0);
    GuidedFlowManager::fireEvent("ASK_NAME", "*");
    game.waitForPopup("NufChangeNamePopup");
    game.back();
    game.back();
    game.waitForNoPopup();
    EXPECT_EQ(stored("later"), "1");
}

TEST_F(NewPlayerNameJourney, ANameThatTheReturnFromTheBackgroundDropsCanBeSavedAgain)
{
    open(test::kPhone, "{}", kHoldingFlow);
    typeName("NovaVale");
    game.holdReply("SetUserDetails");
    game.tapText(shown("nuf_name_save"));
    game.step(5);
    ASSERT_FALSE(engine::eventDispatcher().isEnabled()) << "the flow holds touches back while the name is on its way";

    // The player leaves with the name on its way and comes back offline: the calls still out are given up, and the
    // return's own check waits for the network.
    test::leaveAndComeBackOffline(game);

    ASSERT_EQ(game.popupName(), "NufChangeNamePopup");
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());
    EXPECT_TRUE(popup().isInputEnabled());
    game.tapText(shown("nuf_name_save"));
    game.waitForNoPopup();
    EXPECT_EQ(server.account()["user_name"].GetString(), std::string("NovaVale"));
}

TEST_F(NewPlayerNameJourney, ANameQueuedBehindAnotherCallThatTheReturnDropsCanBeSavedAgain)
{
    open(test::kPhone, "{}", kHoldingFlow);
    typeName("NovaVale");
    // The first return's call for the player's data keeps the name waiting behind it.
    game.holdReply("GetUserData");
    game.background();
    game.foreground();
    game.tapText(shown("nuf_name_save"));
    game.step(5);
    ASSERT_FALSE(engine::eventDispatcher().isEnabled()) << "the flow holds touches back while the name is on its way";

    test::leaveAndComeBackOffline(game);

    ASSERT_EQ(game.popupName(), "NufChangeNamePopup");
    EXPECT_TRUE(server.calls("SetUserDetails").empty()) << "the name never left";
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());
    EXPECT_TRUE(popup().isInputEnabled());
    // The return gave up the call for the player's data too, which held every later call back until its reply.
    game.tapText(shown("nuf_name_save"));
    game.waitForNoPopup();
    EXPECT_EQ(server.calls("SetUserDetails").size(), 1u);
    EXPECT_EQ(server.account()["user_name"].GetString(), std::string("NovaVale"));
}

} // namespace
} // namespace velloquin
