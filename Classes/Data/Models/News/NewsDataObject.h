#pragma once

#include "Data/Models/DataObject.h"

#include <string>
#include <vector>

namespace velloquin {

/// A news alert of the what's-hot screen.
class NewsDataObject final : public Model<NewsDataObject> {
public:
    static constexpr std::string_view kKind = "NewsData";

    /// Knows "id" and "type" only.
    std::string getValueByName(std::string_view name) const;
    using DataObject::getValueByName;

    std::string type; ///< "link", "info" or "tips".
    std::string linkText;
    std::vector<std::string> tips;
    TextMap deepLink;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
