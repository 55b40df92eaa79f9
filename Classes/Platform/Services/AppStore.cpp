#include "Platform/Services/AppStore.h"

#include "Platform/Jni/Activity.h"
#include "Platform/PlatformHost.h"
#include "Platform/StoreHost.h"

#include <cstdlib>

namespace velloquin {
namespace {

constexpr double kMicrosPerUnit = 1'000'000;

bool isDigit(char letter)
{
    return letter >= '0' && letter <= '9';
}

/// Amazon's store gives only the text that it shows, such as "$4.99", or "4,99 €" where a comma marks the cents.
///
/// Departure: by the rule the price is the digits and points alone, which read "4,99 €" as 499 and reported a
/// hundred times the revenue for every such country. A comma that the last one or two digits follow, with no point
/// after it, marks the cents, and the points before it group thousands; otherwise commas group thousands, and the
/// rule stands.
double priceFromText(const std::string& text)
{
    std::string number;
    for (const char letter : text) {
        if (isDigit(letter) || letter == '.' || letter == ',')
            number += letter;
    }
    const std::size_t lastComma = number.rfind(',');
    const std::size_t lastPoint = number.rfind('.');
    if (lastComma != std::string::npos && (lastPoint == std::string::npos || lastPoint < lastComma)) {
        const std::size_t digitsAfter = number.size() - lastComma - 1;
        if (digitsAfter == 1 || digitsAfter == 2) {
            std::erase(number, '.');
            number[number.rfind(',')] = '.';
        }
    }
    std::erase(number, ',');
    return std::strtod(number.c_str(), nullptr);
}

} // namespace

bool didUpdateCurrencyProduct(const std::string& productId)
{
    return android_didUpdateCurrencyProduct(productId);
}

bool hasPendingTransactions()
{
    return android_hasPendingTransactions();
}

void rateTivro()
{
    android_rateTivro();
}

void showRateMeAlert()
{
    enum { kTitle, kText, kFirstButton, kSecondButton, kTextCount };
    const std::vector<std::string> texts = PlatformHost::current().rateMeTexts();
    if (texts.size() >= kTextCount)
        android_showRateMeAlert(texts[kTitle], texts[kSecondButton], texts[kFirstButton], texts[kText]);
}

void updateCurrencyProduct(const std::string& productId, const std::string& currencyCode, const std::string& priceText,
                           const std::string& priceMicros, const std::string& label)
{
    ProductPrice* product = StoreHost::current().getCurrencyProduct(productId);
    if (!product)
        return;
    product->currencyCode = currencyCode;
    product->priceText = priceText;
    product->label = label;
    if (android_is_amazon_build())
        product->localPrice = priceFromText(priceText);
    else if (!priceMicros.empty())
        product->localPrice = static_cast<double>(std::strtoull(priceMicros.c_str(), nullptr, 10)) / kMicrosPerUnit;
    PlatformHost::current().addToUpdatePremiumModuleQueue(productId);
}

} // namespace velloquin
