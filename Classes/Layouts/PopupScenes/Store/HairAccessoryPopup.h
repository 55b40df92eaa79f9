#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Layouts/PopupScenes/Store/HairAccessorySceneData.h"

#include <vector>

namespace velloquin {

/// Explains a locked hair accessory, and offers to buy or to spend a token.
// TODO: not built yet. It has no rows, fetches no offers and is not registered, so it never opens.
class HairAccessoryPopup : public GenericPopup {
public:
    /// A token that the store has on offer, by its product names.
    struct Offer {
        std::string packageName;
        /// Empty outside a sale.
        std::string salePackageName;
    };

    HairAccessory getAccessory() const
    {
        const auto* data = sceneDataAs<HairAccessorySceneData>();
        return data ? data->accessory : HairAccessory();
    }
    bool getFetchingInitialData() const { return false; }

    void disableCloseButtonOnBuy() { setCloseButtonEnabled(false); }
    void purchaseSuccesful()
    {
        if (const auto* data = sceneDataAs<HairAccessorySceneData>(); data && data->onPurchased)
            data->onPurchased();
    }
    void purchaseFailed()
    {
        setCloseButtonEnabled(true);
        enableButtons(true);
    }

    std::vector<Offer> hairAccessoryModules;
};

} // namespace velloquin
