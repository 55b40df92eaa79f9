#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Network/DroppedCalls.h"

namespace velloquin {

class GameJSONValue;
class GenericSendMembersPopupSceneData;

/// The inbox message that offers a clan leader the players whom the match-me quiz finds. Its button checks that the
/// player leads an open clan, offers to open one that takes invited members only, and signs the clan up.
class SendMembersInboxMessage : public GenericPopup {
public:
    SendMembersInboxMessage();
    ~SendMembersInboxMessage() override;

    void onEnter() override;
    void onApplicationWillEnterForeground() override;

    void activateSendMembers(engine::Node* sender = nullptr);
    void activateClose(engine::Node* sender = nullptr);
    void editClanToOpen(engine::Node* sender = nullptr);
    void clanEditCB(const GameJSONValue& data, bool success, bool handled);

    int getLeaderClanId() const { return leaderClanId; }

private:
    const GenericSendMembersPopupSceneData* messageData() const;
    void addRows(const GenericSendMembersPopupSceneData& data);
    void showSender(const GenericSendMembersPopupSceneData& data);
    engine::Node* createMessageSpacer(float phone, float other, float width) const;
    void runSendMembersAction();
    void showSuccess();
    void showFailure(const std::string& titleKey, const std::string& bodyKey);
    void sendOpenRequest();

    int leaderClanId = 0;
    bool openRequestPending = false;
    /// Hears of the opening that a notice on another call drops.
    DroppedCalls droppedOpening_;
};

} // namespace velloquin
