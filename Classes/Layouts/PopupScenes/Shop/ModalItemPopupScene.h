#pragma once

#include "Layouts/PopupScenes/Shop/DetailPopup.h"

#include <cstdint>
#include <vector>

namespace velloquin {

class Avatar;
class GameJSONValue;
class ModalItemInfoLayout;
class ModalItemPopupData;
class ModalProfileSceneData;

/// A garment's page: a mannequin that wears it, the panel that sells it, and other players' looks with it. It is
/// opened with a ModalItemPopupData and the layout "modal_item".
class ModalItemPopupScene : public DetailPopup {
public:
    ModalItemPopupScene();
    ~ModalItemPopupScene() override;

    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer& renderer, const engine::Transform& toWorld) override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void onApplicationWillEnterForeground() override;

    /// Offers the tuck control when the mannequin wears a real top that goes into its bottom.
    void shouldShowTuckBtn();
    void setBtnTuckVisible(bool visible);
    /// The profile underneath lists what the player likes, so it reloads when this page goes.
    void noteLikesChanged() { likesChanged_ = true; }
    /// Shows whether the player likes the garment, which the panel's heart may have changed.
    void bindLikeControl();

private:
    static constexpr const char* kShareButton = "footer.btn_action_1";

    ModalItemPopupData* data() const;
    Avatar* avatar() const;

    void addInfoPanel();
    void setUpFooter();
    void activateClose(engine::Node* sender) override;
    void activateBack(engine::Node* sender) override;
    void reloadProfileIfLikesChanged();
    void activateBrand();

    void activateLike();
    void activateUnlike();
    void likeCallback(const GameJSONValue& reply, bool success, bool handled);

    void activateShare();
    void enableButtonsAfter(float seconds);
    void enableButtons(float);

    void loadRelatedOutfits();
    void relatedOutfitsCallback(const GameJSONValue& reply, bool success, bool handled);
    void addRelatedLook(std::int64_t outfitId, const GameJSONValue& profiles);
    void addLookCards();

    // The mannequin (ModalItemPopupSceneMannequin.cpp)
    void setUpAvatar();
    void downloadGarments();
    void garmentDownloaded();
    void addAvatar();
    void showBonusMeters();
    void showMeter(const std::string& name, float value, float cap);
    void enterForegroundWorker();
    void setUpTuckControl();
    void showTuckState();
    void activateTuck();

    std::int32_t garmentId_ = 0;
    engine::Ref<ModalItemInfoLayout> panel_;
    /// What each card opens, in the server's order.
    std::vector<engine::Ref<ModalProfileSceneData>> relatedLooks_;

    int awaitedDownloads_ = 0;
    bool avatarRequested_ = false;
    bool tuckOffered_ = false;
    bool tucked_ = false;
    bool cardsPending_ = false;
    bool relatedOutfitsRequested_ = false;
    bool likesChanged_ = false;
    bool emailPermissionShown_ = false;
};

} // namespace velloquin
