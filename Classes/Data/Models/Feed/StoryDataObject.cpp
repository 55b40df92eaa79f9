/*
 * Reads a feed story: the table binds its single values, and init then reads three lists that need
 * code of their own. Each of those lists is replaced only when its key is in the JSON, so a reply
 * that leaves one out keeps what an earlier reply brought.
 */
#include "Data/Models/Feed/StoryDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

namespace {

// Flattens a list of objects into maps of one entry each. A list of {a: 1, b: 2} and {c: 3} gives
// three maps, {a: 1}, {b: 2} and {c: 3}, so the borders between the elements are lost. An element
// without members adds nothing.
std::vector<TextMap> readSingleEntries(const GameJSONValue& list)
{
    std::vector<TextMap> entries;
    for (const GameJSONValue& element : list.elements()) {
        // Calling emplace_back inside the inner loop is what starts a new map for each member;
        // moved outside it, one map would hold a whole element.
        for (const auto& [name, value] : element.members())
            entries.emplace_back()[name] = value.GetString();
    }
    return entries;
}

} // namespace

std::span<const ModelField> StoryDataObject::fields() const
{
    // The table is static because the span returned below does not own its rows.
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"live_date", &Self::liveDate},
        {"primary_attribution", &Self::primaryAttribution},
        {"primary_template", &Self::primaryTemplate},
        {"primary_text", &Self::primaryText},
        {"primary_header", &Self::primaryHeader},
        {"primary_action", &Self::primaryAction},
        {"footer_action", &Self::footerAction},
        {"sub_title", &Self::subTitle},
        {"sub_webpage_link", &Self::subWebpageLink},
        {"sub_webpage_link_button_text", &Self::subWebpageLinkButtonText},
        {"sub_webpage_link_2", &Self::subWebpageLink2},
        {"sub_webpage_link_button_text_2", &Self::subWebpageLinkButtonText2},
        {"sub_email_subscribe_name", &Self::subEmailSubscribeName},
        {"sub_email_subscribe_link", &Self::subEmailSubscribeLink},
        {"feature_image", &Self::featureImage},
        {"featured_prize", &Self::featuredPrize},
        {"feature_start_date", &Self::featureStartDate},
        {"feature_end_date", &Self::featureEndDate},
        {"feature_text", &Self::featureText},
        {"feature_label_show_white", &Self::featureLabelShowWhite},
        {"feature_version", &Self::featureVersion},
        {"feature_layout", &Self::featureLayout},
        {"full_img_url", &Self::fullImgUrl},
        {"version", &Self::version},
        {"photo_credit_text", &Self::photoCreditText},
        {"photo_credit_url", &Self::photoCreditUrl},
        {"shopping_page", &Self::shoppingPage, When::Present},
        {"event_data", &Self::eventData},
        {"tag_label", &Self::tagLabel},
        {"design_color", &Self::designColor},
    };
    return kFields;
}

void StoryDataObject::init(const GameJSONValue& json, bool isNew)
{
    // The base class handles the values bound in the table; the lists below are not in it.
    DataObject::init(json, isNew);
    // Without this test, a reply that lacks the key would overwrite the elements already held.
    if (json.HasMember("article_data"))
        articleData = StoryElementDataObject::readList(json["article_data"]);
    if (json.HasMember("promo_data"))
        promoData = StoryElementDataObject::readList(json["promo_data"]);
    // A key that is present with an empty list does clear the old entries, unlike a missing key.
    if (json.HasMember("primary_elements"))
        primaryElements = readSingleEntries(json["primary_elements"]);
}

} // namespace velloquin
