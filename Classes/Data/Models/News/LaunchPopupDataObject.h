#pragma once

#include "Data/Models/DataObject.h"

#include <string>

namespace velloquin {

/// A popup that is shown once, at launch or on entering a screen.
class LaunchPopupDataObject final : public Model<LaunchPopupDataObject> {
public:
    static constexpr std::string_view kKind = "LaunchPopupData";

    /// Knows "id" and "type" (the kind's name) only.
    std::string getValueByName(std::string_view name) const;
    using DataObject::getValueByName;

    std::string title;
    std::string buttonText;
    std::string image;
    std::string body;
    TextMap deepLink;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
