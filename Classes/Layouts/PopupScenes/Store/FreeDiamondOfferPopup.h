#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Network/DroppedCalls.h"
#include "Platform/ScreenListeners.h"

namespace velloquin {

class GameJSONValue;

/// Offers free diamonds for watching a video, and after each completed video replaces itself with a fresh offer:
/// another video while the server allows one, else the news that the day's videos are done. The server grants the
/// diamonds; the popup learns the outcome from the inbox reply and the refreshed player.
///
/// The activity's reports may come on any thread: they only store a flag, log and queue a work order, and every
/// change to the screen happens in the work orders, on the main thread.
class FreeDiamondOfferPopup : public GenericPopup, public FreeDiamondOfferListener {
public:
    FreeDiamondOfferPopup();
    ~FreeDiamondOfferPopup() override;

    void onEnter() override;
    void onExit() override;

    void activateNoThanks(engine::Node* sender);
    void activateWatchVideo(engine::Node* sender);
    void activateContinue(engine::Node* sender);

    void onAdUnavailable() override;
    void fyberResponse(bool available) override;
    void updatePopup() override;
    void showCancelOfferPopup() override;
    void isAdLoaded(bool loaded);
    std::string videoSourceName() const override;

    void handleOnAdUnavailable();
    void handleIsAdLoaded();
    void handleUpdatePopup();
    void handleShowCancelOfferPopup();
    void inboxCB(const GameJSONValue& data, bool success, bool handled);
    void handleInboxDropped();
    void createSpacer();

protected:
    void onBackKey(engine::Event* event) override;

private:
    int offerState() const;
    void defineButtons();
    void addMessage();

    bool videoLoaded_ = false;
    /// Hears of a "GetUserInbox" that the request layer gives up on while it is out.
    DroppedCalls droppedInbox_;
};

} // namespace velloquin
