#pragma once

#include "Layouts/PopupScenes/Clans/ClanQuizMessagePopup.h"

namespace velloquin {

/// Tells a player who is about to create a clan that the match-me quiz comes first. Its one button, of the opener's
/// data, starts the quiz.
class ClanCreateQuizInfoPopup : public ClanQuizMessagePopup {
public:
    void onEnter() override;
};

} // namespace velloquin
