#pragma once

#include "Layouts/Dressing/StyleListRow.h"

namespace velloquin {

/// The jump bar: a button for each section of a list, numbered from the last section. A button's tag is the row at
/// which its section begins. The owner binds the taps.
class StyleListRefine : public StyleListRow {
public:
    enum class Names { Garments, Hair, HairWithFilters, Makeup };

    explicit StyleListRefine(Names names = Names::Garments);

    int getButtonCount() const { return names_ == Names::Makeup ? 2 : 3; }
    /// "btn_refine_<index>", or null.
    PlacableButton* getButton(int index) const;
    /// 0 for a node that is none of the buttons.
    int indexOfButton(const engine::Node* button) const;
    void setRefineBtnTag(int index, int row);
    /// For an index without a button, the first section's button lights up.
    void selectButton(int index);
    int getSelectedButtonIndex() const { return selectedButtonIndex_; }

private:
    void showContent() override;

    Names names_;
    int selectedButtonIndex_ = 1;
};

} // namespace velloquin
