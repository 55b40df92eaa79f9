#pragma once

#include "Avatar/Snapshot.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Pictures/DynamicButton.h"

namespace velloquin {

class Avatar;
class AvatarPlacable;

/// An avatar with a background, a foreground and a place for a rendered look, all fitted to the layout's parent.
///
///     find("avatar_placeholder")->addChild(host);
///     host->parseLayout();
///     host->getHolder()->createAvatar(personId, true);
class AvatarPlacableLayout : public PlacableLayout, public SceneryParent {
public:
    explicit AvatarPlacableLayout(std::string name = "none");
    ~AvatarPlacableLayout() override;

    /// Add the layout to its parent first.
    void parseLayout() override;

    DynamicButton* getAvatarButton() const { return button_; }
    DynamicButton* getBackground() const { return background_; }
    DynamicButton* getForeground() const { return foreground_; }
    /// Both are null before parsing and after removeAndCleanupAvatar().
    AvatarPlacable* getHolder() const { return holder_; }
    Avatar* getAvatar() const;

    void placeAvatar();
    void recycleAvatar();
    void removeAndCleanupAvatar();
    void applyRecentPurchasedGarments(bool clear);

    /// Renders the container at the next visit. Ignored while an earlier snapshot is pending.
    void takeSnap(engine::Node* container, SnapshotCallback callback);
    /// Draws this layout, or only its background and avatar, into a picture of its own size.
    engine::Ref<engine::RenderTexture> render(bool withOverlays);

    float getSceneryScale() const override;
    std::string getObjectType() const override { return "AvatarPlacableLayout"; }
    void onEnter() override;
    void visit(engine::Renderer& renderer, const engine::Transform& toWorld) override;

private:
    std::vector<DynamicButton*> placeholders() const;
    engine::Size getParentSize() const;
    void fitToParent();
    void renderRequestedSnapshot();

    engine::Ref<DynamicButton> button_;
    engine::Ref<DynamicButton> background_;
    engine::Ref<DynamicButton> foreground_;
    engine::Ref<AvatarPlacable> holder_;

    bool shouldTakeSnap_ = false;
    /// Not owned: it is this layout, or lives as long.
    engine::Node* snapContainer_ = nullptr;
    SnapshotCallback snapCallback_;
};

} // namespace velloquin
