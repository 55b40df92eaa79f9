/*
 * Holds one home page module: its look, its texts, where it leads and when it shows. The members
 * are plain public values, with no checks between them.
 */
#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// One module of the home page.
class HomePageModuleDataObject final : public Model<HomePageModuleDataObject> {
public:
    static constexpr std::string_view kKind = "HomePageModuleData";

    std::string moduleType;
    std::string moduleTheme;
    std::int32_t moduleBlockSize = 0;
    std::string imgUrl;
    std::string moduleHeaderTitle;
    std::string moduleHeaderText;
    std::string moduleExpansionTitle;
    std::string moduleExpansionText;
    // One text, despite the plural name; so is finalDestinationItems.
    std::string moduleExpansionItems;
    std::string finalDestinationExternalUrl;
    std::string finalDestination;
    std::string finalDestinationButtonText;
    std::string finalDestinationItems;
    bool alwaysShow = false;
    // Dates are kept as texts here, so they must be parsed before being compared with a clock.
    std::string startDate;
    std::string endDate;
    bool featureInStore = false;
    std::int32_t version = 0;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
