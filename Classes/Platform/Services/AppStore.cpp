#include "Platform/Services/AppStore.h"

#include "Platform/Jni/Activity.h"
#include "Platform/PlatformHost.h"
#include "Platform/StoreHost.h"

#include <cstdlib>

namespace velloquin {
namespace {

constexpr double kMicrosPerUnit = 1'000'000;

/// Amazon's store gives only the text that it shows, such as "$4.99".
double priceFromText(std::string text)
{
    std::erase_if(text, [](char letter) { return letter != '.' && (letter < '0' || letter > '9'); });
    return std::strtod(text.c_str(), nullptr);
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
