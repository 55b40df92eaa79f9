#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

/// One message of the inbox.
class UserMessageDataObject final : public Model<UserMessageDataObject> {
public:
    static constexpr std::string_view kKind = "UserMessageData";

    void init(const GameJSONValue& json, bool isNew) override;

    std::string fromId;
    std::string toId;
    std::string subject;
    std::vector<std::int32_t> ticketsArray;
    std::vector<std::int32_t> originalTicketsArray;
    std::string consolidatedDate;
    std::string messageType; ///< Chooses the row, the popup and the claim action.
    std::int32_t closetValueTierId = 0;
    std::int32_t eventId = 0;
    std::string itemType;
    std::string itemValue;
    std::int32_t itemAmount = 0; ///< "item_value" as a number.
    bool isRead = false;
    bool isUpdated = false;
    std::int32_t sentTs = 0;
    std::string linkUrl;
    std::string linkText;
    std::string linkDestination;
    std::string secondLinkDestination; ///< Starts as linkDestination.
    std::string linkType;
    std::int32_t linkId = 0;
    std::string eventSubtext;
    TextMap deepLink;
    GameJSONValue layout; ///< The description of the message's popup.

    std::string content;                  ///< "content" when it is no array.
    std::vector<std::int64_t> contentIds; ///< "content" when it is an array.
    std::int32_t localState = 0;          ///< Not read from the model: for the inbox's own use.

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
