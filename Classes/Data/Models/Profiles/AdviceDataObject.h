/*
 * Holds the advice given on a look, together with who asked for it and a separately sent count.
 */
#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

/// The style advice given on a look.
class AdviceDataObject final : public Model<AdviceDataObject> {
public:
    static constexpr std::string_view kKind = "AdviceData";

    struct adviceItem {
        // The -1 marks an item whose entry named no user; init() drops such items.
        std::int32_t userId = -1;
        std::string advice;
        std::int32_t time = 0;
    };

    void init(const GameJSONValue& json, bool isNew) override;

    void clearAdvices() { advices.clear(); }

    std::int32_t userId = 0; ///< The player who asked.
    std::int32_t eventId = 0;
    // Read from its own key and not derived from `advices`, which may be shorter because init()
    // drops incomplete entries.
    std::int32_t numOfAdvices = 0;
    std::vector<std::string> urls;

    std::vector<adviceItem> advices;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
