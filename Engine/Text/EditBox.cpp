/*
 * Edits a text in place, with the shared textInput() as the source of keys. A tap makes the box
 * its client; typed text then comes through insertText() and keys through pressEditingKey(), and
 * the changes both make to the text go through replace(), which applies the length limit and tells
 * the delegate. The caret is a byte offset into UTF-8 text, so it has to stay on a character's
 * boundary. arrange() lays out the labels and caret from the stored state at each visible visit.
 */
#include "Engine/Text/EditBox.h"

#include "Engine/Base/Clock.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/ColorLayer.h"
#include "Engine/Scene/NineSliceSprite.h"
#include "Engine/Text/Label.h"
#include "Engine/Text/TextTheme.h"
#include "Engine/Text/Utf8.h"

#include <cctype>

namespace engine {

namespace {

constexpr float kDefaultFontSize = 28;
constexpr float kPadding = 5;
constexpr float kCaretWidth = 2;
constexpr double kBlinkPeriod = 1;
constexpr std::string_view kPasswordDot = "\u2022";

Ref<Label> makeFieldLabel(Color4 color)
{
    auto label = make<Label>("", textTheme().regularFont, kDefaultFontSize);
    label->setInlineTagsEnabled(false);
    label->setAnchorPoint(kAnchorBottomLeft);
    label->setTextColor(color);
    return label;
}

std::string dotsFor(std::string_view text)
{
    std::string dots;
    for (std::size_t count = utf8::length(text); count > 0; --count)
        dots += kPasswordDot;
    return dots;
}

/// How far content must move back for the span that ends at `end` to lie within `room`.
float scrollToShow(float end, float room)
{
    return std::max(0.f, end - room);
}

} // namespace

EditBox::EditBox()
    : textLabel_(makeFieldLabel(colors::kBlack)), placeholderLabel_(makeFieldLabel(colors::kGrey)),
      caret_(make<ColorLayer>(colors::kBlack, Size()))
{
    setAnchorPoint(kAnchorMiddle);
    setCascadeOpacityEnabled(true);
    addChild(placeholderLabel_);
    addChild(textLabel_);
    addChild(caret_);
    listenForTaps();
}

EditBox::~EditBox()
{
    // The shared input may still name this box as its client, and must not do so once it is gone.
    textInput().forget(*this);
}

bool EditBox::initWithSizeAndBackground(Size size, NineSliceSprite* background)
{
    removeChild(background_);
    background_ = background;
    addChild(background, -1);
    setContentSize(size);
    return true;
}

void EditBox::listenForTaps()
{
    const auto listener = make<TouchListener>();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        return enabled_ && isVisibleInTree() && containsWorldPoint(touch->getLocation());
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        if (containsWorldPoint(touch->getLocation()))
            openKeyboard();
    };
    eventDispatcher().addListener(listener, this);
}

// Applies neither the length limit nor the character filter, and does not tell the delegate.
void EditBox::setText(std::string text)
{
    text_ = std::move(text);
    caretByte_ = text_.size();
}

void EditBox::setFontName(const std::string& name)
{
    textLabel_->setFontName(name);
}

void EditBox::setFontSize(float size)
{
    if (size > 0)
        textLabel_->setFontSize(size);
}

float EditBox::getFontSize() const
{
    return textLabel_->getFontSize();
}

void EditBox::setFontColor(Color4 color)
{
    textLabel_->setTextColor(color);
    caret_->setColor(color.rgb());
}

void EditBox::setTextHorizontalAlignment(TextHAlignment alignment)
{
    alignment_ = alignment;
}

void EditBox::setPlaceHolder(std::string text)
{
    placeholderLabel_->setString(std::move(text));
}

const std::string& EditBox::getPlaceHolder() const
{
    return placeholderLabel_->getString();
}

void EditBox::setPlaceholderFontName(const std::string& name)
{
    placeholderLabel_->setFontName(name);
}

void EditBox::setPlaceholderFontSize(float size)
{
    if (size > 0)
        placeholderLabel_->setFontSize(size);
}

void EditBox::setPlaceholderFontColor(Color4 color)
{
    placeholderLabel_->setTextColor(color);
}

void EditBox::setInputMode(InputMode mode)
{
    mode_ = mode;
}

void EditBox::setPassword(bool password)
{
    password_ = password;
}

// Calls add up: kSpace, then kPunctuation, allows both. kUnrestricted goes back to 0, which
// isAllowed() takes as no restriction.
void EditBox::setInputRestriction(int flags)
{
    allowedClasses_ =
        flags == kUnrestricted ? 0 : allowedClasses_ | (flags & (kLettersAndDigits | kSpace | kPunctuation));
}

void EditBox::setUneditableTextLength(int characters)
{
    uneditableLength_ = std::max(characters, 0);
    caretByte_ = std::max(caretByte_, firstEditableByte());
}

void EditBox::setTextEditBoxEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled)
        closeKeyboard();
}

void EditBox::openKeyboard()
{
    if (!enabled_ || isEditing())
        return;
    // The delegate may drop the last other reference to the box during its call.
    const Ref<EditBox> keepAlive = this;
    textInput().begin(*this);
    caretByte_ = text_.size();
    caretMovedAt_ = Clock::seconds();
    if (delegate_)
        delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard()
{
    if (isEditing())
        textInput().end();
}

bool EditBox::isEditing() const
{
    return textInput().getClient() == this;
}

void EditBox::textInputEnded()
{
    const Ref<EditBox> keepAlive = this;
    if (delegate_)
        delegate_->editBoxEditingDidEnd(this);
}

void EditBox::setContentSize(Size size)
{
    Node::setContentSize(size);
    if (!background_)
        return;
    background_->setContentSize(size);
    background_->setPosition(size.center());
}

void EditBox::setVisible(bool visible)
{
    Node::setVisible(visible);
    if (!visible)
        closeKeyboard();
}

void EditBox::onExit()
{
    closeKeyboard();
    Node::onExit();
}

bool EditBox::containsWorldPoint(Vec2 point) const
{
    return getWorldBoundingBox().contains(point);
}

bool EditBox::isAllowed(char32_t character) const
{
    if (character < U' ' || character == 0x7F || character == utf8::kReplacementCharacter)
        return false;
    // The ctype functions are undefined for values beyond a byte, so characters outside ASCII
    // count as 0, which is in none of the classes tested here. As a result, a letter such as é
    // passes only when no restriction is set and the mode is not Numeric.
    const int ascii = character < 0x80 ? static_cast<int>(character) : 0;
    if (mode_ == InputMode::Numeric && !std::isdigit(ascii))
        return false;
    if (mode_ == InputMode::EmailAddress && character == U' ')
        return false;
    const int classes = (std::isalnum(ascii) ? kLettersAndDigits : 0) | (character == U' ' ? kSpace : 0) |
                        (std::ispunct(ascii) ? kPunctuation : 0);
    return allowedClasses_ == 0 || (allowedClasses_ & classes) != 0;
}

// Forbidden characters are left out and the rest is kept: with kLettersAndDigits alone, "a b!"
// becomes "ab". The delegate is asked once, about the filtered text before replace() cuts it to
// the length limit.
void EditBox::insertText(std::string_view text)
{
    std::string allowed;
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        if (isAllowed(utf8::next(text, position)))
            allowed += text.substr(start, position - start);
    }
    const Ref<EditBox> keepAlive = this;
    if (!allowed.empty() && (!delegate_ || delegate_->editBoxShouldTextChange(allowed)))
        replace(caretByte_, caretByte_, allowed);
}

void EditBox::pressEditingKey(EditingKey key)
{
    const Ref<EditBox> keepAlive = this;
    // Counted in characters, so that a key steps over whole ones. In "été", with the caret at byte
    // 5, the index is 3 and `before` is byte 3, so Backspace removes both bytes of the last
    // letter.
    const std::size_t caretIndex = utf8::length(std::string_view(text_).substr(0, caretByte_));
    // Limited to the first editable byte, so that Left and Backspace stop there.
    const std::size_t before =
        std::max(utf8::offsetOf(text_, caretIndex == 0 ? 0 : caretIndex - 1), firstEditableByte());
    const std::size_t after = utf8::offsetOf(text_, caretIndex + 1);
    caretMovedAt_ = Clock::seconds();

    switch (key) {
    case EditingKey::Enter:
        return pressEnter();
    case EditingKey::Backspace:
        return replace(before, caretByte_, {});
    case EditingKey::Delete:
        return replace(caretByte_, after, {});
    case EditingKey::Left:
        caretByte_ = before;
        return;
    case EditingKey::Right:
        caretByte_ = after;
        return;
    case EditingKey::Home:
        caretByte_ = firstEditableByte();
        return;
    case EditingKey::End:
        caretByte_ = text_.size();
        return;
    }
}

void EditBox::pressEnter()
{
    // The line break skips isAllowed(), which would refuse it, but still counts towards the length
    // limit.
    if (mode_ == InputMode::Any && !dismissOnEnter_) {
        replace(caretByte_, caretByte_, "\n");
        return;
    }
    closeKeyboard();
    if (delegate_)
        delegate_->editBoxReturn(this);
}

void EditBox::replace(std::size_t from, std::size_t to, std::string_view text)
{
    if (maxLength_ > 0) {
        // With a limit of 10 and 8 characters present, "abcd" is cut to "ab". A text from
        // setText() may already exceed the limit, hence the 0.
        const int room = std::max(0, maxLength_ - static_cast<int>(utf8::length(text_)));
        text = text.substr(0, utf8::offsetOf(text, static_cast<std::size_t>(room)));
    }
    // Reached by Backspace at the first editable byte or by typing into a full box; the delegate
    // is not told, as nothing changes.
    if (from == to && text.empty())
        return;
    text_.replace(from, to - from, text);
    caretByte_ = from + text.size();
    caretMovedAt_ = Clock::seconds();
    if (delegate_)
        delegate_->editBoxTextChanged(this, std::string(text_));
}

std::size_t EditBox::firstEditableByte() const
{
    return utf8::offsetOf(text_, static_cast<std::size_t>(uneditableLength_));
}

void EditBox::arrange()
{
    const bool multiline = mode_ == InputMode::Any;
    const Size room{getContentSize().width - 2 * kPadding, getContentSize().height - 2 * kPadding};
    textLabel_->setString(password_ ? dotsFor(text_) : text_);
    placeholderLabel_->setVisible(text_.empty());

    for (Label* label : {textLabel_.get(), placeholderLabel_.get()}) {
        label->setAlignment(alignment_, multiline ? TextVAlignment::Top : TextVAlignment::Center);
        // A single line is not held to the box's width, so its label may be wider than the room;
        // `spare` is then 0 and the text starts at the padding.
        label->setDimensions(multiline ? room.width : 0, room.height);
        const float spare = std::max(0.f, room.width - label->getContentSize().width);
        label->setPosition(kPadding + spare * static_cast<float>(alignment_) / 2, kPadding);
    }

    // Shown for the first half of each period since the last move, so it is visible right after a
    // key.
    caret_->setVisible(isEditing() && std::fmod(Clock::seconds() - caretMovedAt_, kBlinkPeriod) < kBlinkPeriod / 2);
    if (!isEditing())
        return;
    // A dot takes three bytes in UTF-8, whatever character it hides: a caret behind two characters
    // is at byte 6.
    const Vec2 caret =
        textLabel_->getCaretPosition(password_ ? dotsFor(text_.substr(0, caretByte_)).size() : caretByte_);
    // A single line moves left once the caret passes the room's width: at 250 in a room of 200, by
    // 50. Several lines move up once the caret falls below the label's bottom: at y -30, by 30.
    const Vec2 scroll = multiline ? Vec2(0, scrollToShow(-caret.y, 0)) : Vec2(-scrollToShow(caret.x, room.width), 0);
    // The position was set afresh above, so the scroll does not add up from visit to visit.
    textLabel_->setPosition(textLabel_->getPosition() + scroll);
    caret_->setContentSize({kCaretWidth, textLabel_->getLineHeight()});
    caret_->setPosition(textLabel_->getPosition() + caret);
}

void EditBox::visit(Renderer& renderer, const Transform& parentToWorld)
{
    if (!isVisible())
        return;
    arrange();
    // Cuts off text scrolled out of the box. The bounding box is in the parent's space, hence
    // parentToWorld.
    renderer.pushScissor(parentToWorld.apply(getBoundingBox()));
    Node::visit(renderer, parentToWorld);
    renderer.popScissor();
}

} // namespace engine
