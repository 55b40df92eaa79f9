#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Forward.h"

#include <string>
#include <vector>

namespace velloquin {

/// While this lives, every text box on screen is emptied, hidden and disabled, so that neither it nor its keyboard
/// covers a dialog, and so is every native text view. Each box gets its own text back afterwards, and its visibility
/// and editing unless its popup has left the stack meanwhile.
class SuspendedTextEntry {
public:
    SuspendedTextEntry();
    SuspendedTextEntry(const SuspendedTextEntry&) = delete;
    SuspendedTextEntry& operator=(const SuspendedTextEntry&) = delete;
    ~SuspendedTextEntry();

    bool foundAnyBox() const { return !boxes_.empty(); }

private:
    struct SavedBox {
        engine::Ref<engine::EditBox> box;
        std::string editBoxText;
        std::string editBoxPlaceholderText;
        bool wasVisible;
        bool wasEnabled;
    };

    std::vector<SavedBox> boxes_;
};

} // namespace velloquin
