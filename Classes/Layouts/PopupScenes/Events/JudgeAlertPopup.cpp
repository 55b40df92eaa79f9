/*
 * Introduces the voting on an event or, in report mode, asks whether a look should be reported.
 * The popup data chooses between the two, and both use the same three buttons with different
 * labels and actions. Voting and answering "no" clear the popups away and uncover the board, exit
 * switches to the events, and a report goes to the server first and clears the popups when the
 * answer is in.
 */
#include "Layouts/PopupScenes/Events/JudgeAlertPopup.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Feed/StoryDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Events/EventPicture.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/JudgeAlertPopupData.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"

#include <utility>

namespace velloquin {

REGISTER_SCENE(JudgeAlertPopup);

void openVotingHelpArticle()
{
    const std::int32_t storyId = hud().facts.gameVotingStoryId;
    // Without the article in the cache no popup is pushed, so the player does not leave the
    // current one for an empty page.
    if (!readModel<StoryDataObject>(storyId))
        return;
    auto article = engine::make<ArticleLevelTwoPopupSceneData>();
    article->setModuleDataId(storyId);
    sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", article, kReplacePrevious);
}

JudgeAlertPopup::JudgeAlertPopup()
{
    // Needed for the back key to reach onBackKey.
    setKeypadEnabled(true);
}

bool JudgeAlertPopup::init()
{
    // Refuses to start without data of the right type. alertData() relies on this and dereferences
    // the data without a test.
    return sceneDataAs<JudgeAlertPopupData>() && PopupScene::init();
}

const JudgeAlertPopupData& JudgeAlertPopup::alertData() const
{
    return *sceneDataAs<JudgeAlertPopupData>();
}

void JudgeAlertPopup::parseLayout()
{
    // Looked up before the base class parses, so that a missing event leaves no half-filled panel
    // behind.
    const auto event = readModel<EventDataObject>(alertData().eventId);
    if (!event)
        return;
    PopupScene::parseLayout();

    // In report mode "btn_action_3" says yes and "btn_action_2" says no. "No" shares its action
    // with the vote button of the introduction, since both simply return to the board.
    if (alertData().reportMode) {
        setVisibleAndEnabled("btn_action_1", false);
        onTap("btn_action_3", &JudgeAlertPopup::onBtnReport);
        setLocalizedText("btn_action_3", "yes", Fit::Shrink);
        onTap("btn_action_2", &JudgeAlertPopup::onBtnJudge);
        setLocalizedText("btn_action_2", "no", Fit::Shrink);
        setText("txt_title", event->moduleHeaderTitle, Fit::Shrink);
        setLocalizedText("txt_message", "inappropriate");
    } else {
        onTap("btn_action_1", &JudgeAlertPopup::onBtnGotoStory);
        setLocalizedText("btn_action_1", "how_voting_works", Fit::Shrink);
        onTap("btn_action_3", &JudgeAlertPopup::onBtnJudge);
        setLocalizedText("btn_action_3", "vote", Fit::Shrink, TextFlags::UpperCase);
        onTap("btn_action_2", &JudgeAlertPopup::onBtnExit);
        setLocalizedText("btn_action_2", "exit", Fit::Shrink);
        // Hides the exit button when the data offers no way out; its handler is set all the same.
        if (!alertData().showExit)
            setVisibleAndEnabled("btn_action_2", false);
        setText("txt_title", event->moduleHeaderTitle, Fit::Shrink);
        setText("txt_message", event->votingCriteria);
    }
    if (auto* picture = find<DynamicButton>("img"))
        showEventPicture(*picture, *event);
}

void JudgeAlertPopup::onBtnGotoStory(engine::Node* sender)
{
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    // The press toggles the menu, so it is made only when the menu is open and has to close before
    // the article comes up.
    if (hud().isMenuOpen())
        hud().settingsBtnPressed(nullptr);
    openVotingHelpArticle();
}

void JudgeAlertPopup::onBtnJudge(engine::Node*)
{
    // Clears all popups and not just this one, so that the voting board beneath is free again.
    sceneStack().popAllPopup(false, false);
}

void JudgeAlertPopup::onBtnExit(engine::Node*)
{
    SwitchSceneManager::switchScene(SceneType::Events);
    sceneStack().popPopup(false);
    if (hud().isMenuOpen())
        hud().settingsBtnPressed(nullptr);
}

void JudgeAlertPopup::onBtnReport(engine::Node* sender)
{
    // Departure: one report for each time the question is put: a second tap would report the look twice.
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    callServer(this, "ReportOutfit", {{"outfit_id", alertData().outfitId}}, &JudgeAlertPopup::getReportOutfitData);
}

void JudgeAlertPopup::getReportOutfitData(const GameJSONValue&, bool, bool)
{
    // Refused or not, the player has said their piece: nothing more is shown.
    sceneStack().popAllPopup(false, false);
}

void JudgeAlertPopup::onBackKey(engine::Event* event)
{
    // The back key is given the exit action in both modes, also when the exit button is hidden.
    // The member flag is handed over to mark a key press that is still being handled.
    closePopupOnBackKey(handlingBackKey_, event, this, [this] { onBtnExit(nullptr); });
}

} // namespace velloquin
