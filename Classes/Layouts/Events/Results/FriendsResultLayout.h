#pragma once

#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <vector>

namespace velloquin {

class AvatarPlacableLayout;
class DynamicButton;
class GameJSONValue;
class PlacableLabel;
class PlacableScrollView;

/// Another player's entered look inside the results screen, typically one that borrowed a garment from the player:
/// the figure on the event's scenery, and a list of who styled it, the borrowed item and the items in the look. Its
/// buttons like the look, or congratulate the stylist of a top-rated older look. The results screen owns the list,
/// the content layout and its placer; this fills them.
class FriendsResultLayout : public PlacableLayout {
public:
    FriendsResultLayout(PlacableScrollView* resultsList, PlacableLayout* contentLayout, JsonPlacer* screenPlacer,
                        std::int64_t outfitId, bool friendPageFlag, bool oldTopLook);
    ~FriendsResultLayout() override;

    void initialize();
    void popupRegainedFocus();
    void onApplicationWillEnterForeground();
    std::string getObjectType() const override { return "FriendsResultLayout"; }

    virtual bool getDidDownloadAvatar() const { return didDownloadAvatar_; }
    virtual void setDidDownloadAvatar(bool downloaded) { didDownloadAvatar_ = downloaded; }
    virtual std::int64_t getOutfitId() const { return outfitId_; }
    virtual void setOutfitId(std::int64_t id) { outfitId_ = id; }
    virtual bool getIsBgLoaded() const { return isBgLoaded_; }
    virtual void setIsBgLoaded(bool loaded) { isBgLoaded_ = loaded; }
    virtual bool getShowCongratulate() const { return showCongratulate_; }
    virtual void setShowCongratulate(bool shown) { showCongratulate_ = shown; }
    virtual bool getoldTopLook() const { return oldTopLook_; }
    virtual void setoldTopLook(bool old) { oldTopLook_ = old; }

private:
    void resize();
    void addAvatar();
    void downloadAvatarPicture();
    void avatarPictureLoaded(DynamicButton* picture);
    void showBackground();
    void dressAvatar();
    void garmentArrived(int garmentId);
    void putOnGarments();
    void avatarVisible();
    void createModules();
    void addLookInfo();
    void addBorrowedItem();
    void addGarmentTile(std::int32_t garmentId);
    void setUpStars(float rating, PlacableLayout& layout);
    void setLikeLbl();
    void setupButtons();

    void activateShowUserProfile(engine::Node* sender);
    void activateLikeButton(engine::Node* sender);
    void activateUnlikeButton(engine::Node* sender);
    void activateBtnCongratulate(engine::Node* sender);
    void activateSendCongratulateMessage(engine::Node* sender);
    void likecallbk(const GameJSONValue& data, bool success, bool handled);

    bool didDownloadAvatar_ = false;
    std::int64_t outfitId_;
    bool isBgLoaded_ = false;
    bool showCongratulate_ = false;
    bool oldTopLook_;
    PlacableScrollView* resultsList_;
    PlacableLayout* contentLayout_;
    JsonPlacer* screenPlacer_;
    engine::Ref<AvatarPlacableLayout> avatarHost_;
    UserOutfitDataObject look_;
    std::vector<std::int32_t> garmentIds_;
    int requested_ = 0;
    int arrived_ = 0;
    float tileX_ = 0;
    float tileY_ = 0;
    PlacableLabel* likesLabel_ = nullptr;
};

} // namespace velloquin
