#pragma once

#include <string>

/// The application store: its state of a purchase, and its ratings.
namespace velloquin {

bool didUpdateCurrencyProduct(const std::string& productId);
bool hasPendingTransactions();

/// Opens the page where the player rates the game.
void rateTivro();
/// Shows the platform's rating dialog, when the server has sent its four texts.
void showRateMeAlert();

/// From the platform: what a product costs in the player's own currency.
void updateCurrencyProduct(const std::string& productId, const std::string& currencyCode, const std::string& priceText,
                           const std::string& priceMicros, const std::string& label);

} // namespace velloquin
