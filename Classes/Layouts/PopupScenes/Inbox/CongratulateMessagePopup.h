#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Layouts/PopupScenes/Inbox/CongratulateMessagePopupSceneData.h"
#include "Network/DroppedCalls.h"

#include <array>
#include <cstdint>

namespace velloquin {

class GameJSONValue;
class PlacableButton;
class UserOutfitDataObject;

/// Congratulates those who entered an event with a garment borrowed from the player: the recipient, three ready-made
/// messages to choose from, and a send button that belongs to the opener.
class CongratulateMessagePopup : public GenericPopup {
public:
    CongratulateMessagePopup();
    ~CongratulateMessagePopup() override;

    void onEnter() override;
    void onExit() override;
    void onApplicationWillEnterForeground() override;

    /// Does nothing while a send is under way.
    void activateBtnClose(engine::Node* sender = nullptr) override;
    virtual int getSelectedTextIndex() const { return selectedTextIndex; }
    virtual void setSelectedTextIndex(int index) { selectedTextIndex = index; }
    virtual std::int32_t getSendToUserId() const { return sendToUserId; }
    virtual void setSendToUserId(long userId) { sendToUserId = static_cast<std::int32_t>(userId); }
    virtual std::int64_t getOutfitId() const { return outfitId; }
    virtual void setOutfitId(long long id) { outfitId = id; }
    virtual bool getActionRunning() const { return actionRunning; }
    virtual void setActionRunning(bool running) { actionRunning = running; }

    /// Sends the chosen message; the opener's footer button calls it.
    void sendCongratulateMessage();
    void congratulateCallback(const GameJSONValue& data, bool success, bool handled);
    void activateSelectText(engine::Node* sender);
    void togggleButtonsSelectedState(PlacableButton* chosen);
    void showUserProfile(engine::Node* sender);
    void showMessageSentAnimation();

private:
    using MessageRows = std::array<PlacableLayout*, 3>;

    void setUpCongratulateButtons(PlacableLayout* row1, PlacableLayout* row2, PlacableLayout* row3);
    void setCongratulateText(PlacableLayout* row1, PlacableLayout* row2, PlacableLayout* row3, std::int64_t look);
    static void setEvenTextSizes(PlacableLayout* const (&rows)[3]);
    void setMailToData(PlacableLayout* row, std::int64_t look);
    static UserOutfitDataObject getEventGarment(std::int64_t look);

    int selectedTextIndex = 1;
    std::int32_t sendToUserId = -1;
    std::int64_t outfitId = -1;
    bool actionRunning = false;
    /// Hears of the message given up on by a server notice on another call, while it is out.
    DroppedCalls droppedMessage_;
    PlacableLayout* recipientRow = nullptr;
    MessageRows messageRows{};
};

} // namespace velloquin
