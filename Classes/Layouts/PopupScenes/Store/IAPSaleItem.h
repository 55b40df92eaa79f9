#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <string>

namespace velloquin {

class PopupScene;

/// The row of the sale popup: the pack's diamonds, its regular price struck through beside the sale price, the
/// discount in its title, and a countdown that runs every frame while the row is shown.
class IAPSaleItem : public PlacableLayout {
public:
    explicit IAPSaleItem(PopupScene* popup);
    ~IAPSaleItem() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void activateBtnBuy(engine::Node* sender);
    void closeAllPopups(engine::Node* sender);

    /// The discount of a sale price against the regular one, in whole percent, rounded through single precision; held
    /// within the range of an int, and 0 when it is no number.
    static int discountPercent(double salePrice, double regularPrice);
    /// How many characters of a price the strike covers: all but the separators "," and ".".
    static int struckCharacters(const std::string& priceText);

private:
    void showTimeLeft(std::int32_t end);
    void showPrices();
    void fitStrike();

    /// Shows this row; not owned.
    PopupScene* popup_;
    /// The server second of the time left last shown: the countdown is shown again only in the next one.
    std::int64_t shownSecond_ = 0;
};

} // namespace velloquin
