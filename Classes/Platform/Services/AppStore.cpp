#include "Platform/Services/AppStore.h"

#include "Platform/Jni/Activity.h"
#include "Platform/PlatformHost.h"

namespace velloquin {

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

} // namespace velloquin
