#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Network/DroppedCalls.h"

#include <string>
#include <vector>

namespace velloquin {

class GameJSONValue;
class GenericQuizPopupSceneData;

/// The match-me quiz: five picture questions, each with a left and a right answer, after which the server places
/// the player in a fitting clan. Pushed again with the result, the same popup shows whether the player was placed.
/// On the way to creating a clan the answers are only stored, and the settings form follows.
class MatchMeQuizPopup : public GenericPopup {
public:
    static constexpr int kQuestionCount = 5;
    static constexpr const char* kAnswersPreference = "user_fh_quiz_answers_";

    MatchMeQuizPopup();
    ~MatchMeQuizPopup() override;

    void onEnter() override;
    void onApplicationWillEnterForeground() override;

    // Taps
    void activateChooseToClose(engine::Node* sender = nullptr);
    void activateAnswerLeft(engine::Node* button);
    void activateAnswerRight(engine::Node* button);
    void activateShowMe(engine::Node* sender = nullptr);
    void activateSearch(engine::Node* sender = nullptr);
    void activateCreate(engine::Node* sender = nullptr);
    void activateClose(engine::Node* sender = nullptr);
    void activateNoStay(engine::Node* sender = nullptr);
    void leaveClan(engine::Node* sender = nullptr);
    void cancelPendingRequest(engine::Node* sender = nullptr);

    // Replies
    void quizCompleteCallback(const GameJSONValue& data, bool success, bool handled);
    void clanLeaveCallback(const GameJSONValue& data, bool success, bool handled);
    void clanCancelHandler(const GameJSONValue& data, bool success, bool handled);

    /// "1_0,2_1,...": each recorded answer after its question's number.
    static std::string answersText(const std::vector<int>& answers);
    /// The "source" of a quiz source; empty for one without.
    static std::string sourceName(int quizSource);

    const std::vector<int>& getAnswers() const { return answers; }

private:
    void onBackKey(engine::Event* event) override;
    const GenericQuizPopupSceneData* quizData() const;
    void showQuestion(int index);
    void answer(engine::Node* button, int value);
    void submitQuiz(engine::Node* button);
    void sendMatchRequest();
    void continueCreateFlow();
    void checkAndHandleIfInHouse();
    void showLeavePopup();
    void sendLeave();
    void hearDroppedRequests();
    void localLeaveCleanUp(bool markScene);
    void launchQuizComplete(bool matched);
    void loadQuizComplete(bool matched);
    bool isCreationLocked() const;
    engine::Node* createQuizSpacer(float phone, float other, float width) const;

    std::vector<std::string> questionKeys;
    std::vector<std::string> leftAnswerKeys;
    std::vector<std::string> rightAnswerKeys;
    std::vector<int> answers;
    bool leaveRequestPending = false;
    bool matchRequestPending = false;
    bool answersLocked = false;
    bool leavePromptDue = false;
    bool cancelRequestPending = false;
    /// Hears of the requests that a notice on another call drops.
    DroppedCalls droppedRequests_;
};

} // namespace velloquin
