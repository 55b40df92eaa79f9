#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

/// One element of an article or of an event's page.
class StoryElementDataObject final : public Model<StoryElementDataObject> {
public:
    static constexpr std::string_view kKind = "StoryElementData";

    void init(const GameJSONValue& json, bool isNew) override;

    /// The story elements of an array; anything else in it is skipped.
    static std::vector<StoryElementDataObject> readList(const GameJSONValue& list);

    std::string text;
    std::string layout;
    std::int32_t storyId = 0;
    bool isCaption = false;
    bool shouldImageDictateSize = false;

    std::vector<TextMap> elements;
    TextMap deepLink;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
