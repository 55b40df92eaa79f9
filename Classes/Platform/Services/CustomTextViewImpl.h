/*
 * Stands in for a native text view so that shared screen code compiles and runs unchanged. Setters
 * drop what they are given and getters return fixed empty values, so nothing set here can be read
 * back. The one real state is the list of live objects, which the constructor and destructor
 * maintain.
 */
#pragma once

#include "Engine/Math/Geometry.h"
#include "Utilities/Delegate.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace velloquin {

/// Other platforms' native text view of several lines. Screens never make one here but still call it, so every
/// operation is static and does nothing.
class CustomTextViewImpl {
public:
    enum class TextViewFlags { None = 0 };
    using NodeCallback = FastDelegate1<engine::Node*>;

    /// The text views that exist.
    static inline std::vector<CustomTextViewImpl*> instances;

    // Erasing first keeps each address in the list at most once.
    CustomTextViewImpl(engine::Rect /*frame*/, TextViewFlags /*flags*/)
    {
        std::erase(instances, this);
        instances.push_back(this);
    }
    ~CustomTextViewImpl() { std::erase(instances, this); }
    // A copy would skip the constructor above and so be missing from the list; copying is ruled
    // out instead.
    CustomTextViewImpl(const CustomTextViewImpl&) = delete;
    CustomTextViewImpl& operator=(const CustomTextViewImpl&) = delete;

    // Text is empty even right after setText("abc"), so callers must accept an empty answer.
    static std::string getText() { return {}; }
    static int getHeightOffset() { return 0; }
    static engine::Vec2 getPosition() { return {}; }

    static void setText(const std::string&) {}
    static void setPlaceholderText(const std::string&) {}
    static void setPosition(engine::Vec2) {}
    static void setVisibleAndEnabled(bool) {}
    static void setHeightOffset(int) {}
    static void setFontSize(float) {}
    static void setReturnKeyType(int) {}
    static void setCharacterLimit(int) {}
    static void setIsHeightOffsetEqualKeyboardHeight(bool) {}
    static void setToDoViewAnimation(bool) {}
    static void setTextRestriction(int) {}
    static void setUneditableTextMAxLocation(int) {}
    static void setAllowMultipleCarriageReturns(bool) {}

    // The callbacks are not stored and never run, so no step may wait for one of them.
    static void setReturnCallback(const NodeCallback&) {}
    static void setKeyBoardDidShowCB(const NodeCallback&) {}
    static void setKeyBoardWillHideCB(const NodeCallback&) {}
    static void setTextEditEndCB(const NodeCallback&) {}
    static void setTextChangeCB(const FastDelegate1<int>&) {}
    static void setTextUpdatedCB(const FastDelegate0&) {}

    static void keyboardDidShowCB(engine::Node*) {}
    static void keyboardDidEndCB(engine::Node*) {}
    static void keyboardWillHideCB(engine::Node*) {}
    static void deleteTextView() {}
    static void dismissKeyboard() {}
};

} // namespace velloquin
