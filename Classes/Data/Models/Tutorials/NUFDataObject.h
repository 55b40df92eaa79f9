#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

/// The content of the new-user flow.
class NUFDataObject final : public Model<NUFDataObject> {
public:
    static constexpr std::string_view kKind = "NUFData";
    static constexpr std::int64_t kFixedId = 0;

    /// Nothing follows an init of this kind.
    void dispatchEvents() {}
    /// Also hands the two events to the tutorials.
    void init(const GameJSONValue& json, bool isNew) override;

    std::int32_t requiredGarmentId = 0;    ///< The dressing room moves it to the top of its list.
    std::int32_t mainInstructionSetId = 0; ///< For a player without a progress tracker.
    std::int32_t eventId = 0;
    std::int32_t eventDuration = 0;
    std::int32_t secondEventId = 0;
    std::string version;

    std::string preShopPopupText1;
    std::string preShopPopupText2;
    std::string preShopPopupImg1;
    std::string preShopPopupImg2;
    std::int32_t preShopPopupImg1Version = 0;
    std::int32_t preShopPopupImg2Version = 0;

    std::string shoppingPopup1Header;
    std::string shoppingPopup1Text;
    std::string shoppingPopup1Url;
    std::string shopping1ItemsHeader;
    std::string shopping1Header;
    std::string shoppingPopup2Header;
    std::string shoppingPopup2Text;
    std::string shopping2ItemsHeader;
    std::string shopping2Header;
    std::string shoppingPopup3Header;
    std::string shoppingPopup3Text;
    std::string shopping3ItemsHeader;
    std::string shopping3Header;
    std::string shoppingPopup4Header;
    std::string shoppingPopup4Text;
    std::vector<std::int32_t> shopping1Items;
    std::vector<std::int32_t> shopping2Items;
    std::vector<std::int32_t> shopping3Items;

    std::string postShopPopup5Header;
    std::string postShopPopup5Text;
    std::string postShopPopup5Url;
    std::string inboxPopup1Header;
    std::string inboxPopup1Text;
    std::string newNufPopup1Title;
    std::string newNufPopup1Body;
    std::string newNufPopup2Title;
    std::string newNufPopup2Body;
    std::string newNufPopup3Title;
    std::string newNufPopup3Body;
    std::string newNufShopCallout;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
