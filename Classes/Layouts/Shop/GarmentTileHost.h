#pragma once

#include <cstdint>

namespace velloquin {

/// What garment tiles and the brand page ask of the current scene when that is a dressing scene, which derives from
/// this.
class GarmentTileHost {
public:
    /// The current scene, or null when it is no dressing scene.
    static GarmentTileHost* current();

    /// Whether the garment is the one that the outfit in progress has on loan.
    virtual bool isCurrentlyBorrowed(std::int32_t garmentId) const = 0;
    /// Whether an entry is being resubmitted, and this was its borrowed garment when the scene opened.
    virtual bool wasBorrowedForResubmit(std::int32_t garmentId) const = 0;
    /// A tile has been selected: time for `addGarmentAlertLayout(false)`.
    virtual void garmentTileSelected() = 0;
    /// Both re-arm the buy and reset buttons of the tiles in view.
    virtual void setEnabledAllShopButtons(bool enabled) = 0;
    virtual void setEnableAllWearingButtons(bool enabled) = 0;
    /// Without sharing, the scene must not be left for the shop.
    virtual bool isShareEnabled() const = 0;

protected:
    ~GarmentTileHost() = default;
};

} // namespace velloquin
