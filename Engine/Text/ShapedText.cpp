#include "Engine/Text/ShapedText.h"

#include "Engine/Base/Diagnostics.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/TextTheme.h"

#include <fmt/core.h>

namespace engine {

namespace {

/// Controls, joiners, direction marks and variation selectors, which no font needs to have.
bool isUnseen(char32_t code)
{
    return (code < U' ' && code != U'\n' && code != U'\t') || code == 0x7F || (code >= 0x200B && code <= 0x200F) ||
           (code >= 0xFE00 && code <= 0xFE0F) || code == 0xFEFF;
}

/// One of the theme's fonts; none while the theme names none.
Font* themeFont(const std::string& file)
{
    return file.empty() ? nullptr : Font::find(file);
}

Font* findPrimaryFont(const std::string& name)
{
    Font* font = name.ends_with(".ttf") || name.ends_with(".otf") ? Font::find(name) : nullptr;
    return font ? font : themeFont(textTheme().systemFont);
}

Font* chooseFont(const StyledCharacter& character, Font& primary)
{
    const char32_t code = character.code;
    if (code == U'\n')
        return nullptr;
    const auto ifItHasIt = [code](Font* font) { return font && font->hasCharacter(code) ? font : nullptr; };

    const TextTheme& theme = textTheme();
    Font* font = nullptr;
    if (code >= theme.firstIcon && code <= theme.lastIcon)
        font = ifItHasIt(themeFont(theme.iconFont));
    else if (character.style.bold)
        font = ifItHasIt(themeFont(theme.boldFont));
    if (!font)
        font = ifItHasIt(&primary);
    if (!font)
        font = ifItHasIt(themeFont(theme.systemFont));
    if (font)
        return font;
    reportAssetProblem(AssetProblem::MissingGlyph, fmt::format("U+{:04X}", static_cast<std::uint32_t>(code)));
    return &primary;
}

} // namespace

ShapedText::ShapedText(std::string_view text, const std::string& fontName, bool tagsEnabled)
{
    Font* primary = findPrimaryFont(fontName);
    if (!primary)
        return;
    ascent_ = primary->ascent();
    lineHeight_ = primary->lineHeight();

    std::vector<StyledCharacter> characters = parseMarkup(text, tagsEnabled);
    std::erase_if(characters, [](const StyledCharacter& character) { return isUnseen(character.code); });
    Font* runFont = nullptr;
    auto runStart = characters.begin();
    for (auto character = characters.begin(); character != characters.end(); ++character) {
        if (character->code == U'\t')
            character->code = U' ';
        if (Font* font = chooseFont(*character, *primary); font != runFont) {
            appendRun(runFont, {runStart, character});
            runFont = font;
            runStart = character;
        }
    }
    appendRun(runFont, {runStart, characters.end()});
    findWords();
}

void ShapedText::appendRun(Font* font, std::span<const StyledCharacter> run)
{
    if (!font) {
        for (const StyledCharacter& lineBreak : run) {
            glyphs_.push_back({nullptr, 0, {}, lineBreak});
            pen_.push_back(pen_.back());
        }
        return;
    }
    std::vector<char32_t> codes(run.size());
    std::ranges::transform(run, codes.begin(), &StyledCharacter::code);
    for (const Font::ShapedGlyph& glyph : font->shape(codes)) {
        glyphs_.push_back({font, glyph.index, glyph.offset, run[glyph.character]});
        pen_.push_back(pen_.back() + glyph.advance);
    }
}

void ShapedText::findWords()
{
    const auto codeAt = [this](std::size_t index) {
        return index < glyphs_.size() ? glyphs_[index].character.code : U'\0';
    };
    for (std::size_t index = 0; index < glyphs_.size();) {
        const std::size_t begin = index;
        while (index < glyphs_.size() && codeAt(index) != U' ' && codeAt(index) != U'\n') {
            ++index;
            // A hyphen that begins a word is a minus sign.
            if (codeAt(index - 1) == U'-' && index - 1 > begin)
                break;
        }
        const std::size_t inkEnd = index;
        while (codeAt(index) == U' ')
            ++index;
        const bool endsLine = codeAt(index) == U'\n';
        if (endsLine)
            ++index;
        words_.push_back({inkEnd, index, endsLine});
    }
}

bool ShapedText::breakLines(float maxWidth, std::vector<Line>& lines) const
{
    lines.clear();
    bool brokeWord = false;
    std::size_t lineBegin = 0;
    Word previous{};
    for (const Word& word : words_) {
        if (previous.inkEnd > lineBegin && width(lineBegin, word.inkEnd) > maxWidth) {
            lines.push_back({lineBegin, previous.inkEnd});
            lineBegin = previous.end;
        }
        while (word.inkEnd > lineBegin + 1 && width(lineBegin, word.inkEnd) > maxWidth) {
            std::size_t cut = lineBegin + 1;
            while (width(lineBegin, cut + 1) <= maxWidth)
                ++cut;
            lines.push_back({lineBegin, cut});
            lineBegin = cut;
            brokeWord = true;
        }
        if (word.endsLine) {
            lines.push_back({lineBegin, word.inkEnd});
            lineBegin = word.end;
        }
        previous = word;
    }
    if (!glyphs_.empty()) {
        // Spaces at the very end were put there on purpose, and count if there is room for them.
        const bool spacesFit = width(lineBegin, glyphs_.size()) <= maxWidth;
        lines.push_back({lineBegin, spacesFit ? glyphs_.size() : previous.inkEnd});
    }
    return brokeWord;
}

} // namespace engine
