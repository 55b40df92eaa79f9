#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// A brand's logo as a tile, with a button that opens the brand's page. Its host handles taps on the logo, "btn".
class BrandIconLayout : public PlacableLayout {
public:
    BrandIconLayout(std::int32_t brand, bool withInfoButton);

    void activateBtnInfo(engine::Node* sender = nullptr);

    void parseLayout() override;
    void onEnter() override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;
    std::string getObjectType() const override { return "BrandIconLayout"; }
    std::int64_t getObjectDataId() const override { return brandId; }

private:
    void requestLogo();

    std::int32_t brandId;
    std::string logoUrl;
    int logoVersion = 0;
    bool showInfoButton;
    bool logoRequested = false;
    bool isDesignerBrand = false;
};

} // namespace velloquin
