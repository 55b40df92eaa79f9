#pragma once

#include "Layouts/Dressing/StyleListRow.h"

namespace velloquin {

/// The title of a section of the dressing room's list.
class StyleListHeader : public StyleListRow {
public:
    explicit StyleListHeader(std::string title, std::string layout = "style_list_header");

    const std::string& getTitle() const { return title_; }
    void updateTitle(std::string title);

private:
    void showContent() override;

    std::string title_;
};

} // namespace velloquin
