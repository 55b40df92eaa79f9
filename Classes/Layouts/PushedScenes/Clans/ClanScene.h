#pragma once

#include "Layouts/PushedScenes/Framework/LevelOne.h"

namespace velloquin {

/// The player's clan: its members, chat and runway rally, by tab.
// TODO: not built yet. It is not registered, so it never opens, and it opts nobody in to the rally.
class ClanScene : public LevelOne {
public:
    /// Opts the player in to the clan's runway rally.
    void setRallyParticipationOn() {}
    /// Shows the chat tab, where a member can ask a leader to start the rally.
    void goToChat() { tabActionThree(nullptr); }
    /// Shows the rally tab afresh, once a claim of rally pieces is over.
    void refreshRallyTab(engine::Node* /*sender*/ = nullptr) { tabActionTwo(nullptr); }
    /// Rebuilds the scene when it is shown again.
    void setShouldReloadScene(bool /*reload*/) {}
};

} // namespace velloquin
