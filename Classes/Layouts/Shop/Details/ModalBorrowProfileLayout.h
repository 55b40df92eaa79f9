#pragma once

#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

/// The row of a borrow message that shows the borrower. A tap on the picture opens their profile.
class ModalBorrowProfileLayout : public PlacableLayout {
public:
    ModalBorrowProfileLayout() : PlacableLayout("modal_borrow_profile") {}

    void setText(const std::string& text);
    void showUserProfile(engine::Node* sender = nullptr);

    void onEnter() override;
    std::string getObjectType() const override { return "ModalBorrowProfileLayout"; }
    std::int64_t getObjectDataId() const override { return userId; }

    /// Read when the row enters the scene.
    std::int32_t userId = 0;
};

} // namespace velloquin
