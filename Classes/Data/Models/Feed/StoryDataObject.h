/*
 * Holds one feed story: its main texts, links, featured card and lists of elements. Calling init
 * again on the same object updates it, and lists missing from the new JSON stay as they were.
 * Since the members declared here are held by value, a copy has its own texts and lists and does
 * not follow later updates.
 */
#pragma once

#include "Data/Models/DataObject.h"
#include "Data/Models/Feed/StoryElementDataObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

/// One story of the feed. Screens work on copies.
class StoryDataObject final : public Model<StoryDataObject> {
public:
    static constexpr std::string_view kKind = "StoryData";

    void init(const GameJSONValue& json, bool isNew) override;

    std::int32_t liveDate = 0;
    std::string primaryAttribution;
    std::string primaryTemplate;
    std::string primaryText;
    std::string primaryHeader;
    std::string primaryAction;
    std::string footerAction;
    std::string subTitle;
    std::string subWebpageLink;
    std::string subWebpageLinkButtonText;
    std::string subWebpageLink2;
    std::string subWebpageLinkButtonText2;
    std::string subEmailSubscribeName;
    std::string subEmailSubscribeLink;

    // The card in the featured carousel.
    std::string featureImage;
    std::string featuredPrize;
    std::int32_t featureStartDate = 0;
    std::int32_t featureEndDate = 0;
    std::string featureText;
    bool featureLabelShowWhite = false;
    // Separate from the story's own version below; each has its own key.
    std::int32_t featureVersion = 0;
    std::string featureLayout;

    std::string fullImgUrl;
    std::int32_t version = 0;
    std::string photoCreditText;
    std::string photoCreditUrl;
    // A list of numbers, bound in the key table rather than read in init.
    std::vector<std::int32_t> shoppingPage;
    // Held as text; this class does not parse it.
    std::string eventData;
    std::string tagLabel;
    std::string designColor;

    // Replaced as a whole, never merged, when a reply carries the key; promoData works the same
    // way.
    std::vector<StoryElementDataObject> articleData;
    std::vector<StoryElementDataObject> promoData;
    std::vector<TextMap> primaryElements; ///< One map of one entry for each member of each element.

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
