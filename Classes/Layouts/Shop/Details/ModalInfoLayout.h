#pragma once

#include "Network/NetworkCallbackThread.h"
#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

class AvatarPlacableLayout;
class DetailPopup;
class DynamicButton;
class GameJSONValue;
class ModalProfileSceneData;

/// The panel on a look's page: its stylist, stars and likes, with buttons to like and to share it.
class ModalInfoLayout : public PlacableLayout, public NetworkCallbackThread {
public:
    ModalInfoLayout(ModalProfileSceneData* data, DetailPopup* host);
    ~ModalInfoLayout() override;

    void onEnter() override;
    std::string getObjectType() const override { return "ModalInfoLayout"; }
    std::int64_t getObjectDataId() const override { return static_cast<std::int32_t>(outfitId_); }

    /// Shows the look's number of likes, and whether the player is among them.
    void updateLikeText();
    void setStarRating(float rating);

    void activateLike(engine::Node* sender = nullptr);
    void activateProfile(engine::Node* sender);
    void activateBtnShareAndroid(engine::Node* sender = nullptr);

    // Ways to share that no button of the present layout offers.
    void activateBtnShare(engine::Node* sender = nullptr);
    void activateBtnCamera(engine::Node* sender = nullptr);
    void activateBtnShareAndroidConfirmation(engine::Node* sender = nullptr);
    void activatePin(engine::Node* sender = nullptr);
    void closeAllPopups(engine::Node* sender = nullptr);
    void bgLoaded(DynamicButton*) { backgroundLoaded = true; }

    bool backgroundLoaded = false;
    /// The host shows the likes as well.
    FastDelegate0 likesChangedDelegate;

private:
    AvatarPlacableLayout* avatarHost() const;
    void showStylist(bool socialFeaturesEnabled);
    void showLiked(bool liked);
    void getSubmitLikeDataCallbk(const GameJSONValue& reply, bool success, bool handled);
    void pinterestWorker();
    void enablePinButton();

    engine::Ref<ModalProfileSceneData> data_;
    /// Not owned: it holds this panel.
    DetailPopup* host_;
    std::int64_t outfitId_ = 0;
};

} // namespace velloquin
