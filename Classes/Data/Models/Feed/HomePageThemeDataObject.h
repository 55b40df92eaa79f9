/*
 * Holds one home page theme, with its slot, weight and dates.
 */
#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// One theme of the home page.
class HomePageThemeDataObject final : public Model<HomePageThemeDataObject> {
public:
    static constexpr std::string_view kKind = "HomePageThemeData";

    std::string typeId;
    std::string title;
    std::int32_t slotNumber = 0;
    std::int32_t weight = 0;
    // A text, unlike slotNumber and weight: compared as texts, "10" sorts before "9".
    std::string numberOfRows;
    std::string startDate;
    std::string endDate;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
