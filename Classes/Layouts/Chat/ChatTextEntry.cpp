#include "Layouts/Chat/ChatTextEntry.h"

#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Platform/LocalizationManager.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/TextEditBox.h"

namespace velloquin::chat_entry {

namespace {

/// The composers' restriction word: 1 stands for no restriction.
constexpr int kAnyInput = 1;

} // namespace

TextEditBox* createOver(PlacableLabel* label, const Options& options)
{
    if (!label || !label->getParent())
        return nullptr;
    TextEditBox* box = TextEditBox::create(label, options.placeholder, kFontSize);
    if (!box)
        return nullptr;
    box->setFontColor(engine::colors::kBlack);
    // Several lines: Enter adds a line feed, which the composers' newline handlers take as "send". A phone's
    // keyboard would also label its return key and capitalise sentences; this text entry has neither.
    box->setInputMode(engine::EditBox::InputMode::Any);
    box->setInputRestriction(options.inputRestriction == kAnyInput ? engine::EditBox::kUnrestricted
                                                                   : options.inputRestriction);
    box->setMaxLength(characterLimit());
    box->returnDelegate = options.onReturn;
    box->newlineDelegate = options.onNewline;
    box->lengthChangedDelegate = options.onLengthChanged;
    label->getParent()->addChild(box);
    return box;
}

int characterLimit()
{
    return readField(&GameDataObject::chatCharacterLimit);
}

std::string withoutTrailingNewline(std::string text)
{
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

void finishLine(TextEditBox* box)
{
    if (!box)
        return;
    box->closeKeyboard();
    box->setText(withoutTrailingNewline(box->getText()));
}

std::string shareText(const TextEditBox& box)
{
    std::string text = box.getText().empty() ? box.getPlaceHolder() : box.getText();
    if (text == localized("default_share_message"))
        text.clear();
    return text;
}

} // namespace velloquin::chat_entry
