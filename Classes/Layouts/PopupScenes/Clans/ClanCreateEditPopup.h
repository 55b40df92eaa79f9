#pragma once

#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"
#include "Network/DroppedCalls.h"

#include <cstdint>
#include <string>

namespace velloquin {

class ClanEditFormLayout;
class GameJSONValue;

/// The page on which a player creates a clan or, as its leader or a co-leader, changes its name, description and
/// privacy, or leaves it. It holds the clan form and sends "create", "update" and "leave". With match-me on, a player
/// who has never taken the quiz takes it before the clan is made.
class ClanCreateEditPopup : public ModalPopupScene {
public:
    enum RequestState : int { kIdle = 0, kCreating = 1, kUpdating = 2 };

    ClanCreateEditPopup();

    void onEnter() override;
    void onExit() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void onBackBtnPressed(engine::Node* sender = nullptr) override;
    void onCloseBtnPressed(engine::Node* sender = nullptr) override;
    void onApplicationWillEnterForeground() override;

    void activateCreateClan(engine::Node* sender = nullptr);
    void activateLeaveClan(engine::Node* sender = nullptr);
    void confirmLeaveClan(engine::Node* sender = nullptr);
    void cancelLeaveClan(engine::Node* sender = nullptr);
    void clanCreateCB(const GameJSONValue& data, bool success, bool handled);
    void clanLeaveCallback(const GameJSONValue& data, bool success, bool handled);
    void enableButtons(bool enabled);
    /// The invalid-name alert has closed.
    void alertClosed();
    void activateBtnClose(engine::Node* sender = nullptr);
    void closeTryAgainPopup(engine::Node* sender = nullptr) { cancelLeaveClan(sender); }

    int getRequestState() const { return requestState_; }
    ClanEditFormLayout* getForm() const { return form_; }

private:
    void onBackKey(engine::Event* event) override;
    void saveTexts();
    void rebuildTextBoxes();
    void hearDroppedRequest();
    void endDroppedRequest();

    int requestState_ = kIdle;
    std::int64_t clanId_ = 0;
    /// Owned by the main container.
    ClanEditFormLayout* form_ = nullptr;
    std::string savedName_;
    std::string savedDescription_;
    bool backKeyHandled_ = false;
    /// A "leave" is on its way.
    bool leaving_ = false;
    /// Hears of the request that a notice on another call drops.
    DroppedCalls droppedRequest_;
};

} // namespace velloquin
