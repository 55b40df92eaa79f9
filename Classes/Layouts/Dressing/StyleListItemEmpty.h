#pragma once

#include "Layouts/Dressing/StyleListRow.h"

namespace velloquin {

/// The note in a section of the dressing room's list that has nothing to show.
class StyleListItemEmpty : public StyleListRow {
public:
    explicit StyleListItemEmpty(std::string title) : StyleListRow("style_list_item_empty"), title_(std::move(title)) {}

private:
    void showContent() override { setText("txt_label", title_); }

    std::string title_;
};

} // namespace velloquin
