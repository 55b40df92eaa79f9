/*
 * The box acts as its own delegate: the base edit box reports focus, text and return events to the
 * editBox… methods, which pass them on to the public delegates. Touches are switched off for the
 * whole application when editing begins, and switched on again by an update function queued when
 * it ends. Each constructed box sits in a shared list until its destructor takes it out.
 */
#include "UI/Widgets/TextEditBox.h"

#include "Engine/Base/Immortal.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Text/Label.h"
#include "Platform/DeviceInfo.h"
#include "Platform/UpdateHelper.h"
#include "UI/Widgets/PlacableLabel.h"

#include <algorithm>
#include <cmath>
#include <locale>

namespace velloquin {
namespace {

constexpr float kPadding = 30;

} // namespace

TextEditBox::TextEditBox()
{
    instances().push_back(this);
}

TextEditBox::~TextEditBox()
{
    closeKeyboard(); // Gives the touches back, which the base's destructor could no longer tell this class to do.
    // The base still holds a pointer to this same object as its delegate, so it is cleared while
    // the derived part exists.
    setDelegate(nullptr);
    std::erase(instances(), this);
}

std::vector<TextEditBox*>& TextEditBox::instances()
{
    return engine::immortal<std::vector<TextEditBox*>>();
}

TextEditBox* TextEditBox::createWithSize(engine::Size size, engine::NineSliceSprite* background)
{
    auto box = engine::make<TextEditBox>();
    if (!box->initWithSizeAndBackground(size, background))
        return nullptr;
    box->setDelegate(box);
    return box.autorelease();
}

TextEditBox* TextEditBox::create(engine::Node* anchor, const std::string& placeholder, float fontSize)
{
    const engine::Size area = anchor->getContentSize();
    // A label of 200 by 40 gets a box of 200 by 70.
    const engine::Size size{area.width, area.height + kPadding};
    TextEditBox* box = createWithSize(size, nullptr);
    if (!box)
        return nullptr;
    // Centred on the label, which hangs from its top left: half of the box's own height put it 15 units low, and its
    // text below the middle of the field drawn round the label.
    box->setPosition(anchor->getPositionX() + size.width / 2, anchor->getPositionY() - area.height / 2);

    if (const auto* label = dynamic_cast<PlacableLabel*>(anchor); label && label->getLbl()) {
        // The size is cut to a whole number after scaling: 25 at a label scale of 0.5 gives 12,
        // not 12.5.
        const float shownSize =
            std::trunc((fontSize < 0 ? label->getLbl()->getFontSize() : fontSize) * label->labelScale);
        box->setFontSize(shownSize);
        box->setPlaceholderFontSize(shownSize);
        box->setPlaceHolder(placeholder);
    }
    return box;
}

TextEditBox* TextEditBox::create(engine::Size size, engine::NineSliceSprite* background, TextEditType type)
{
    // From 300 by 100, Inset makes 270 by 70, Raised and Tall make 270 by 120, Lowered makes 270
    // by 100, and Plain keeps the size.
    if (type != TextEditType::Plain)
        size.width -= kPadding;
    if (type == TextEditType::Inset)
        size.height -= kPadding;
    if (type == TextEditType::Raised || type == TextEditType::Tall)
        size.height *= 1.2f;

    TextEditBox* box = createWithSize(size, background);
    if (box)
        box->setTextBoxType(type);
    return box;
}

void TextEditBox::setInputRestriction(int flags)
{
    // The first real restriction clears kUnrestricted, and later ones are added to it: kSpace
    // followed by kPunctuation allows both.
    inputRestriction = flags == kUnrestricted ? kUnrestricted : (inputRestriction & ~kUnrestricted) | flags;
    EditBox::setInputRestriction(flags);
}

engine::Vec2 TextEditBox::setPositionOffsets(engine::Vec2 position) const
{
    // Only the height changes: Raised turns a y of 200 into 185, or into 152 on the short screen.
    const bool shortScreen = DeviceInfo::isDevicePhone5();
    switch (textBoxType) {
    case TextEditType::Inset:
        return {position.x, position.y * (shortScreen ? 0.78f : 1)};
    case TextEditType::Raised:
        return {position.x, position.y * (shortScreen ? 0.76f : 0.925f)};
    case TextEditType::Lowered:
        return {position.x, position.y * (shortScreen ? 0.925f : 1.075f)};
    default:
        return position;
    }
}

void TextEditBox::editBoxEditingDidBegin(EditBox*)
{
    // When one box hands over to another, the first one's end must not switch touches on under the second.
    UpdateHelper::removeUpdateFuncByName("TextEditBox::editBoxEditingDidEnd");
    engine::eventDispatcher().setEnabled(false);
    editingBeganDelegate();
}

void TextEditBox::editBoxEditingDidEnd(EditBox*)
{
    // Queued under a name so that a begin arriving in the meantime can cancel it; both names must
    // match. The function captures nothing, so it may run after the box is gone.
    UpdateHelper::addPreUpdateFunc("TextEditBox::editBoxEditingDidEnd",
                                   [] { engine::eventDispatcher().setEnabled(true); });
}

void TextEditBox::editBoxTextChanged(EditBox*, const std::string& text)
{
    // A delegate may release the box, and members are still read after the calls.
    const engine::Ref<TextEditBox> keepAlive = this;
    // The delegates may change the text.
    const std::size_t length = text.size();
    const bool endsLine = text.ends_with('\n');
    textChangedDelegate();
    lengthChangedDelegate(static_cast<int>(length));
    if (!newlineDelegate)
        return;
    // Growing from 5 to 6 bytes with "hello\n" counts as a new line; deleting the "b" of "a\nb"
    // does not, although a line break is then last. The starting npos exceeds every length, so the
    // first change is only recorded.
    if (endsLine && length > previousTextLength)
        newlineDelegate();
    previousTextLength = length;
}

void TextEditBox::editBoxReturn(EditBox*)
{
    returnDelegate();
}

bool TextEditBox::editBoxShouldTextChange(const std::string& text)
{
    if ((inputRestriction & kUnrestricted) || !(inputRestriction & (kLettersAndDigits | kSpace | kPunctuation)))
        return true;
    // Bytes are tested singly in the classic locale, so a UTF-8 letter outside ASCII is refused.
    // An empty text passes.
    return std::all_of(text.begin(), text.end(), [this](char byte) {
        return ((inputRestriction & kLettersAndDigits) && std::isalnum(byte, std::locale::classic())) ||
               ((inputRestriction & kSpace) && byte == ' ') ||
               ((inputRestriction & kPunctuation) && std::ispunct(byte, std::locale::classic()));
    });
}

} // namespace velloquin
