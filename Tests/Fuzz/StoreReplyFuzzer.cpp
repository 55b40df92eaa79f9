// Any server answer to a receipt that came for the running purchase ends that purchase: the popup that sells is never
// left locked, whatever the reply holds. The first byte says whether the server took the receipt, the second which
// product is being bought; the rest is the reply's data.

#include "Data/Json/GameJSONDocument.h"
#include "Store/StoreCheckout.h"
#include "Tests/Support/GameDriver.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>

using namespace velloquin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static test::GameDriver& driver = *[] {
        auto* started = new test::GameDriver;
        started->start();
        return started;
    }();
    if (size < 2)
        return 0;
    const bool success = (data[0] & 1) != 0;
    StoreCheckout& store = *StoreCheckout::getInstance();
    const auto products = store.getProducts();
    auto chosen = products.begin();
    std::advance(chosen, data[1] % products.size());
    CurrencyProduct* product = chosen->second;

    GameJSONDocument reply;
    reply.ParseJSON({reinterpret_cast<const char*>(data + 2), size - 2});

    store.startTransaction(product, {}, nullptr);
    store.receiptValidationData(product->id, reply, success, true, /*awaited=*/true);
    driver.advance(1);
    if (store.getCurrentProduct() != nullptr)
        std::abort();
    return 0;
}
