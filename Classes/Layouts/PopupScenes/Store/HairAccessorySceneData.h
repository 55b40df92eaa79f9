#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <cstdint>
#include <functional>
#include <string>

namespace velloquin {

/// The variant of a hair accessory that is made for one hair style.
struct HairAccessory {
    std::int32_t id = 0;
    std::string name = "none";
    std::string hairStyle = "none";
};

/// What a `HairAccessoryPopup` is opened with. Its buttons and what they do are the opener's.
class HairAccessorySceneData : public GenericPopupSceneData {
public:
    enum class types : int { Locked = 0, BuyToken = 1, Unlock = 2, Card = 3 };
    static constexpr int kTypeCount = 4;

    /// A view outside the four leaves the view as it was.
    void setData(types view, std::string headingText, std::string descriptionText, HairAccessory subject,
                 std::string price = {})
    {
        if (static_cast<int>(view) >= 0 && static_cast<int>(view) < kTypeCount)
            type = view;
        heading = std::move(headingText);
        description = std::move(descriptionText);
        accessory = std::move(subject);
        priceText = std::move(price);
    }

    types type = types::Locked;
    /// The card's title; in the list views also the accessory whose hair styles are listed.
    std::string heading;
    std::string description;
    /// The token's price as the opener knew it; the popup shows the store's.
    std::string priceText;
    HairAccessory accessory;
    /// Runs when a token has been bought from this popup.
    std::function<void()> onPurchased;
};

} // namespace velloquin
