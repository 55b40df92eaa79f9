#pragma once

#include "Layouts/Shop/GarmentIconLayout.h"

namespace velloquin {

/// The base of the dressing room's tiles of hair, makeup and hair accessories. Nothing on them is for sale, so they
/// fill themselves without the garment tile's price, tags and option buttons, anew each time they enter the scene.
class BeautyIconLayout : public GarmentIconLayout {
public:
    /// The plain layout's parse: these tiles keep the width of their layout.
    void parseLayout() override { PlacableLayout::parseLayout(); } // NOLINT(bugprone-parent-virtual-call)

protected:
    using GarmentIconLayout::GarmentIconLayout;

    /// Enters the scene with the icon and the lock in place; the texts are the subclass's.
    void enterWithoutOptions();
    /// On a locked tile, replaces whatever the host has bound to "btn".
    void explainLockOnTap();
    void hideIfPlaced(std::string_view path);
    static std::string levelText(int closetLevel);
};

} // namespace velloquin
