#include "Data/Models/Inbox/UserMessageDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> UserMessageDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id},
        {"$", &Self::kindName},
        {"from_id", &Self::fromId},
        {"to_id", &Self::toId},
        {"subject", &Self::subject},
        {"tickets_array", &Self::ticketsArray, When::IsArray},
        {"original_tickets_array", &Self::originalTicketsArray, When::IsArray},
        {"consolidated_date", &Self::consolidatedDate},
        {"message_type", &Self::messageType},
        {"closet_value_tier_id", &Self::closetValueTierId},
        {"event_id", &Self::eventId},
        {"item_type", &Self::itemType},
        {"item_value", &Self::itemValue},
        {"item_value", &Self::itemAmount},
        {"is_read", &Self::isRead},
        {"is_updated", &Self::isUpdated},
        {"sent_ts", &Self::sentTs},
        {"link_url", &Self::linkUrl},
        {"link_text", &Self::linkText},
        {"link_destination", &Self::linkDestination},
        {"link_destination", &Self::secondLinkDestination},
        {"link_type", &Self::linkType},
        {"link_id", &Self::linkId},
        {"event_subtext", &Self::eventSubtext},
        {"deep_link", &Self::deepLink},
        {"layout", &Self::layout},
    };
    return kFields;
}

void UserMessageDataObject::init(const GameJSONValue& json, bool isNew)
{
    DataObject::init(json, isNew);
    const GameJSONValue value = json["content"];
    if (value.IsArray()) {
        contentIds.clear();
        // Departure: the ids are read whole. They are look ids, 64-bit, which a 32-bit read and widening would cut
        // above 2^31 to other looks' ids.
        for (const GameJSONValue& element : value.elements())
            contentIds.push_back(element.GetInt64());
    } else {
        content = value.IsNumber() ? std::to_string(value.GetInt()) : value.GetString();
    }
}

} // namespace velloquin
