/*
 * Reads the new-user content and passes its two event ids on. fields() pairs each JSON key with a
 * member, which lets the shared DataObject code fill the model without any parsing here. init()
 * runs that code first and then gives the ids to the current DataHost, the same call that
 * TutorialDataObject makes with its own pair of events.
 */
#include "Data/Models/Tutorials/NUFDataObject.h"

#include "Data/DataHost.h"
#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> NUFDataObject::fields() const
{
    // A key and its member type must fit together: the three item lists go into vectors of 32-bit
    // ids, the image versions into integers and version itself into a string. Keys that need a
    // special rule name it after the member, as main_instruction_set_id does with When::Present.
    static constexpr ModelField kFields[] = {
        {"id", &Self::id},
        {"$", &Self::kindName},
        {"required_garment_id", &Self::requiredGarmentId, Via::Int64},
        {"main_instruction_set_id", &Self::mainInstructionSetId, When::Present},
        {"event_id", &Self::eventId, Via::Int64},
        {"event_duration", &Self::eventDuration},
        {"second_event_id", &Self::secondEventId, Via::Int64},
        {"version", &Self::version},
        {"pre_shop_popup_text_1", &Self::preShopPopupText1},
        {"pre_shop_popup_text_2", &Self::preShopPopupText2},
        {"pre_shop_popup_img_1", &Self::preShopPopupImg1},
        {"pre_shop_popup_img_2", &Self::preShopPopupImg2},
        {"pre_shop_popup_img_1_version", &Self::preShopPopupImg1Version},
        {"pre_shop_popup_img_2_version", &Self::preShopPopupImg2Version},
        {"shopping_popup_1_header", &Self::shoppingPopup1Header},
        {"shopping_popup_1_text", &Self::shoppingPopup1Text},
        {"shopping_popup_1_url", &Self::shoppingPopup1Url},
        {"shopping_1_items_header", &Self::shopping1ItemsHeader},
        {"shopping_1_header", &Self::shopping1Header},
        {"shopping_popup_2_header", &Self::shoppingPopup2Header},
        {"shopping_popup_2_text", &Self::shoppingPopup2Text},
        {"shopping_2_items_header", &Self::shopping2ItemsHeader},
        {"shopping_2_header", &Self::shopping2Header},
        {"shopping_popup_3_header", &Self::shoppingPopup3Header},
        {"shopping_popup_3_text", &Self::shoppingPopup3Text},
        {"shopping_3_items_header", &Self::shopping3ItemsHeader},
        {"shopping_3_header", &Self::shopping3Header},
        {"shopping_popup_4_header", &Self::shoppingPopup4Header},
        {"shopping_popup_4_text", &Self::shoppingPopup4Text},
        {"shopping_1_items", &Self::shopping1Items},
        {"shopping_2_items", &Self::shopping2Items},
        {"shopping_3_items", &Self::shopping3Items},
        {"post_shop_popup_5_header", &Self::postShopPopup5Header},
        {"post_shop_popup_5_text", &Self::postShopPopup5Text},
        {"post_shop_popup_5_url", &Self::postShopPopup5Url},
        {"inbox_popup_1_header", &Self::inboxPopup1Header},
        {"inbox_popup_1_text", &Self::inboxPopup1Text},
        {"new_nuf_popup_1_title", &Self::newNufPopup1Title},
        {"new_nuf_popup_1_body", &Self::newNufPopup1Body},
        {"new_nuf_popup_2_title", &Self::newNufPopup2Title},
        {"new_nuf_popup_2_body", &Self::newNufPopup2Body},
        {"new_nuf_popup_3_title", &Self::newNufPopup3Title},
        {"new_nuf_popup_3_body", &Self::newNufPopup3Body},
        {"new_nuf_shop_callout", &Self::newNufShopCallout},
    };
    // A span owns nothing, so this is valid only because the array is static; a local array would
    // be gone on return.
    return kFields;
}

void NUFDataObject::init(const GameJSONValue& json, bool isNew)
{
    // Has to come first: before it, eventId and secondEventId still hold their defaults or the
    // values of an earlier init.
    DataObject::init(json, isNew);
    DataHost::current().setNufEventIds(eventId, secondEventId);
}

} // namespace velloquin
