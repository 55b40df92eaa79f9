#pragma once

#include "Layouts/PopupScenes/Shop/DetailPopup.h"

#include <cstdint>
#include <vector>

namespace velloquin {

class GameJSONValue;
class ModalInfoLayout;
class ModalProfileSceneData;
class UserOutfitDataObject;

/// A look's page: the figure on its scenery, who styled it, and a tile for each of its garments. It is opened with a
/// ModalProfileSceneData and the layout "modal_look".
///
/// The figure is the server's picture where the game data offers those, else a live avatar.
class ModalLookPopupScene : public DetailPopup {
public:
    ModalLookPopupScene();
    ~ModalLookPopupScene() override;

    void parseLayout() override;
    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer& renderer, const engine::Transform& toWorld) override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    PlacableScrollView* getScrollView() override;

    void setStarRating(float rating);
    /// Shows the stylist's name, or hides it.
    void setStats();

private:
    ModalProfileSceneData* data() const;

    void addLoadingWheel();
    void showStylist();
    void setUpLikeControl();
    void showLikes(bool liked);
    void setUpChatShare();

    void showScenery();
    void addAvatar();
    void showRenderedLook(const UserOutfitDataObject& look);
    void renderedAvatarLoaded();
    void dressLiveAvatar(const UserOutfitDataObject& look);
    void createGarmentModule(std::int32_t garmentId);
    PlacableLayout* createModule(std::int32_t garmentId);

    void activateClose(engine::Node* sender) override;
    void activateProfile(engine::Node* sender);
    void activateLike();
    void likeCallback(const GameJSONValue& reply, bool success, bool handled);
    void activateShare();

    std::int64_t outfitId_ = 0;
    /// In the look's order.
    std::vector<std::int32_t> garmentIds_;
    engine::Ref<ModalInfoLayout> panel_;
    engine::Ref<engine::Node> loadingWheel_;
    bool tilesPending_ = false;
    /// One share for each time the page is opened.
    bool shareStarted_ = false;
    /// The figure can be photographed.
    bool lookReady_ = false;
};

} // namespace velloquin
