/*
 * Builds the five-answer survey, keeps the current choice and passes control to the scene data's
 * onDone when the player submits or declines. One index ties together the rows of kAnswers, the
 * star handlers and answerButtons, so all three must stay in the same order. A tap goes through
 * choose, which records the value and sets the toggles; submitting hands that value to callServer
 * before onDone runs.
 */
#include "Layouts/PopupScenes/Events/EventRatingPopup.h"

#include "Layouts/PopupScenes/Events/EventRatingSceneData.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/BackKey.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/WidgetTree.h"

#include <string>

namespace velloquin {

REGISTER_SCENE(EventRatingPopup);

namespace {

// One answer: the button's name in the layout, the key of its text, and the number that goes out
// as "amount".
struct Answer {
    const char* button;
    const char* labelKey;
    int value;
};

// choose(0) picks -2 and choose(4) picks 2. The values must stay distinct, because clearCachedData
// finds the chosen button by its value.
constexpr Answer kAnswers[] = {
    {"btn_1", "really_didnt_like_it", -2}, {"btn_2", "it_was_okay", -1}, {"btn_3", "liked_it", 0},
    {"btn_4", "really_liked_it", 1},       {"btn_5", "loved_it", 2},
};

} // namespace

EventRatingPopup::EventRatingPopup()
{
    setKeypadEnabled(true);
}

void EventRatingPopup::onEnter()
{
    parseIfEmpty();
    PopupScene::onEnter();

    setLocalizedText("btn_action_1", "no_thanks", Fit::Shrink, TextFlags::UpperCase);
    onTap("btn_action_1", &EventRatingPopup::activateBtnClose);
    setLocalizedText("btn_action_2", "submit", Fit::Shrink, TextFlags::UpperCase);
    onTap("btn_action_2", &EventRatingPopup::activateSubmitBtn);

    setLocalizedText("txt_title", "rate_this_style_challange", Fit::Shrink);
    messageLabel = findLabel("txt_message");
    setLocalizedText("txt_message", "event_rating_message", Fit::Shrink);

    using Handler = void (EventRatingPopup::*)(engine::Node*);
    // Paired with kAnswers by index. The loop below runs to the size of kAnswers, so a new answer
    // needs a handler here and a slot in answerButtons too.
    constexpr Handler kHandlers[] = {&EventRatingPopup::activateStar1, &EventRatingPopup::activateStar2,
                                     &EventRatingPopup::activateStar3, &EventRatingPopup::activateStar4,
                                     &EventRatingPopup::activateStar5};
    for (std::size_t index = 0; index < std::size(kAnswers); ++index) {
        PlacableButton* button = findButton(kAnswers[index].button);
        // A button that the layout lacks is stored as null, and selectButtonsExcept skips it.
        answerButtons[index] = button;
        if (!button)
            continue;
        button->setLabel(localized(kAnswers[index].labelKey), Fit::Shrink);
        button->setActivateHandler({this, kHandlers[index]});
        button->setActivateTouchHandler({this, &EventRatingPopup::clearCachedData});
    }
}

void EventRatingPopup::onExit()
{
    // These are plain pointers to widgets found in onEnter, which looks them up again on the next
    // entry.
    answerButtons.fill(nullptr);
    messageLabel = nullptr;
    PopupScene::onExit();
}

void EventRatingPopup::activateStar1(engine::Node*)
{
    choose(0);
}

void EventRatingPopup::activateStar2(engine::Node*)
{
    choose(1);
}

void EventRatingPopup::activateStar3(engine::Node*)
{
    choose(2);
}

void EventRatingPopup::activateStar4(engine::Node*)
{
    choose(3);
}

void EventRatingPopup::activateStar5(engine::Node*)
{
    choose(4);
}

void EventRatingPopup::choose(int answer)
{
    hasChoice = true;
    chosenValue = kAnswers[answer].value;
    selectButtonsExcept(answerButtons[answer]);
}

// Turns the chosen button on and the others off. A null argument would turn them all off.
void EventRatingPopup::selectButtonsExcept(PlacableButton* chosen)
{
    for (PlacableButton* button : answerButtons) {
        if (button)
            button->setToggled(button == chosen);
    }
}

// Puts the toggles back after a tap or a cancelled touch. hasChoice has to be tested because
// chosenValue starts at 0, which is also the value of "liked_it": without the test, a cancelled
// touch before any choice would light the third button.
void EventRatingPopup::clearCachedData(engine::Node*, TouchEventType phase)
{
    // A button toggles itself when it is released; the chosen answer stays the only one that is on.
    if ((phase != TouchEventType::Tap && phase != TouchEventType::Cancelled) || !hasChoice)
        return;
    for (std::size_t index = 0; index < std::size(kAnswers); ++index) {
        if (kAnswers[index].value == chosenValue)
            selectButtonsExcept(answerButtons[index]);
    }
}

void EventRatingPopup::activateSubmitBtn(engine::Node* sender)
{
    if (submitted)
        return;
    // Without a choice only the message changes. The submitted flag is still unset, so the player
    // can pick an answer and press again.
    if (!hasChoice) {
        if (messageLabel)
            setLocalizedText("txt_message", "submit_msg", Fit::Shrink);
        return;
    }
    // Set before the call goes out, so that a second press returns at the top.
    submitted = true;
    const auto* data = sceneDataAs<EventRatingSceneData>();
    if (!data)
        return;
    setButtonsEnabled(this, false);
    callServer(nullptr, "SubmitEventRating",
               {{"event_id", std::to_string(data->getEventId())}, {"amount", std::to_string(chosenValue)}});
    data->onDone(sender);
}

void EventRatingPopup::activateBtnClose(engine::Node* sender)
{
    if (closed)
        return;
    closed = true;
    const auto* data = sceneDataAs<EventRatingSceneData>();
    if (!data)
        return;
    // The id is taken before onDone runs, so the log line below does not need the scene data
    // afterwards.
    const std::string eventId = std::to_string(data->getEventId());
    data->onDone(sender);
    Pixlog::logAction("Event", {{"action_item", "event_rating_survey"}, {"event_id", eventId}, {"success", "false"}});
}

void EventRatingPopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

void EventRatingPopup::setButtonsEnabled(engine::Node* node, bool enabled)
{
    if (enabled)
        PlacableContainer::enableTouchofChildren(node, true);
    else
        PlacableContainer::disableTouchofChildren(node, true);
}

void EventRatingPopup::onApplicationWillEnterForeground()
{
    postWork(this, "android_reportpopup_onApplicationWillEnterForeground_texture_update_worker",
             &EventRatingPopup::updateTexture);
}

void EventRatingPopup::updateTexture()
{
    updateAllTexturesOnNode(this);
}

} // namespace velloquin
