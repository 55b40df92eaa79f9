#pragma once

#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

/// The row of a borrow message that shows the garment.
class ModalBorrowItemLayout : public PlacableLayout {
public:
    ModalBorrowItemLayout() : PlacableLayout("modal_borrow_item") {}

    void setText(const std::string& text);

    void onEnter() override;
    /// Tutorials find it as they find a tile.
    std::string getObjectType() const override { return "GarmentIconLayout"; }
    std::int64_t getObjectDataId() const override { return garmentId; }

    /// Read when the row enters the scene.
    std::int32_t garmentId = 0;
};

} // namespace velloquin
