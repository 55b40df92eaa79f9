#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <string>

namespace velloquin {

class GarmentIcon;

/// The tile of a category: a garment type in the shop, a hair style or a kind of makeup in the dressing room. Its host
/// handles taps on "btn".
class StoreTypeLayout : public PlacableLayout {
public:
    /// The garment lends its icon; 0 for none.
    StoreTypeLayout(std::int32_t iconGarment, std::string name, bool withoutLevel = false);
    ~StoreTypeLayout() override;

    /// Shows the closet value that unlocks the category.
    void lock(int closetValue);
    void removeAlerts();

    void parseLayout() override;
    void onEnter() override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;
    std::string getObjectType() const override { return "StoreTypeLayout"; }
    std::string getObjectDataType() const override { return typeName; }

    const std::int32_t iconGarmentId;
    const std::string typeName;

private:
    void showLevel(bool isHair);
    void showNewTag(bool isHair);
    void createIcon();

    bool hideLevel;
    engine::Ref<GarmentIcon> icon;
    bool iconCreated = false;
    bool iconPlaced = false;
};

} // namespace velloquin
