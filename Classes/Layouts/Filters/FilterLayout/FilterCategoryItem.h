#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <string>

namespace velloquin {

/// One button in the filter panel's category list, with a cross that deselects the whole category.
class FilterCategoryItem : public PlacableLayout {
public:
    FilterCategoryItem(int position, std::string name);

    void setButtonLabel(const std::string& text, Fit fit = Fit::None) { setText("btn", text, fit); }
    void setButtonHandler(const TapHandler& onButton, const TapHandler& onAlert);
    void showButtonState(bool normal);
    void showAlertIcon(bool shown);

    void parseLayout() override;
    void onEnter() override;

    /// The category's position in the filter model; -1 for "Wearing".
    const int index;
    const std::string categoryName;
};

} // namespace velloquin
