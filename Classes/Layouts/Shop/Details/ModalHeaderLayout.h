#pragma once

#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

/// The title of a section in a popup's list.
class ModalHeaderLayout : public PlacableLayout {
public:
    ModalHeaderLayout() : PlacableLayout("modal_subheader") {}

    /// A parsed, autoreleased header that shows the text of that key.
    static ModalHeaderLayout* createWithTitle(const std::string& key);

    void setText(const std::string& text);

    void onEnter() override;
    std::string getObjectType() const override { return "ModalHeaderLayout"; }
};

} // namespace velloquin
