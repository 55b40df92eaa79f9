#pragma once

#include "Layouts/Framework/PopupScene.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velloquin {

/// A brand's page: its logo and likes, its article, and the ways to its garments and its website.
class BrandInfoPopup : public PopupScene {
public:
    BrandInfoPopup();

    /// The buttons that would close the page.
    void enableButtons() { setLeavingEnabled(true); }
    void disableButtons() { setLeavingEnabled(false); }

    void onEnter() override;
    void onExit() override;
    std::int64_t getObjectDataId() const override { return brandId; }

private:
    void setUpHeaderButtons();
    void setUpFooter();
    std::optional<std::string> brandName() const;
    void showArticleData();
    void setLeavingEnabled(bool enabled);

    void onBackKey(engine::Event* event) override;
    void onBtnBack();
    void onBtnClose();
    void onBtnShop();
    void onBtnLink();
    void loadBrandUrl();

    std::int32_t brandId = 0;
    bool offersBack_ = false;
    bool offersWebsite_ = false;
};

} // namespace velloquin
