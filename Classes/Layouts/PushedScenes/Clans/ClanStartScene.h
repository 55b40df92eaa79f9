#pragma once

#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Network/DroppedCalls.h"

#include <cstdint>

namespace velloquin {

class GameJSONValue;
class PlacableButton;

/// The clan tab of a player who belongs to no clan, in the modern interface with match-me on: a picture, a title, a
/// text and four points about clans, and one button to the clan options. While the player waits for an answer to an
/// application, a card with a cancel button takes the button's place, at the top.
class ClanStartScene : public LevelOne {
public:
    ClanStartScene();
    ~ClanStartScene() override;

    void onEnter() override;
    void onExit() override;
    void reloadScene() override;
    void sceneRegainedFocus() override;
    void onApplicationWillEnterForeground() override;
    void createModules() override;
    /// The scene asks nothing of its own when it loads.
    void runRequests() override { LevelOne::runRequests(); }

    void activateFind(engine::Node* sender);
    void activateCancelClan(engine::Node* sender);
    void sendCancel();
    void clanCancelRequest(const GameJSONValue& data, bool success, bool handled);
    /// Takes the pending-request card out of the list and lets it go.
    void cleanupAlert();

    /// The player sees the clan tab for the first time.
    bool isFirstTimeVisit() const { return firstTimeVisit_; }
    std::int64_t getPendingClanId() const { return pendingClanId_; }

private:
    void rebuild();
    void addSpacer();

    bool firstTimeVisit_ = false;
    /// Disabled until the player comes back to the scene.
    PlacableButton* findButton_ = nullptr;
    std::int64_t pendingClanId_ = 0;
    engine::Ref<PlacableLayout> pendingCard_;
    bool cancelInProgress_ = false;
    /// Hears of the cancel that a notice on another call drops.
    DroppedCalls droppedCancel_;
};

} // namespace velloquin
