#pragma once

#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

/// The row of a borrow message that says what the lender earned.
class ModalBorrowRewardLayout : public PlacableLayout {
public:
    ModalBorrowRewardLayout() : PlacableLayout("modal_borrow_reward") {}

    void setText(int tickets);

    void onEnter() override;
    std::string getObjectType() const override { return "ModalBorrowRewardLayout"; }
};

} // namespace velloquin
