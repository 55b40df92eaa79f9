#pragma once

#include "Layouts/Framework/SceneDataBase.h"
#include "Layouts/PopupScenes/Dressing/FlyoutOverlay.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingTypes.h"

namespace velloquin {

class GarmentIconLayout;

/// What a `HairOverlay` lists, and whom it tells.
class HairOverlaySceneData : public SceneDataBase {
public:
    /// Both in display order.
    GarmentIds hairIds;
    GarmentIds accessoryIds;
    /// What the avatar wears; 0 for nothing.
    GarmentId currentHairId = 0;
    GarmentId currentHairAccessoryId = 0;

    bool isPriceEnabled = true;
    bool isInfoEnabled = true;
    bool useFakeData = false;

    FastDelegate0 closeDelegate;
    TapHandler hairTapDelegate;
    TapHandler accessoryTapDelegate;
    /// Told of each tile whose garment is worn.
    FastDelegate1<GarmentIconLayout*> addToActiveLayoutsDelegate;
};

/// The flyout of one hair style: the accessories made for it, and the colours of it that the player has.
class HairOverlay : public FlyoutOverlay {
public:
    HairOverlay();

    void parseLayout() override;
    void activateCloseBtn(engine::Node*) override { closeHairOverlay(); }
    /// Ignored while a garment is being bought.
    void closeHairOverlay();
    void updateGarmentSelectedStates();

    /// The colours get hair tiles, which can be made favourites, instead of plain ones.
    bool useNewHairIcons = false;

private:
    HairOverlaySceneData* data() const { return sceneDataAs<HairOverlaySceneData>(); }

    void didOpen() override;
    void addSectionHeader(const std::string& titleKey);
    void addGarmentIcons(const GarmentIds& ids, const TapHandler& onTap);
    void addHairIcons(const GarmentIds& ids, const TapHandler& onTap);
    void addTile(GarmentIconLayout* tile, const TapHandler& onTap);
    void activateHairTap(engine::Node* button);
};

} // namespace velloquin
