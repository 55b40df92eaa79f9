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

    /// Stands the whole look, scenery and all, on a strip of this height at the foot of the parent, where the owner
    /// lays buttons, once the figure centred in the parent would reach into the strip; otherwise it still fills the
    /// parent.
    void setClearFloor(float height);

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
    /// Where the look stands in its parent: above the clear floor, when it needs one, else the whole parent.
    float standingHeight() const;
    engine::Size getParentSize() const;
    void fitToParent();
    void renderRequestedSnapshot();

    engine::Ref<DynamicButton> button_;
    engine::Ref<DynamicButton> background_;
    engine::Ref<DynamicButton> foreground_;
    engine::Ref<AvatarPlacable> holder_;
    float clearFloor_ = 0;

    bool shouldTakeSnap_ = false;
    /// Not owned: it is this layout, or lives as long.
    engine::Node* snapContainer_ = nullptr;
    SnapshotCallback snapCallback_;
};

} // namespace velloquin
