#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <string>

namespace velloquin {

/// A row of a filter list or a refine flyout that remembers which value it stands for.
class PlacableLayoutWithInfo : public PlacableLayout {
public:
    // What `typeIndex` holds for the rows that are in no group.
    static constexpr int kBasicType = -1;
    static constexpr int kMoreType = -2;
    static constexpr int kSubType = -4;

    using PlacableLayout::PlacableLayout;

    /// The nearest such row above a widget, or null.
    static PlacableLayoutWithInfo* containing(engine::Node* widget);

    bool hasAlert() const { return hasPlacedElement("alert"); }
    /// Shows or hides the row's "alert", if it has one.
    void showAlert(bool shown);
    /// Gives the row's "btn", if it has one, its active or its normal look.
    void showButtonActive(bool active);
    /// Sets `isSelected` and shows it: by the alert, or by the button in a row without one.
    void showSelected(bool selected);

    /// The value's name.
    std::string info;
    bool isSelected = false;
    /// The position of the value's group, or one of the constants above.
    int typeIndex = kBasicType;
    /// A season value or the toggle of the event's season: refreshed from the model after every change.
    bool isSeason = false;
    bool isSeasonToggle = false;
    bool isSecondarySeasonToggle = false;
    /// For the flyouts: the position of a sub-type's type, or a tag's id.
    int parentTypeIndex = -1;
};

} // namespace velloquin
