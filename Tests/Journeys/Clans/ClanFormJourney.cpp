// Creating a clan and changing one: the form's checks, what "create" and "update" send, and the popups of the quiz.
#include "Layouts/Clans/ClanEditFormLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/ClanCreateEditPopup.h"
#include "Layouts/PopupScenes/Clans/ClanCreateEditSceneData.h"
#include "Layouts/PopupScenes/Clans/GenericQuizPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"
#include "Platform/Preferences.h"
#include "Tests/Journeys/Clans/ClanFixture.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tests/Support/SlidingOut.h"
#include "Tests/Support/TextEntries.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/TextEditBox.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using namespace velloquin;
using ::testing::SizeIs;

class ClanFormJourney : public ClanFixture {
protected:
    ClanCreateEditPopup& openForm(std::int64_t clanId = 0)
    {
        auto data = engine::make<ClanCreateEditSceneData>();
        data->clanId = clanId;
        sceneStack().pushPopup("ClanCreateEditPopup", "modal", data, kReplacePrevious);
        game.waitForPopup("ClanCreateEditPopup");
        return *sceneStack().currentPopupAs<ClanCreateEditPopup>();
    }

    /// The head of house 1 opens its form from the header of the clan scene.
    void openTheHeadsFormFromTheClanScene()
    {
        game.launch({.account = R"({"clan_id": 1, "closet_level": 6})"});
        server.control("set_clan", R"({"clan_id": 1, "role": "leader"})");
        game.tap("nav_2.btn");
        game.waitForScene("ClanScene");
        game.tap("clan_header.btn_2");
        game.waitForPopup("ClanCreateEditPopup");
    }

    void typeName(const std::string& name)
    {
        game.tap("clan_form.field_title");
        game.type(name + "\n");
    }

    /// Each text entry takes the place of a label of body text, and writes as large.
    void expectEntriesWriteAsLargeAsTheirLabels()
    {
        std::vector<const TextEditBox*> boxes;
        for (const engine::Node* child : game.find("clan_form.txt_title")->getParent()->getChildren()) {
            if (const auto* box = dynamic_cast<const TextEditBox*>(child))
                boxes.push_back(box);
        }
        ASSERT_THAT(boxes, SizeIs(2));
        for (const auto& [box, labelPath] :
             {std::pair{boxes[0], "clan_form.txt_title"}, std::pair{boxes[1], "clan_form.txt_description"}}) {
            const auto* label = game.find<PlacableLabel>(labelPath);
            const float labelSize = label->getLbl()->getFontSize() * label->labelScale;
            EXPECT_GE(box->getFontSize(), 0.9f * labelSize) << labelPath;
        }
    }
};

TEST_F(ClanFormJourney, AnEmptyNameIsRefusedAndAGoodOneCreatesTheClanAndOpensIt)
{
    game.launch({.account = R"({"closet_level": 6})"});
    openForm();
    EXPECT_EQ(game.text("ClanCreateEditPopup.txt_title"), "CREATE A HOUSE");
    EXPECT_EQ(game.text("clan_form.txt_description_char_count"), "200 characters left");
    expectEntriesWriteAsLargeAsTheirLabels();
    game.tapText("CREATE");
    game.answerAlert("OK");
    game.settle();
    EXPECT_THAT(clanCalls("create"), SizeIs(0));

    // The field takes no hyphen, and what it holds is checked again before it is sent.
    typeName("Ivy-Lane");
    game.tap("clan_form.field_title");
    game.type(std::string(7, '\b').append("Ivy Lane\n"));
    EXPECT_EQ(game.text("clan_form.txt_title_char_count"), "22 characters left");
    game.tap("clan_form.invite_btn");
    game.screenshot("ClanCreateEditPopup");
    game.tapText("CREATE");
    game.waitForScene("ClanScene");
    ASSERT_THAT(clanCalls("create"), SizeIs(1));
    const auto created = clanCalls("create")[0];
    EXPECT_EQ(created["name"], "Ivy Lane");
    EXPECT_EQ(created["invite_only"], "true");
    EXPECT_FALSE(created.has("answers")) << "no quiz was taken";
    EXPECT_EQ(game.text("clan_header.txt_title"), "Ivy Lane");
}

TEST_F(ClanFormJourney, ARefusedCreateGivesTheFormBackWithItsTextsAndStoredAnswersGoWithTheNextOne)
{
    server.setToggle("enable_match_me_user", true);
    game.launch({.account = R"({"closet_level": 6})"});
    setPrefsString("user_fh_quiz_answers_" + HudTopLayout::getCachedUserIDAsString(), "1_0,2_1,3_1,4_0,5_0");
    auto& popup = openForm();
    typeName("Atelier Rose");
    game.tapText("CREATE");
    game.settle();
    ASSERT_THAT(clanCalls("create"), SizeIs(1));
    EXPECT_EQ(clanCalls("create")[0]["answers"], "1_0,2_1,3_1,4_0,5_0");
    ASSERT_TRUE(popup.getForm());
    EXPECT_EQ(popup.getForm()->getClanNameText(), "Atelier Rose") << "the name is typed already";
    EXPECT_EQ(popup.getRequestState(), ClanCreateEditPopup::kIdle);
    game.tapText("CREATE");
    game.settle();
    EXPECT_THAT(clanCalls("create"), SizeIs(2)) << "the button works again";
}

/// The return from the background drops the create on its way: the popup ends it as a failed one, with its form, its
/// texts and its create button, where it kept only its close and back buttons.
TEST_F(ClanFormJourney, ACreateThatTheBackgroundDroppedGivesTheFormBack)
{
    game.launch({.account = R"({"closet_level": 6})"});
    auto& popup = openForm();
    typeName("Atelier Rose");
    game.holdReply("Clan");
    game.tapText("CREATE");
    game.waitUntil([&] { return !clanCalls("create").empty(); }, "the create went out");
    ASSERT_EQ(popup.getRequestState(), ClanCreateEditPopup::kCreating);
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    EXPECT_EQ(popup.getRequestState(), ClanCreateEditPopup::kIdle);
    ASSERT_TRUE(popup.getForm());
    EXPECT_EQ(popup.getForm()->getClanNameText(), "Atelier Rose") << "the name is typed already";
    game.tapText("CREATE");
    game.settle();
    EXPECT_THAT(clanCalls("create"), SizeIs(2)) << "the button works again";
}

/// A server notice on another call drops the create as the return does, and no return follows: the form comes back all
/// the same.
TEST_F(ClanFormJourney, ACreateThatANoticeOnAnotherCallDroppedGivesTheFormBack)
{
    game.launch({.account = R"({"closet_level": 6})"});
    auto& popup = openForm();
    typeName("Atelier Rose");
    test::noticeOnAnotherCallDuring(game, server, [&] { game.tapText("CREATE"); });
    EXPECT_THAT(clanCalls("create"), SizeIs(1));
    ASSERT_EQ(game.popupName(), "ClanCreateEditPopup");
    EXPECT_EQ(popup.getRequestState(), ClanCreateEditPopup::kIdle);
    ASSERT_TRUE(popup.getForm());
    EXPECT_EQ(popup.getForm()->getClanNameText(), "Atelier Rose");
    game.tapText("CREATE");
    game.settle();
    EXPECT_THAT(clanCalls("create"), SizeIs(2)) << "the button works again";
}

/// The cross stays on while a create is out. Closed, the form slides out, and the refusal that comes meanwhile puts no
/// entry back: the entries stand over every view, and stood unfaded over the screen beneath until the form had gone.
TEST_F(ClanFormJourney, AFormClosedWhileItsCreateIsOutPutsNoEntryBackWhenTheRefusalComes)
{
    game.launch({.account = R"({"closet_level": 6})"});
    const engine::Ref<PopupScene> form = &openForm();
    typeName("Atelier Rose");
    game.holdReply("Clan", R"({"ResponseMetadata": {"status": 1}})");
    game.tapText("CREATE");
    game.waitUntil([&] { return !clanCalls("create").empty(); }, "the create went out");
    game.tap("btn_close");
    game.step();
    ASSERT_FALSE(sceneStack().isOnStack(form.get()));
    ASSERT_TRUE(form->isRunning()) << "the refusal comes as the form slides out";
    EXPECT_EQ(test::framesShowingUntilItHasGone(game, *form, [] { return runningTextBox() != nullptr; }), 0);
    EXPECT_EQ(game.popupName(), "");
}

/// A leave that the return drops gives the edit and leave buttons back.
TEST_F(ClanFormJourney, ALeaveThatTheBackgroundDroppedGivesTheButtonsBack)
{
    game.launch({.account = R"({"clan_id": 1, "closet_level": 6})"});
    server.control("set_clan", R"({"clan_id": 1, "role": "leader"})");
    game.tap("nav_2.btn");
    game.waitForScene("ClanScene");
    // Away from the clan scene, whose return closes every popup.
    SwitchSceneManager::switchScene(SceneType::Events);
    game.waitForScene(SwitchSceneManager::getNameFromSceneType(SceneType::Events));
    openForm(1);
    game.holdReply("Clan");
    game.tap("footer.btn_set_2.btn_2");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("OK");
    game.waitUntil([&] { return !clanCalls("leave").empty(); }, "the leave went out");
    game.waitForPopup("ClanCreateEditPopup");
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    ASSERT_EQ(game.popupName(), "ClanCreateEditPopup");
    game.tap("footer.btn_set_2.btn_1");
    game.settle();
    EXPECT_THAT(clanCalls("update"), SizeIs(1)) << "the edit button works again";
}

TEST_F(ClanFormJourney, WithoutStoredAnswersCreateOpensTheQuizAsAPlayerWithoutAHouseAndSendsNothing)
{
    server.setToggle("enable_match_me_user", true);
    game.launch({.account = R"({"closet_level": 6})"});
    openForm();
    typeName("Atelier Rose");
    game.tapText("CREATE");
    game.waitForPopup("MatchMeQuizPopup");
    EXPECT_THAT(clanCalls("create"), SizeIs(0));
    const auto* quiz = sceneStack().currentPopup->sceneDataAs<GenericQuizPopupSceneData>();
    ASSERT_TRUE(quiz);
    EXPECT_TRUE(quiz->createFlow);
    EXPECT_EQ(quiz->quizSource, GenericQuizPopupSceneData::Source::Houseless);
    for (const auto& pixel : server.pixels("Event"))
        EXPECT_NE(pixel["funnel_action"], "match_me_inbox") << "the quiz was not opened from the inbox";
}

TEST_F(ClanFormJourney, TheLeaderEditsTheClanAndIsToldToHandItOverBeforeLeaving)
{
    openTheHeadsFormFromTheClanScene();
    EXPECT_EQ(game.text("footer.btn_set_2.btn_1"), "EDIT");
    game.screenshot("ClanCreateEditPopupEdit");

    game.tap("footer.btn_set_2.btn_2");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("OK");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Make one of your co-leaders the head"));
    game.tapText("OK");
    game.waitForNoPopup();

    game.tap("clan_header.btn_2");
    game.waitForPopup("ClanCreateEditPopup");
    game.tap("footer.btn_set_2.btn_1");
    game.waitForScene("ClanScene");
    ASSERT_THAT(clanCalls("update"), SizeIs(1));
    EXPECT_EQ(clanCalls("update")[0]["name"], "Atelier Rose");
    EXPECT_EQ(clanCalls("update")[0]["clan_id"], "1");
}

/// A leave that a server notice answered is told by the notice alone: the form's own dialog of the refusal repeated it,
/// and its OK closed every popup. The form keeps its fields for a save.
TEST_F(ClanFormJourney, ALeaveThatANoticeAnsweredIsToldOnceAndTheFormStays)
{
    openTheHeadsFormFromTheClanScene();
    auto& popup = *sceneStack().currentPopupAs<ClanCreateEditPopup>();
    game.tap("footer.btn_set_2.btn_2");
    game.waitForPopup("ConfirmationPopup");
    confirmALeaveThatANoticeAnswers(game, server);

    EXPECT_FALSE(sceneStack().isCurrentPopup("ConfirmationPopup")) << "no dialog of the form's own repeats the notice";
    EXPECT_FALSE(game.showsText(kLeaveNoticeMessage));
    ASSERT_TRUE(sceneStack().isCurrentPopup("ClanCreateEditPopup"));
    EXPECT_EQ(server.account()["clan_id"].GetInt(), 1);
    ASSERT_TRUE(popup.getForm());
    EXPECT_EQ(popup.getForm()->getClanNameText(), "Atelier Rose") << "the name's entry is back";
    game.tap("footer.btn_set_2.btn_1");
    game.waitForScene("ClanScene");
    EXPECT_THAT(clanCalls("update"), SizeIs(1)) << "the save button works";
}

TEST_F(ClanFormJourney, TheQuizPopupsExplainTheQuizAndOpenTheNewClan)
{
    game.launch();
    sceneStack().pushPopup("ClanOptionPopup", "generic");
    game.waitForPopup("ClanOptionPopup");
    game.tapText("CREATE A HOUSE");
    game.waitForPopup("ClanCreateQuizInfoPopup");
    EXPECT_TRUE(game.showsText("answer five questions"));
    EXPECT_TRUE(game.isShown("[=OK]")) << "the button that starts the quiz";
    game.back();
    game.waitForPopup("ClanOptionPopup");
    sceneStack().popAllPopup(false, true);
    game.waitForNoPopup();

    server.setAccount(R"({"clan_id": 1})");
    hud().loadUserData();
    game.settle();

    sceneStack().pushPopup("ClanCreateQuizCompletePopup", "generic", engine::make<GenericPopupSceneData>());
    game.waitForPopup("ClanCreateQuizCompletePopup");
    EXPECT_TRUE(game.showsText("Your house is ready"));
    game.tapText("OK");
    game.waitForScene("ClanScene");
}

} // namespace
} // namespace test
