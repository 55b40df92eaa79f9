#pragma once

#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

class SelectionPopup;

/// One row of a `SelectionPopup`.
class SelectionPopupItemLayout : public PlacableLayout {
public:
    SelectionPopupItemLayout(int index, SelectionPopup* popup);

    void parseLayout() override;

    /// Makes this row the choice.
    void select();
    /// A chosen row is ticked, and cannot be tapped again.
    void showChosen(bool chosen);

private:
    void activateBtnItem(engine::Node* sender);

    int index_;
    SelectionPopup* popup_;
};

} // namespace velloquin
