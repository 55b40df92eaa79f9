#pragma once

#include "Layouts/PopupScenes/Dressing/FlyoutOverlay.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingTypes.h"

#include <set>

namespace velloquin {

class BaseDressScene;

/// The flyout that lists the clothes the avatar wears, to take them off one by one or all at once.
class WearingOverlay : public FlyoutOverlay {
public:
    /// The scene is the overlay's ancestor for as long as it shows.
    WearingOverlay(BaseDressScene& scene, const GarmentIds& garmentIds);

    void parseLayout() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void activateCloseBtn(engine::Node* /*sender*/) override { closeWearingOverlay(); }
    /// The overlay stays open during a purchase.
    void closeWearingOverlay();
    void removeAll(engine::Node* sender = nullptr);
    void updateGarmentSelectedStates();
    /// The garment has been bought.
    void resetBorrowedOnWearingOverlay(GarmentId garmentId);

    /// Told when a slide ends, and in place of closing during a purchase.
    FastDelegate0 unlockDelegate;

private:
    void didOpen() override;
    void didClose() override { unlockDelegate(); }
    void addTile(GarmentId garmentId);

    BaseDressScene& scene_;
    std::set<GarmentId> GarmetnIDList;
    GarmentId borrowedGarmentId_;
    bool touchBeganOutside_ = false;
};

} // namespace velloquin
