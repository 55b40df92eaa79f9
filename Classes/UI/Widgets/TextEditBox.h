#pragma once

#include "Engine/Base/FastDelegate.h"
#include "Engine/Text/EditBox.h"

#include <vector>

namespace velloquin {

/// The text field of forms and chats. While the player types, nothing else takes touches.
class TextEditBox : public engine::EditBoxDelegate, public engine::EditBox {
public:
    /// Selects the box's size and its offset from the keyboard.
    enum class TextEditType { Plain = 0, Inset = 1, Raised = 2, Tall = 3, Lowered = 4 };

    TextEditBox();
    ~TextEditBox() override;

    /// An autoreleased box over a widget, in whose parent it belongs. Over a label it takes the label's scale, and
    /// its type size too when `fontSize` is negative.
    static TextEditBox* create(engine::Node* anchor, const std::string& placeholder, float fontSize = -1);
    static TextEditBox* create(engine::Size size, engine::NineSliceSprite* background, TextEditType type);

    /// Every live box, oldest first.
    static std::vector<TextEditBox*>& instances();

    /// Takes Restriction bits, which add up until kUnrestricted is set again.
    void setInputRestriction(int flags) override;

    TextEditType getTextBoxType() const { return textBoxType; }
    void setTextBoxType(TextEditType type) { textBoxType = type; }
    engine::Vec2 setPositionOffsets(engine::Vec2 position) const;
    void updatePos(engine::Vec2 position) { setPosition(setPositionOffsets(position)); }
    void adjustXPos(float dx) { setPositionX(getPositionX() + dx); }
    void adjustYPos(float dy) { setPositionY(getPositionY() + dy); }

    void editBoxEditingDidBegin(EditBox* box) override;
    void editBoxEditingDidEnd(EditBox* box) override;
    void editBoxTextChanged(EditBox* box, const std::string& text) override;
    void editBoxReturn(EditBox* box) override;
    bool editBoxShouldTextChange(const std::string& text) override;

    engine::FastDelegate0 textChangedDelegate;
    engine::FastDelegate0 returnDelegate;
    engine::FastDelegate0 editingBeganDelegate;
    /// The text grew, and ends with a line break.
    engine::FastDelegate0 newlineDelegate;
    /// In bytes.
    engine::FastDelegate1<int> lengthChangedDelegate;

private:
    static TextEditBox* createWithSize(engine::Size size, engine::NineSliceSprite* background);

    TextEditType textBoxType = TextEditType::Plain;
    std::size_t previousTextLength = std::string::npos;
    int inputRestriction = kUnrestricted;
};

} // namespace velloquin
