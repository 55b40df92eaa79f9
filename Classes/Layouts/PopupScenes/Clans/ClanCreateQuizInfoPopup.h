#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

namespace velloquin {

/// Tells a player who is about to create a clan that the match-me quiz comes first. Its one button, of the opener's
/// data, starts the quiz.
class ClanCreateQuizInfoPopup : public GenericPopup {
public:
    void onEnter() override;

protected:
    void onBackKey(engine::Event* event) override;

private:
    bool backKeyHandled_ = false;
};

} // namespace velloquin
