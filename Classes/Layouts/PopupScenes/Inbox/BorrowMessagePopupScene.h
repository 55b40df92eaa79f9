#pragma once

#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Layouts/PopupScenes/Shop/DetailPopup.h"

#include <cstdint>
#include <vector>

namespace velloquin {

class BorrowMessagePopupSceneData;
class DynamicButton;
class EventDataObject;
class GameJSONValue;
class PlacableButton;

/// The page of one borrow message: the look that a friend or clan mate entered with the player's garment, the
/// borrower, the garment, the tickets it earned the player, a like for the look and a share of it into the clan chat.
///
/// It is built from the models when it enters the scene, and sends nothing but the like.
class BorrowMessagePopupScene : public DetailPopup {
public:
    BorrowMessagePopupScene();
    ~BorrowMessagePopupScene() override;

    void onEnter() override;
    void onApplicationWillEnterForeground() override;

private:
    BorrowMessagePopupSceneData* data() const;
    void activateClose(engine::Node* sender) override { closeBtn(sender); }

    void dressAvatar();
    void setAvatarBg(const std::string& url, int version);
    void setUpForeground();
    void setupGarmentReward();
    void setupButtons();
    void addRows();
    static std::string rewardLine(int tickets);
    void showZeroTicketAnimation();
    void checkIfAvatarLoaded();
    void downloadPicture();

    void closeBtn(engine::Node* sender);
    void activateLikeBtn(engine::Node* sender);
    void getSubmitLikeData(const GameJSONValue& data, bool success, bool handled);
    void chatShareBtn(engine::Node* sender);
    void btnOK(engine::Node* sender);
    void joinClan(engine::Node* sender);
    void avatarLoaded(DynamicButton* picture);
    void avatarBGLoaded(DynamicButton* picture);

    PlacableButton* likeButton = nullptr;
    /// A copy of the look's model, taken on entering.
    UserOutfitDataObject outfit;
    std::vector<std::int32_t> outfitGarments;
    bool avatarPictureLoaded = true;
    bool backgroundLoaded = false;
};

} // namespace velloquin
