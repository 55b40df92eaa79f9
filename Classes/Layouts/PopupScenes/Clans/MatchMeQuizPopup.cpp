/*
 * Runs a five-question quiz that matches the player with a clan, and shows its outcome as a second
 * instance of the same popup, told apart by showResult. Entering the quiz also checks membership,
 * which may end it or first ask the player to leave a clan or cancel an application. The last
 * answer sends the match request or, in the create flow, opens the clan form. Leave, match and
 * cancel each have a pending flag, which the reply clears and which the drop listener and the
 * foreground return read to end or repeat the request.
 */
#include "Layouts/PopupScenes/Clans/MatchMeQuizPopup.h"

#include "Chat/ChatClient.h"
#include "Chat/ChatMessage.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Clans/ClanLeaving.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Clans/HousePicLayout.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/ClanCreateEditSceneData.h"
#include "Layouts/PopupScenes/Clans/GenericClanSettingsSceneData.h"
#include "Layouts/PopupScenes/Clans/GenericQuizPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PushedScenes/Clans/ClanScene.h"
#include "Network/ActionDataManager.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/Services/BackKey.h"
#include "UI/Layout/LayoutHelper.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

#include <utility>

namespace velloquin {

using engine::Node;
using Source = GenericQuizPopupSceneData::Source;

REGISTER_SCENE(MatchMeQuizPopup);

namespace {

// The interface version the quiz needs; with another one checkAndHandleIfInHouse shows a notice
// whose button closes all popups.
constexpr int kModernInterface = 3;
// An answer records the side of the tapped button, not the key of its text: on the third question
// the left button shows match_me_a4_right and still gives 0.
constexpr int kLeftAnswer = 0;
constexpr int kRightAnswer = 1;

std::int32_t userId()
{
    return HudTopLayout::getCachedUserID();
}

std::string upper(const std::string& text)
{
    return StringUtil::getUpperString(text, HudTopLayout::getSelectedLanguageCode());
}

// The node is unused; the parameter lets the function serve as a tap handler as well as be called
// directly.
void closeAllPopups(Node*)
{
    sceneStack().popAllPopup(false, false);
}

void popTop(Node*)
{
    sceneStack().popPopup(false);
}

/// A packaged picture as the node's texture.
void showPackagedPicture(DynamicButton* picture, const std::string& file, bool round)
{
    // Callers pass the result of findOptional straight in, so a layout without the picture is
    // passed over here.
    if (!picture)
        return;
    if (engine::Texture* texture = engine::textureCache().addImage(file)) {
        picture->fadeInOnLoad = false;
        picture->swapTexture(texture);
        if (round)
            picture->createCircleShader();
    }
}

/// Confirmation dialogs of the quiz hide the quiz while they show.
void ask(Confirmation confirmation, bool hidePrevious = true)
{
    // The leave prompt and the closing question pass false for hidePrevious, which leaves the quiz
    // in view behind them.
    showConfirmation(std::move(confirmation), {.hidePrevious = hidePrevious});
}

} // namespace

MatchMeQuizPopup::MatchMeQuizPopup()
    // The third and fourth questions take the keys numbered 4 and 3, and show the "right" text on the left.
    : questionKeys{"match_me_q1", "match_me_q2", "match_me_q4", "match_me_q3", "match_me_q5"},
      leftAnswerKeys{"match_me_a1_left", "match_me_a2_left", "match_me_a4_right", "match_me_a3_right",
                     "match_me_a5_left"},
      rightAnswerKeys{"match_me_a1_right", "match_me_a2_right", "match_me_a4_left", "match_me_a3_left",
                      "match_me_a5_right"}
{
    layoutName = "generic";
    setKeypadEnabled(true);
    // The leave goes out from the prompt, which stays over the quiz until the reply: a reply lost to the background
    // would leave the prompt with its buttons off, unless the quiz hears of the return under it.
    hearsReturnWhileCovered = true;
}

MatchMeQuizPopup::~MatchMeQuizPopup()
{
    setKeypadEnabled(false);
}

const GenericQuizPopupSceneData* MatchMeQuizPopup::quizData() const
{
    // The result may be null, so callers check it; without data the popup acts as a plain quiz,
    // with neither result page nor create flow.
    return sceneDataAs<GenericQuizPopupSceneData>();
}

void MatchMeQuizPopup::onEnter()
{
    parseIfEmpty();
    GenericPopup::onEnter();
    // Handlers already on the header button are removed first, or a tap would run them as well as
    // the question that activateChooseToClose asks.
    removeTapHandlers("header.btn");
    onTap("header.btn", &MatchMeQuizPopup::activateChooseToClose);
    const GenericQuizPopupSceneData* data = quizData();
    if (data && data->showResult) {
        loadQuizComplete(data->matched);
    } else {
        // The first question is in place before the membership check, whose dialogs then open over
        // it.
        showQuestion(0);
        checkAndHandleIfInHouse();
    }
    resizePopupToContent();
}

// The questions

void MatchMeQuizPopup::showQuestion(int index)
{
    // Adds its row to whatever the list holds, so answer() clears the list before it asks for the
    // next question. An index outside 0 to 4 changes nothing.
    PlacableScrollView* list = getScrollView();
    if (!list || index < 0 || index >= kQuestionCount)
        return;
    PlacableLayout* row = createAndParseLayout("quiz");
    const std::string number = std::to_string(index + 1);
    if (auto* question = row->findOptional<DynamicButton>("question_img")) {
        // The height is taken from the width to make the picture square: 600 by 400 becomes 600 by
        // 600.
        const engine::Size square{question->getContentSize().width, question->getContentSize().width};
        question->setContentSize(square);
        question->setOldSize(square);
        // Picture files are numbered by the position shown, not by the text key: index 2 takes
        // fashion_house_quiz_question_3.jpeg although its text is match_me_q4.
        showPackagedPicture(question, "fashion_house_quiz_question_" + number + ".jpeg", false);
    }
    showPackagedPicture(row->findOptional<DynamicButton>("answer_1_img"),
                        "fashion_house_quiz_question_" + number + "_1" + ".jpeg", true);
    showPackagedPicture(row->findOptional<DynamicButton>("answer_2_img"),
                        "fashion_house_quiz_question_" + number + "_2" + ".jpeg", true);
    row->setText("txt_question", upper(localized(questionKeys[static_cast<std::size_t>(index)])), Fit::Shrink);
    row->setText("txt_question_num", StringUtil::format("%d/5", index + 1));

    const auto label = [](const std::string& key) {
        // A lookup that gives back the key itself counts as a missing text, and the button is left
        // blank instead of showing the raw key.
        const std::string text = localized(key);
        return text == key ? std::string() : upper(text);
    };
    const std::pair<const char*, const std::string*> buttons[] = {
        {"answer_1_btn", &leftAnswerKeys[static_cast<std::size_t>(index)]},
        {"answer_2_btn", &rightAnswerKeys[static_cast<std::size_t>(index)]}};
    for (const auto& [path, key] : buttons) {
        row->setText(path, label(*key), Fit::Shrink);
        // The tag carries the question's index to answer(), which has no other way to tell which
        // question a tapped button belongs to.
        if (PlacableButton* button = row->findButton(path))
            button->setTag(index);
    }
    row->onTap("answer_1_btn", TapHandler(this, &MatchMeQuizPopup::activateAnswerLeft));
    row->onTap("answer_2_btn", TapHandler(this, &MatchMeQuizPopup::activateAnswerRight));
    addRow(row);
}

void MatchMeQuizPopup::activateAnswerLeft(Node* button)
{
    answer(button, kLeftAnswer);
}

void MatchMeQuizPopup::activateAnswerRight(Node* button)
{
    answer(button, kRightAnswer);
}

void MatchMeQuizPopup::answer(Node* button, int value)
{
    // Once submitQuiz has locked the answers, a further tap neither changes them nor sends them a
    // second time.
    if (answersLocked || !button)
        return;
    const int index = button->getTag();
    // With two answers stored, tag 2 appends the third and tag 1 overwrites the second. A tag
    // beyond the next free place stores nothing, so the list has no gaps.
    if (index == static_cast<int>(answers.size()))
        answers.push_back(value);
    else if (index >= 0 && index < static_cast<int>(answers.size()))
        answers[static_cast<std::size_t>(index)] = value;
    // Indexes 0 to 3 lead on to the next question, and index 4 submits.
    if (index < kQuestionCount - 1) {
        getScrollView()->clearData(0, false);
        showQuestion(index + 1);
        resizePopupToContent();
    } else {
        submitQuiz(button);
    }
}

// Pairs each answer with its question number, counted from 1: the answers 0, 1, 1 become
// "1_0,2_1,3_1".
std::string MatchMeQuizPopup::answersText(const std::vector<int>& answers)
{
    std::string text;
    for (std::size_t index = 0; index < answers.size(); ++index)
        text += (index ? "," : "") + std::to_string(index + 1) + "_" + std::to_string(answers[index]);
    return text;
}

// A number outside the enumeration, such as the -1 that sendMatchRequest passes when there is no
// data, gives an empty name.
std::string MatchMeQuizPopup::sourceName(int quizSource)
{
    switch (static_cast<Source>(quizSource)) {
    case Source::MatchMeInbox:
        return "match_me_inbox";
    case Source::FirstTimeClan:
        return "first_time_clan";
    case Source::GlassIcon:
        return "glass_icon";
    case Source::Houseless:
        return "houseless";
    }
    return {};
}

// Comes from the last answer with its button, or from the foreground return with null. The second
// case sends the stored answers again and has no button to turn off.
void MatchMeQuizPopup::submitQuiz(Node* button)
{
    const std::string text = answersText(answers);
    setChildEnabled("header.btn", false);
    if (Node* row = button && !answers.empty() ? button->getParent() : nullptr) {
        // Climbs from the button to the nearest enclosing PlacableLayout, through which the answer
        // button can be addressed by its path. If there is none, no button is turned off.
        while (row && !dynamic_cast<PlacableLayout*>(row))
            row = row->getParent();
        if (auto* quiz = dynamic_cast<PlacableLayout*>(row))
            quiz->setChildEnabled(answers.back() == kLeftAnswer ? "answer_1_btn" : "answer_2_btn", false);
    }
    answersLocked = true;
    // The answers are stored under the player's own id before the flow divides, so they are kept
    // in the create flow too and whatever the match request brings.
    setPrefsString(kAnswersPreference + std::to_string(userId()), text);
    const GenericQuizPopupSceneData* data = quizData();
    // The create flow sends no match request: the quiz leads straight to the form for a new clan.
    if (data && data->createFlow) {
        continueCreateFlow();
        return;
    }
    sendMatchRequest();
}

void MatchMeQuizPopup::sendMatchRequest()
{
    ActionParams parameters{{"sign_up", "yes"}, {"answers", answersText(answers)}};
    const GenericQuizPopupSceneData* data = quizData();
    // An unknown source is left out of the request instead of being sent empty.
    if (const std::string source = sourceName(data ? static_cast<int>(data->quizSource) : -1); !source.empty())
        parameters.set({"source", source});
    // The flag and the listener are in place before the call goes out, so a reply or a drop finds
    // them whenever it comes.
    matchRequestPending = true;
    hearDroppedRequests();
    callServer(this, "FindClanMatchMe", parameters, &MatchMeQuizPopup::quizCompleteCallback);
}

// Also called by the drop listener with empty data and no success, which leads to the page for a
// player who was not placed.
void MatchMeQuizPopup::quizCompleteCallback(const GameJSONValue&, bool success, bool)
{
    droppedRequests_.stop();
    matchRequestPending = false;
    if (success)
        ChatClient::getInstance()->joinRoom();
    launchQuizComplete(success);
}

// The result page

void MatchMeQuizPopup::launchQuizComplete(bool matched)
{
    // The name comes from the cached user and that user's cached clan. If either is absent it
    // stays empty, and without a user name no broadcast is prepared either.
    std::string clanName;
    if (matched) {
        std::string userName;
        if (const auto user = readModel<UserDataObject>(userId())) {
            userName = user->userName;
            if (const auto clan = readModel<ClanDataObject>(user->clanId))
                clanName = clan->name;
        }
        if (!userName.empty()) {
            const std::string broadcast = ChatMessage::createTextMsg(
                0, "", StringUtil::format(localized("new_clan_member"), userName), ChatMessage::Type::Broadcast, 0, 0);
            hud().setShouldSendChatMessageWhenConnected(true, broadcast);
        }
    }
    // Departure: closed with every popup (for a link or a server's instruction) while the match was out, the quiz may
    // still be sliding out when the reply comes. The match counts, and the house hears of its new member, but no page
    // of the outcome opens: it came up over the screen the player had been taken to.
    if (!sceneStack().isOnStack(this))
        return;
    auto data = engine::make<GenericQuizPopupSceneData>();
    data->showResult = true;
    data->matched = matched;
    data->quizSource = Source::MatchMeInbox;
    data->createFlow = false;
    data->matchedClanName = clanName;
    // The handlers stay empty because this instance is about to be popped; the new instance wires
    // the taps to itself in loadQuizComplete.
    const FooterButtonOptions shown{.disableAllOnTap = true, .spinnerWhenDisabled = false, .showWithoutHandler = true};
    if (matched) {
        // A placed player gets no close button, just the one that leads to the clan.
        data->setShowCloseButton(false);
        data->setupButtonByIndex(1, localized("match_me_show_me"), {}, shown);
    } else {
        data->setupButtonByIndex(1, localized("match_me_search"), {}, shown);
        // The count of buttons set here decides which button set loadQuizComplete must wire, so
        // its test on matched and isCreationLocked has to agree with this one.
        if (!isCreationLocked())
            data->setupButtonByIndex(2, localized("match_me_create"), {}, shown);
    }
    data->phonePaddingOverride = 1;
    data->tabletPaddingOverride = 1;
    sceneStack().popPopup(true);
    sceneStack().pushPopup("MatchMeQuizPopup", "generic", data, kReplacePrevious);
}

engine::Node* MatchMeQuizPopup::createQuizSpacer(float phone, float other, float width) const
{
    // With a minimum scale of 1.5, a spacer given 40 and 80 is 60 high on a phone and 120 on other
    // devices.
    const float height = Placer::getMinScale() * (DeviceInfo::isDevicePhone() ? phone : other);
    return LayoutHelper::getInstance()->addGenericSpacer(true, height, width);
}

void MatchMeQuizPopup::loadQuizComplete(bool matched)
{
    const GenericQuizPopupSceneData* data = quizData();
    PlacableLayout* picture = createAndParseLayout("generic_img_house");
    showPackagedPicture(picture->findOptional<DynamicButton>("img"), "fashion_house_feature.jpeg", false);
    std::string photo;
    int photoVersion = 0;
    // Without a cached user or clan the photo stays empty and its version 0, and the house picture
    // is still created with them.
    if (const auto user = readModel<UserDataObject>(userId())) {
        if (const auto clan = readModel<ClanDataObject>(user->clanId)) {
            photo = clan->clanPhoto;
            photoVersion = clan->clanPhotoVersion;
        }
    }
    if (Node* pic = picture->findOptional("pic"))
        pic->addChild(createLayout<HousePicLayout>(photo, photoVersion, false, pic));
    addRow(picture);
    // The picture row sets the width of the spacers below it.
    const float width = picture->getContentSize().width;
    addRow(createQuizSpacer(40, 80, width));

    PlacableLayout* title = createAndParseLayout("generic_title");
    const std::string name = data ? data->matchedClanName : std::string();
    title->setText("txt_message",
                   matched ? upper(StringUtil::format(localized("match_me_joined_title"), name))
                           : upper(localized("match_me_no_join_title")),
                   Fit::Shrink);
    addRow(title);
    addRow(createQuizSpacer(30, 60, width));

    PlacableLayout* body = createAndParseLayout("generic_txt");
    // The text grows the row's height instead of shrinking, so a long translation stays readable;
    // onEnter sizes the popup after the rows are in.
    if (body->findOptional<PlacableLabel>("txt_message"))
        body->setText("txt_message", localized(matched ? "match_me_joined_body" : "match_me_no_join_body"),
                      Fit::GrowHeight);
    addRow(body);
    addRow(createQuizSpacer(40, 80, width));

    // One button is shown after a match or while creation is locked, two otherwise. The first
    // button of either set searches, unless the player was matched.
    if (matched || isCreationLocked()) {
        onTap("btn_set_1.btn_1", matched ? TapHandler(this, &MatchMeQuizPopup::activateShowMe)
                                         : TapHandler(this, &MatchMeQuizPopup::activateSearch));
        setChildEnabled("btn_set_1.btn_1", true);
    } else {
        onTap("btn_set_2.btn_1", &MatchMeQuizPopup::activateSearch);
        onTap("btn_set_2.btn_2", &MatchMeQuizPopup::activateCreate);
        setChildEnabled("btn_set_2.btn_1", true);
        setChildEnabled("btn_set_2.btn_2", true);
    }
}

bool MatchMeQuizPopup::isCreationLocked() const
{
    // With no progress tracker in the cache, creation counts as open.
    const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(userId());
    return tracker && tracker->lockedFeatures.clanCreate;
}

void MatchMeQuizPopup::activateShowMe(Node*)
{
    // The modern interface has a clan scene to switch to; with another one the result page is
    // popped and the clan popup opens on its about tab.
    if (HudTopLayout::getUserUIVersion() == kModernInterface) {
        SwitchSceneManager::switchScene(SceneType::Clan);
        return;
    }
    sceneStack().popPopup(true);
    goToClanPopup(-1, kClanAboutTab, false);
}

void MatchMeQuizPopup::activateSearch(Node*)
{
    goToClanSearch({});
}

void MatchMeQuizPopup::activateCreate(Node*)
{
    // The feature decides which creation form opens. The same choice is made in
    // continueCreateFlow, so a change to one usually belongs in both.
    if (!isFeatureOn(Feature::AdvancedClanSearch)) {
        sceneStack().pushPopup("ClanCreateEditPopup", "modal", engine::make<ClanCreateEditSceneData>(),
                               kReplacePrevious);
        return;
    }
    // The player's current clan id decides the form's footer: 0 gives the create button, while a
    // clan would give leave and save.
    auto data = GenericClanSettingsSceneData::forUserClan(readField(userId(), &UserDataObject::clanId));
    sceneStack().popPopup(true);
    sceneStack().pushPopup("GenericClanSettingsPopup", "generic", data, kReplacePrevious);
}

void MatchMeQuizPopup::continueCreateFlow()
{
    if (!isFeatureOn(Feature::AdvancedClanSearch)) {
        sceneStack().pushPopup("ClanCreateEditPopup", "modal", engine::make<ClanCreateEditSceneData>(),
                               kReplacePrevious);
        return;
    }
    auto data = GenericClanSettingsSceneData::forUserClan(readField(userId(), &UserDataObject::clanId));
    // This is what sets this path apart from activateCreate: closing the form asks first, since
    // the player has come through the quiz to reach it.
    data->setShowConfirmOnExit(true);
    sceneStack().pushPopup("GenericClanSettingsPopup", "generic", data, kReplacePrevious);
}

// The membership check

void MatchMeQuizPopup::checkAndHandleIfInHouse()
{
    // Each of these notices has one button, and it closes all popups, so the quiz cannot go on
    // past them. The checks run from interface to user, clan and leadership, as each needs what
    // the one before it established.
    const auto okButton = [](const std::string& title, const std::string& body) {
        ask({.title = localized(title),
             .body = localized(body),
             .yesLabel = localized("localization_ok"),
             .yesHandler = TapHandler(&closeAllPopups)});
    };
    if (HudTopLayout::getUserUIVersion() != kModernInterface) {
        okButton("wrong_ui_match_me_title", "wrong_ui_match_me_body");
        return;
    }
    // The ids are copied out so that the model handle ends with its block, and the later steps
    // work on plain numbers.
    std::int32_t clanId = 0;
    std::int32_t pendingClanId = 0;
    {
        const auto user = readModel<UserDataObject>(userId());
        if (!user) {
            okButton("match_me_errror_title", "match_me_errror_body");
            return;
        }
        clanId = user->clanId;
        pendingClanId = user->pendingClanId;
    }
    // A player without a clan may go on at once, unless an application is pending: yes then
    // cancels it and no closes everything.
    if (clanId < 1) {
        const GenericQuizPopupSceneData* data = quizData();
        if (data && data->quizSource == Source::MatchMeInbox)
            Pixlog::logAction(
                "Event",
                {{"action_item", "Click"}, {"funnel_action", "match_me_inbox"}, {"action_taken", "initiate_quiz"}});
        if (pendingClanId > 0)
            ask({.title = localized("error_title_fashion_house_cant_join"),
                 .body = localized("error_msg_fashion_house_exisiting_request"),
                 .yesLabel = localized("error_msg_fashion_house_exisiting_request_yes"),
                 .noLabel = localized("error_msg_fashion_house_exisiting_request_no"),
                 .yesHandler = TapHandler(this, &MatchMeQuizPopup::cancelPendingRequest),
                 .noHandler = TapHandler(&closeAllPopups)});
        return;
    }
    bool leader = false;
    {
        const auto clan = readModel<ClanDataObject>(clanId);
        if (!clan) {
            okButton("match_me_errror_title", "match_me_errror_body");
            return;
        }
        // A leader is turned away here and is not offered the leave prompt that other members get.
        leader = clan->leaders.contains(userId());
    }
    if (leader) {
        okButton("match_me_leader_title", "match_me_leader_body");
        return;
    }
    // The prompt is posted instead of opened here. The flag stays set until showLeavePopup runs,
    // so a return to the foreground can show a prompt that is still due.
    leavePromptDue = true;
    postWork(this, "match_me_show_leave", &MatchMeQuizPopup::showLeavePopup);
}

void MatchMeQuizPopup::showLeavePopup()
{
    leavePromptDue = false;
    ask({.title = localized("match_me_leave_title"),
         .body = localized("match_me_leave_body"),
         .yesLabel = localized("match_me_yes_leave"),
         .noLabel = localized("match_me_no_stay"),
         .yesHandler = TapHandler(this, &MatchMeQuizPopup::leaveClan),
         .noHandler = TapHandler(this, &MatchMeQuizPopup::activateNoStay)},
        false);
}

void MatchMeQuizPopup::activateNoStay(Node*)
{
    Pixlog::logAction("Event", {{"action_item", "clan"}, {"operation", "getinfo"}, {"funnel_action", "quit_quiz"}});
    closeAllPopups(nullptr);
}

void MatchMeQuizPopup::leaveClan(Node*)
{
    // The buttons go off while the leave is out, so it cannot be sent twice; clanLeaveCallback
    // turns them on again when the request fails without a message.
    if (auto* prompt = sceneStack().currentPopupAs<ConfirmationPopup>())
        prompt->setButtonsEnabled(prompt, false);
    Pixlog::logAction("Event", {{"action_item", "Click"},
                                {"operation", "getinfo"},
                                {"funnel_action", "confirm_popup"},
                                {"action_taken", "initiate_quiz_close"}});
    sendLeave();
}

void MatchMeQuizPopup::sendLeave()
{
    // Set before the call so that the drop listener and the foreground return know a leave is out.
    // The clan id is read anew with each sending.
    leaveRequestPending = true;
    hearDroppedRequests();
    callServer(this, "Clan",
               {{"operation", "leave"}, {"clan_id", std::to_string(readField(userId(), &UserDataObject::clanId))}},
               &MatchMeQuizPopup::clanLeaveCallback);
}

// Success closes the prompt and uncovers the quiz. A refusal with a message closes both and shows
// the message. A failure without one leaves the prompt up.
void MatchMeQuizPopup::clanLeaveCallback(const GameJSONValue& data, bool success, bool)
{
    droppedRequests_.stop();
    leaveRequestPending = false;
    if (success) {
        // The clean-up waits for the cached user to show no clan; a success that leaves a clan id
        // there just closes the prompt.
        if (readField(userId(), &UserDataObject::clanId) == 0)
            localLeaveCleanUp(true);
        sceneStack().popPopup(true);
        // The reply kept from before the leave is discarded, so it is not used for a player who is
        // no longer in that clan.
        ActionDataManager::singleton()->removeCachedAction("GetFrenzyBoard");
        return;
    }
    if (const std::string message = data["ResponseMetadata"]["message"].GetString(); !message.empty()) {
        // The first pop takes the prompt and the second the quiz beneath it. The message's handler
        // is a free function, so it does not depend on this popup.
        sceneStack().popPopup(true);
        sceneStack().popPopup(true);
        showConfirmation({.title = "",
                          .body = message,
                          .yesLabel = localized("localization_ok"),
                          .noLabel = localized("cancel"),
                          .yesHandler = TapHandler(&closeAllPopups)});
        return;
    }
    // Without a word from the server the prompt stays, and may be answered again.
    if (auto* prompt = sceneStack().currentPopupAs<ConfirmationPopup>())
        prompt->setButtonsEnabled(prompt, true);
}

void MatchMeQuizPopup::localLeaveCleanUp(bool markScene)
{
    // The chat is forgotten in either case. A reply also marks the clan scene for reloading if it
    // is the current one; the foreground return passes false and leaves the scene alone.
    clan_leaving::forgetClanChat();
    if (auto* scene = markScene ? sceneStack().currentSceneAs<ClanScene>() : nullptr)
        scene->setShouldReloadScene(true);
}

void MatchMeQuizPopup::cancelPendingRequest(Node*)
{
    const std::int32_t pendingClanId = readField(userId(), &UserDataObject::pendingClanId);
    // A second tap while the cancel is out, or an application that has gone meanwhile, sends
    // nothing.
    if (cancelRequestPending || pendingClanId < 1)
        return;
    cancelRequestPending = true;
    hearDroppedRequests();
    callServer(this, "Clan", {{"operation", "cancel"}, {"clan_id", std::to_string(pendingClanId)}},
               &MatchMeQuizPopup::clanCancelHandler);
}

// The outcome is not looked at: the dialog closes on success, on failure, on a drop, and when a
// return finds no application left.
void MatchMeQuizPopup::clanCancelHandler(const GameJSONValue&, bool, bool)
{
    droppedRequests_.stop();
    cancelRequestPending = false;
    sceneStack().popPopup(true);
}

// Closing and the foreground

void MatchMeQuizPopup::activateChooseToClose(Node*)
{
    const GenericQuizPopupSceneData* data = quizData();
    // The result page has nothing to lose, so it closes without a question.
    if (data && data->showResult) {
        sceneStack().popAllPopup(false, false);
        return;
    }
    const bool createFlow = data && data->createFlow;
    // No, through popTop, takes away just this question and returns to the quiz; yes closes all
    // popups. In the create flow the wording speaks of the settings instead of the quiz.
    ask({.title = localized("are_you_sure"),
         .body = localized(createFlow ? "clan_really_close_settings" : "clan_really_close_quiz"),
         .yesLabel = upper(localized(createFlow ? "confirm" : "match_me_leave_quiz")),
         .noLabel = upper(localized(createFlow ? "cancel" : "continue")),
         .yesHandler = TapHandler(this, &MatchMeQuizPopup::activateClose),
         .noHandler = TapHandler(&popTop),
         .disableCloseButton = true},
        false);
}

void MatchMeQuizPopup::activateClose(Node*)
{
    Pixlog::logAction("Event", {{"action_item", "Click"},
                                {"operation", "getinfo"},
                                {"funnel_action", "match_me_popup"},
                                {"action_taken", "close"}});
    closeAllPopups(nullptr);
}

void MatchMeQuizPopup::onBackKey(engine::Event* event)
{
    const GenericQuizPopupSceneData* data = quizData();
    // handleBackKey runs first, so it gets the event on the result page too, although nothing is
    // closed there.
    if (handleBackKey(BackKeyKind::Popup, event, this) && !(data && data->showResult))
        activateChooseToClose(nullptr);
}

/// A server notice on another call drops the leave, the match or the cancel too, and no return follows: each ends there
/// as a reply without a word from the server, where the quiz stayed locked, or the dialog's yes did nothing, for good.
/// A match ends as its own notice ends it, in the outcome in which the player was not placed. The request went out
/// after the notice all the same, and is not sent again: a second sign-up or leave would meet the first one's outcome.
/// The return's own drop is left to its hook.
void MatchMeQuizPopup::hearDroppedRequests()
{
    droppedRequests_.listen(this, [this](const DroppedCall& call) {
        // Both the leave and the cancel go out as "Clan", so the action alone does not tell them
        // apart; the pending flags decide which one ends.
        if ((call.action != "Clan" && call.action != "FindClanMatchMe") || call.cause != DropCause::Notice)
            return;
        // The empty value holds no message, so clanLeaveCallback takes its last branch and gives
        // the prompt its buttons back.
        if (leaveRequestPending)
            clanLeaveCallback(GameJSONValue(), false, false);
        if (matchRequestPending)
            quizCompleteCallback(GameJSONValue(), false, false);
        if (cancelRequestPending)
            clanCancelHandler(GameJSONValue(), false, false);
    });
}

void MatchMeQuizPopup::onApplicationWillEnterForeground()
{
    // Shows a prompt whose posted work has not run yet; showLeavePopup clears the flag.
    if (leavePromptDue)
        showLeavePopup();
    if (leaveRequestPending) {
        // A clan id still above 0 means the leave is not reflected in the cached user, so it is
        // sent again. With 0 it has taken effect, and the steps of a successful reply are done
        // here, as that reply may not come.
        if (readField(userId(), &UserDataObject::clanId) > 0) {
            leaveClan(nullptr);
        } else {
            localLeaveCleanUp(false);
            sceneStack().popPopup(true);
            ActionDataManager::singleton()->removeCachedAction("GetFrenzyBoard");
            leaveRequestPending = false;
        }
    }
    // A pending match implies that this is not the create flow, so submitQuiz goes through to
    // sendMatchRequest with the answers already stored.
    if (matchRequestPending)
        submitQuiz(nullptr);
    // The return drops a cancel of the application on its way, and with it the reply that closes its dialog, whose
    // yes would then do nothing any more: the cancel is sent again, as the leave and the match are. With no application
    // left to cancel, the dialog closes as that reply would have closed it.
    if (std::exchange(cancelRequestPending, false)) {
        // The flag was cleared by the exchange before this test; were it still set,
        // cancelPendingRequest would stop at its guard and send nothing.
        if (readField(userId(), &UserDataObject::pendingClanId) > 0)
            cancelPendingRequest(nullptr);
        else
            clanCancelHandler(GameJSONValue(), false, false);
    }
}

} // namespace velloquin
