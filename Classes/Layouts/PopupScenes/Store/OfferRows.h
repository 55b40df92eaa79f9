#pragma once

#include "Layouts/PopupScenes/Store/StoreModuleData.h"
#include "TouchHandler/TouchEventType.h"

#include <string>

namespace velloquin {

class GameJSONValue;
class PlacableLayout;
class PlacableScrollView;
struct CurrencyProduct;

/// What the popups that sell one kind of offer (ticket boosts, the house boost, accessory tokens) share: the gap
/// around their rows and the price of a row, its sale price beside the regular one struck through.
namespace offer_rows {

/// The gap of those popups: 20 units on phones and 40 on other devices, scaled.
float gapHeight();
/// Appends a fixed gap as wide as the list.
void addGap(PlacableScrollView& list);
/// "price currency", the way the offers show a product's price.
std::string priceOf(const CurrencyProduct& product);
/// Shows the row's price in "txt_price", and in "txt_price_alt" the regular price struck through while the row is on
/// sale. Both labels must exist; a product that the store does not know leaves its price out.
void showPrices(PlacableLayout& row, const StoreModuleData& module);
/// The product that the row buys: its sale product when the store knows one, else its regular product; null when
/// the store knows neither.
CurrencyProduct* productToBuy(const StoreModuleData& module);
/// The name that "CanPurchaseIAP" checks: the sale product's when there is one.
std::string checkedName(const StoreModuleData& module);
/// Gap, spacer as tall as the row, the row, another such spacer and another gap.
void addRow(PlacableScrollView& list, PlacableLayout* row);
/// Lets the popup's rows and the button in its header take touches, or keeps them from it while a purchase runs.
void enableBuying(PlacableLayout& popup, bool enabled);
/// Reads the answer to "CanPurchaseIAP": whether the product may be bought now. A refusal that gives a title and a
/// message shows them in a dialog over the popup, whose one button runs `closeDialog`, unless the server's notice has
/// told the player already (`handled`).
bool mayBuy(const GameJSONValue& data, bool success, bool handled, const TapHandler& closeDialog);

} // namespace offer_rows

} // namespace velloquin
