#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

class AvatarPlacableLayout;

/// What the garment's and the look's page have in common: a figure with its options and a footer on the left, a list
/// two cards wide on the right, and the way such pages come and go.
class DetailPopup : public PopupScene {
public:
    ~DetailPopup() override;

    void parseLayout() override;
    void onEnterTransition() override;

    /// Null until the entrance has ended.
    AvatarPlacableLayout* getAvatarHost() const { return avatarHost_; }

protected:
    explicit DetailPopup(std::string layout);

    /// The close button, or the back key with no node.
    virtual void activateClose(engine::Node* sender) = 0;
    virtual void activateBack(engine::Node* sender);
    void onBackKey(engine::Event* event) override;

    void setUpHeaderButtons();
    bool hasLikeControl() const;
    void showLiked(bool liked);
    /// Fills "avatar_placeholder" with a host that has no figure yet.
    void createAvatarHost();
    /// Names the game's default background; its download is the caller's to start.
    void showDefaultScenery();
    /// Appends a card or a tile to the list, beside the one before while there is room.
    void addCard(PlacableLayout* card);

    static constexpr const char* kLikeButton = "options.like.btn";
    static constexpr int kWorkPriority = 4;

    engine::Ref<AvatarPlacableLayout> avatarHost_;

private:
    void fitPageToWindow();
};

} // namespace velloquin
