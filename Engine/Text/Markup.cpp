/*
 * Splits UTF-8 text into characters, each with its byte offset and the style in force there.
 * Styles form a stack: an opening tag pushes a changed copy of the top, so nested tags add up, and
 * a closing tag pops it. What matches no tag is kept as ordinary text.
 */
#include "Engine/Text/Markup.h"

#include "Engine/Text/TextTheme.h"
#include "Engine/Text/Utf8.h"

#include <array>

namespace engine {

namespace {

constexpr std::string_view kClosingTag = "</>";

struct SwitchTag {
    std::string_view tag;
    bool TextStyle::*flag;
};

constexpr std::array<SwitchTag, 3> kSwitchTags{{
    {"<bold>", &TextStyle::bold},
    {"<underline>", &TextStyle::underline},
    {"<strike_1>", &TextStyle::strike},
}};

/// Applies the tag that the text begins with and answers its length; 0 when there is none.
std::size_t applyTag(std::string_view text, std::vector<TextStyle>& styles)
{
    if (!text.starts_with('<'))
        return 0;
    if (text.starts_with(kClosingTag)) {
        // The bottom style is never popped, so there is always a current one. A surplus closing
        // tag is swallowed without effect.
        if (styles.size() > 1)
            styles.pop_back();
        return kClosingTag.size();
    }
    for (const auto& [tag, color] : textTheme().colorTags) {
        if (text.starts_with(tag)) {
            styles.push_back(styles.back());
            styles.back().color = color;
            return tag.size();
        }
    }
    for (const auto& [tag, flag] : kSwitchTags) {
        if (text.starts_with(tag)) {
            styles.push_back(styles.back());
            styles.back().*flag = true;
            return tag.size();
        }
    }
    return 0;
}

} // namespace

std::vector<StyledCharacter> parseMarkup(std::string_view text, bool tagsEnabled)
{
    std::vector<StyledCharacter> characters;
    characters.reserve(text.size());
    std::vector<TextStyle> styles(1);
    for (std::size_t position = 0; position < text.size();) {
        if (const std::size_t tagLength = tagsEnabled ? applyTag(text.substr(position), styles) : 0) {
            position += tagLength;
            continue;
        }
        // Taken before the position moves past the character. Tags count in the offsets: when a
        // 6-byte tag follows a first letter at 0, the second letter is at 7.
        const std::size_t start = position;
        characters.push_back({utf8::next(text, position), start, styles.back()});
    }
    return characters;
}

} // namespace engine
