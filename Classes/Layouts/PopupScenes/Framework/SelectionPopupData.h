#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <functional>
#include <string>
#include <vector>

namespace velloquin {

class SelectionPopupItemLayout;

/// The choices of a `SelectionPopup`, and who is told of the outcome.
class SelectionPopupData : public SceneDataBase {
public:
    struct selectionItem {
        std::string text;
        TapHandler onTap = {};
        /// The item's row, for as long as the popup shows it.
        SelectionPopupItemLayout* layout = nullptr;
    };

    std::string title;
    std::vector<selectionItem> items;
    /// Not called when nothing was chosen.
    std::function<void(engine::Node* sender, int index, std::string text)> onConfirm;
    /// Called when the popup is closed without confirming.
    TapHandler onClose;
};

} // namespace velloquin
