#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// What the quiz that matches a player with a clan is opened with.
class GenericQuizPopupSceneData : public GenericPopupSceneData {
public:
    enum class Source { MatchMeInbox = 0, FirstTimeClan = 1, GlassIcon = 2, Houseless = 3 };

    Source quizSource = Source::MatchMeInbox;
    /// Shows the result page instead of the questions.
    bool showResult = false;
    /// The quiz placed the player in the clan `matchedClanName`.
    bool matched = false;
    /// The quiz is taken before creating a clan.
    bool createFlow = false;
    std::string matchedClanName;
};

} // namespace velloquin
