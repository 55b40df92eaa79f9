#pragma once

#include "Layouts/Shop/GarmentIconLayout.h"

#include <functional>

namespace velloquin {

/// A garment of a pack, which a tap picks or releases. The pack's popup keeps the count of picks; a garment that the
/// player owns looks picked and stays so.
class GarmentPackIconLayout : public GarmentIconLayout {
public:
    using CountReader = std::function<int()>;
    using CountWriter = std::function<void(int)>;

    explicit GarmentPackIconLayout(std::int32_t id);

    /// The plain layout's parse: a pack's tile keeps the width of its layout.
    void parseLayout() override { PlacableLayout::parseLayout(); } // NOLINT(bugprone-parent-virtual-call)
    void onEnter() override;

    void activateToggleGarmentPackSelectedState(engine::Node* sender = nullptr);
    /// The grey look of a picked garment.
    void setGarmentIconSelected();

    virtual bool getGarmentPackSelectedState() const { return garmentPackSelectedState; }
    virtual void setGarmentPackSelectedState(bool picked) { garmentPackSelectedState = picked; }
    virtual bool getPackItemOwned() const { return packItemOwned; }
    virtual void setPackItemOwned(bool owned) { packItemOwned = owned; }

    /// How many garments are picked.
    virtual CountReader getGetParentsGarmentCount() const { return getParentsGarmentCount; }
    virtual void setGetParentsGarmentCount(CountReader reader) { getParentsGarmentCount = std::move(reader); }
    /// How many may be.
    virtual CountReader getGetParentsTotalGarmentCount() const { return getParentsTotalGarmentCount; }
    virtual void setGetParentsTotalGarmentCount(CountReader reader) { getParentsTotalGarmentCount = std::move(reader); }
    /// Stores the number picked.
    virtual CountWriter getSetParentsGarmentCount() const { return setParentsGarmentCount; }
    virtual void setSetParentsGarmentCount(CountWriter writer) { setParentsGarmentCount = std::move(writer); }

private:
    void showGarment();
    void showReleased();

    bool garmentPackSelectedState = false;
    bool packItemOwned = false;
    CountReader getParentsGarmentCount;
    CountReader getParentsTotalGarmentCount;
    CountWriter setParentsGarmentCount;
};

} // namespace velloquin
