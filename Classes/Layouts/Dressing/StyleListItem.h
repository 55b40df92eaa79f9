#pragma once

#include "Layouts/Dressing/StyleListRow.h"

namespace velloquin {

/// A row of the type chooser: a garment type, and how many of it the player owns.
class StyleListItem : public StyleListRow {
public:
    StyleListItem(std::int64_t objectId, std::string garmentType);

    std::int64_t getObjectID() const { return objectId_; }
    const std::string& getGarmentType() const { return garmentType_; }

private:
    void showContent() override;

    std::int64_t objectId_;
    std::string garmentType_;
};

} // namespace velloquin
