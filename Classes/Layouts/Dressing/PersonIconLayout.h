#pragma once

#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

/// The tile of one person in the dressing room's fourth tab. The room handles its "btn".
class PersonIconLayout : public PlacableLayout {
public:
    explicit PersonIconLayout(std::int32_t personId);

    void onEnter() override;

    std::int32_t getPersonID() const { return personID; }
    /// The chosen person's picture is grey; a picture still on its way becomes so when it arrives.
    void toggleSelected(bool selected);
    bool isSelected() const { return selected_; }

private:
    void onImgLoadCB();

    std::int32_t personID;
    bool imageLoaded = false;
    bool selected_ = false;
};

} // namespace velloquin
