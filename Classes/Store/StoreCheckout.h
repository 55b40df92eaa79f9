#pragma once

#include "Platform/StoreHost.h"

#include <vector>

namespace velloquin {

/// Sells currency through the platform's store, and has each receipt checked by the server.
// TODO: not built yet. It sells nothing, so no purchase is ever pending.
class StoreCheckout : public StoreHost {
public:
    /// A purchase whose receipt could not be sent yet.
    struct pendingTransactionData {
        StoreResult result;
        Purchase purchase;
    };

    static StoreCheckout* getInstance()
    {
        static auto* const instance = new StoreCheckout;
        return instance;
    }

    /// Oldest first.
    std::vector<pendingTransactionData> pendingTransactions;
};

} // namespace velloquin
