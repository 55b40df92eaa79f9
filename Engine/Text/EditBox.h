// A field that the player types into.
#pragma once

#include "Engine/Input/TextInput.h"
#include "Engine/Scene/Node.h"
#include "Engine/Text/TextAlignment.h"

#include <cstddef>
#include <string>

namespace engine {

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;

    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    /// After each change by the player; not after `setText`.
    virtual void editBoxTextChanged(EditBox*, const std::string& /*text*/) {}
    /// After editing was ended by the Enter key.
    virtual void editBoxReturn(EditBox*) {}
    /// Asked with the characters about to be inserted; false refuses them.
    virtual bool editBoxShouldTextChange(const std::string& /*text*/) { return true; }
};

/// Anchored in the middle. A tap begins editing; a tap outside, the back key or leaving the scene ends it. Typing works
/// while the event dispatcher is switched off.
class EditBox : public Node, private TextInputClient {
public:
    /// In `Any`, the text wraps and Enter inserts "\n"; in the others it is one line and Enter ends editing.
    enum class InputMode { Any, EmailAddress, Numeric, SingleLine };

    /// The bits of `setInputRestriction`.
    enum Restriction { kUnrestricted = 2, kLettersAndDigits = 4, kSpace = 8, kPunctuation = 16 };

    EditBox();
    ~EditBox() override;

    /// The background (may be null) is stretched to the box.
    bool initWithSizeAndBackground(Size size, NineSliceSprite* background);
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }

    void setText(std::string text);
    const std::string& getText() const { return text_; }
    void setFontName(const std::string& name);
    void setFontSize(float size);
    float getFontSize() const;
    void setFontColor(Color4 color);
    void setTextHorizontalAlignment(TextHAlignment alignment);

    void setPlaceHolder(std::string text);
    const std::string& getPlaceHolder() const;
    void setPlaceholderFontName(const std::string& name);
    void setPlaceholderFontSize(float size);
    void setPlaceholderFontColor(Color4 color);

    /// `SingleLine` at first.
    void setInputMode(InputMode mode);
    /// Shows a dot for each character.
    void setPassword(bool password);
    /// In characters; 0 or less is no limit.
    void setMaxLength(int characters) { maxLength_ = characters; }
    int getMaxLength() const { return maxLength_; }

    /// `kUnrestricted` allows everything again; other values add their classes to what may be typed.
    virtual void setInputRestriction(int flags);
    /// Typing cannot change the first characters.
    void setUneditableTextLength(int characters);
    /// Enter ends editing also in `InputMode::Any`.
    void setDismissOnEnterKey(bool dismiss) { dismissOnEnter_ = dismiss; }
    /// Disabling also ends editing.
    void setTextEditBoxEnabled(bool enabled);
    bool isTextEditBoxEnabled() const { return enabled_; }

    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const;

    void setContentSize(Size size) override;
    /// Hiding also ends editing.
    void setVisible(bool visible) override;
    void onExit() override;
    void visit(Renderer& renderer, const Transform& parentToWorld) override;

private:
    void insertText(std::string_view text) override;
    void pressEditingKey(EditingKey key) override;
    bool containsWorldPoint(Vec2 point) const override;
    void textInputEnded() override;

    void listenForTaps();
    void pressEnter();
    bool isAllowed(char32_t character) const;
    void replace(std::size_t from, std::size_t to, std::string_view text);
    std::size_t firstEditableByte() const;
    void arrange();

    EditBoxDelegate* delegate_ = nullptr;
    Ref<NineSliceSprite> background_;
    Ref<Label> textLabel_;
    Ref<Label> placeholderLabel_;
    Ref<ColorLayer> caret_;

    std::string text_;
    std::size_t caretByte_ = 0;
    double caretMovedAt_ = 0;
    TextHAlignment alignment_ = TextHAlignment::Left;
    InputMode mode_ = InputMode::SingleLine;
    int maxLength_ = 0;
    int allowedClasses_ = 0;
    int uneditableLength_ = 0;
    bool password_ = false;
    bool dismissOnEnter_ = false;
    bool enabled_ = true;
};

} // namespace engine
