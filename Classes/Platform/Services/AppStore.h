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

} // namespace velloquin
