#pragma once

#include "Engine/Base/FastDelegate.h"

#include <string>

namespace velloquin {

class PlacableLabel;
class TextEditBox;

/// The text boxes of the chat's composers: one over a label, in whose parent it is placed, in black, taking several
/// lines and capped at the game data's "chat_character_limit".
namespace chat_entry {

struct Options {
    std::string placeholder;
    /// The restriction bits of the composer: 1 lets anything be typed, 28 letters, digits, spaces and punctuation.
    int inputRestriction = 1;
    engine::FastDelegate0 onReturn;
    engine::FastDelegate0 onNewline;
    engine::FastDelegate1<int> onLengthChanged;
};

/// The type size of the composers' boxes, as the chat's own box writes: text entries are sized for a stage half as
/// wide as this one, whose body text is half as high.
inline constexpr float kFontSize = 32 * 2;

/// An autoreleased box added beside `label`; null without a label.
TextEditBox* createOver(PlacableLabel* label, const Options& options);

/// The game data's limit; 0 without game data.
int characterLimit();

/// The text without the line feed that Enter leaves at its end.
std::string withoutTrailingNewline(std::string text);

/// Closes the keyboard over `box` and takes back out the line feed that Enter left at the end of its text: what a
/// composer's newline handler does before it sends. Nothing without a box.
void finishLine(TextEditBox* box);

/// What a share composer sends: the typed text, or the placeholder when nothing was typed. The stock
/// "default_share_message" stands for no words at all and sends as empty.
std::string shareText(const TextEditBox& box);

} // namespace chat_entry

} // namespace velloquin
