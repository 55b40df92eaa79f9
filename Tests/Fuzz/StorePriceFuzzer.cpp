// Whatever the platform's store says that two packs cost, the game reads a price of each that is a number of the
// player's currency, and the sale row that sets one against the other shows a discount without harm. The first byte
// picks the regular pack, the second the pack on sale; the rest is lines: the regular pack's currency code, price text,
// micros and further text, then the same four of the pack on sale.

#include "Layouts/PopupScenes/Store/IAPSaleItem.h"
#include "Layouts/Shell/Hosts/Hosts.h"
#include "Platform/Services/AppStore.h"
#include "Store/StoreCheckout.h"
#include "Tests/Fuzz/Lines.h"
#include "Tests/Support/GameDriver.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>

using namespace velloquin;
using fuzz::takeLine;

namespace {

CurrencyProduct* productAt(const std::map<std::string, CurrencyProduct*>& products, std::uint8_t choice)
{
    auto chosen = products.begin();
    std::advance(chosen, choice % products.size());
    return chosen->second;
}

/// The platform's report of a product: its currency code, price text, micros and further text, a line each.
void report(const CurrencyProduct& product, std::string_view& lines)
{
    std::array<std::string, 4> texts;
    for (std::string& text : texts)
        text = takeLine(lines);
    updateCurrencyProduct(product.id, texts[0], texts[1], texts[2], texts[3]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static test::GameDriver& driver = *[] {
        auto* started = new test::GameDriver;
        started->start();
        // As the game's start does: the platform's reports reach the store's checkout, and the premium rows.
        installShellHosts();
        return started;
    }();
    if (size < 2)
        return 0;
    const auto products = StoreCheckout::getInstance()->getProducts();
    CurrencyProduct* regular = productAt(products, data[0]);
    CurrencyProduct* onSale = productAt(products, data[1]);
    std::string_view lines(reinterpret_cast<const char*>(data + 2), size - 2);
    report(*regular, lines);
    report(*onSale, lines);
    for (const CurrencyProduct* product : {regular, onSale}) {
        if (!std::isfinite(product->localPrice) || product->localPrice < 0)
            std::abort();
    }

    // As the sale row shows them.
    if (regular->localPrice > 0)
        IAPSaleItem::discountPercent(onSale->localPrice, regular->localPrice);
    IAPSaleItem::struckCharacters(regular->priceText);
    driver.advance(1);
    return 0;
}
