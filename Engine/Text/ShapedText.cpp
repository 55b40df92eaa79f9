/*
 * Turns marked-up text into glyphs with pen positions and word boundaries, then breaks those into
 * lines for a given width. The private constructor does the shaping: it picks a font for each
 * character left after filtering, hands runs of one font to appendRun, and calls findWords once
 * the glyphs are complete. ShapedText::shared puts a locked store of recent shapes in front of
 * that constructor. breakLines only reads the result, so one shaping serves any number of widths.
 */
#include "Engine/Text/ShapedText.h"

#include "Engine/Base/Diagnostics.h"
#include "Engine/Base/Immortal.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/TextTheme.h"

#include <fmt/core.h>

#include <list>
#include <mutex>
#include <unordered_map>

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
    // A name without one of these endings is never looked up. It gets the system font, as does a
    // file that is not found, so the result is null only when the theme offers no system font
    // either.
    Font* font = name.ends_with(".ttf") || name.ends_with(".otf") ? Font::find(name) : nullptr;
    return font ? font : themeFont(textTheme().systemFont);
}

/// Null for a line break, and for a character that no font has, which it reports.
Font* chooseFont(const StyledCharacter& character, Font& primary)
{
    const char32_t code = character.code;
    if (code == U'\n')
        return nullptr;
    const auto ifItHasIt = [code](Font* font) { return font && font->hasCharacter(code) ? font : nullptr; };

    const TextTheme& theme = textTheme();
    Font* font = nullptr;
    // The default range, 1 to 0, is empty, so no character counts as an icon until the theme sets
    // one. An icon or bold font that lacks the character falls through to the primary font, then
    // the system font.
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
    return nullptr;
}

/// The shapes last made, by primary font, tags and text, the most recently used first. Any thread may shape text.
class SharedShapes {
public:
    std::shared_ptr<const ShapedText> find(const Font* font, bool tags, std::string_view text)
    {
        std::lock_guard lock(mutex_);
        const auto found = byKey_.find(Key{font, tags, std::string(text)});
        if (found == byKey_.end())
            return nullptr;
        // Splicing moves the node without invalidating iterators, so those in byKey_ stay right.
        kept_.splice(kept_.begin(), kept_, found->second);
        return found->second->shapes;
    }

    void keep(const Font* font, bool tags, std::string_view text, std::shared_ptr<const ShapedText> shapes)
    {
        std::lock_guard lock(mutex_);
        Key key{font, tags, std::string(text)};
        // The lock is not held during shaping, so two threads can miss and shape the same text.
        // The first to arrive here is kept; the other's caller goes on using its own copy.
        if (const auto found = byKey_.find(key); found != byKey_.end()) {
            kept_.splice(kept_.begin(), kept_, found->second);
            return;
        }
        kept_.push_front({key, std::move(shapes)});
        byKey_.emplace(std::move(key), kept_.begin());
        if (kept_.size() > ShapedText::kSharedShapes) {
            // The map entry goes first, since its key is read from the list node that pop_back
            // destroys.
            byKey_.erase(kept_.back().key);
            kept_.pop_back();
        }
    }

    void clear()
    {
        std::lock_guard lock(mutex_);
        // Shapes already handed out live on through their shared pointers.
        byKey_.clear();
        kept_.clear();
    }

private:
    struct Key {
        const Font* font;
        bool tags;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            const std::size_t text = std::hash<std::string>()(key.text);
            return text ^ (std::hash<const Font*>()(key.font) * 31 + static_cast<std::size_t>(key.tags));
        }
    };
    struct Kept {
        Key key;
        std::shared_ptr<const ShapedText> shapes;
    };

    std::mutex mutex_;
    std::list<Kept> kept_;
    std::unordered_map<Key, std::list<Kept>::iterator, KeyHash> byKey_;
};

SharedShapes& sharedShapes()
{
    return immortal<SharedShapes>();
}

} // namespace

ShapedText::ShapedText(std::string_view text, const std::string& fontName, bool tagsEnabled)
    : ShapedText(text, findPrimaryFont(fontName), tagsEnabled)
{}

std::shared_ptr<const ShapedText> ShapedText::shared(std::string_view text, const std::string& fontName,
                                                     bool tagsEnabled)
{
    Font* primary = findPrimaryFont(fontName);
    if (!primary)
        return std::shared_ptr<const ShapedText>(new ShapedText(text, primary, tagsEnabled));
    // The key holds the font that was found, not the name asked for, so two names that fall back
    // to the system font share one entry.
    if (auto kept = sharedShapes().find(primary, tagsEnabled, text))
        return kept;
    std::shared_ptr<const ShapedText> shapes(new ShapedText(text, primary, tagsEnabled));
    if (shapes->complete_)
        sharedShapes().keep(primary, tagsEnabled, text, shapes);
    return shapes;
}

void ShapedText::forgetShared()
{
    sharedShapes().clear();
}

ShapedText::ShapedText(std::string_view text, Font* primary, bool tagsEnabled)
{
    // Without a font there are no glyphs, words or heights, and pen_ keeps its single 0, so
    // breakLines yields no lines.
    if (!primary)
        return;
    ascent_ = primary->ascent();
    lineHeight_ = primary->lineHeight();

    std::vector<StyledCharacter> characters = parseMarkup(text, tagsEnabled);
    // Done before fonts are chosen, so that an unseen character neither splits a run nor is
    // reported as missing. The others keep their byte offsets into the original text.
    std::erase_if(characters, [](const StyledCharacter& character) { return isUnseen(character.code); });
    Font* runFont = nullptr;
    auto runStart = characters.begin();
    for (auto character = characters.begin(); character != characters.end(); ++character) {
        if (character->code == U'\t')
            character->code = U' ';
        Font* font = chooseFont(*character, *primary);
        // A missing character is still shaped, with the primary font, so it keeps its place in the
        // row. Clearing complete_ keeps these shapes out of the shared store.
        if (!font && character->code != U'\n') {
            complete_ = false;
            font = primary;
        }
        // A run ends where the font changes, not where only colour or underline does. For "ab\ncd"
        // in one font the runs are an empty one with no font, "ab", the line break, and "cd",
        // which the call after the loop appends.
        if (font != runFont) {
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
            // A line break takes no width but still gets an entry, so pen_ always has one more
            // than glyphs_, as width() needs.
            pen_.push_back(pen_.back());
        }
        return;
    }
    std::vector<char32_t> codes(run.size());
    std::ranges::transform(run, codes.begin(), &StyledCharacter::code);
    for (const Font::ShapedGlyph& glyph : font->shape(codes)) {
        // Shaping need not give one glyph per character, so each glyph names the character in the
        // run from which it takes its style and byte offset.
        glyphs_.push_back({font, glyph.index, glyph.offset, run[glyph.character]});
        pen_.push_back(pen_.back() + glyph.advance);
    }
}

void ShapedText::findWords()
{
    const auto codeAt = [this](std::size_t index) {
        return index < glyphs_.size() ? glyphs_[index].character.code : U'\0';
    };
    // Each pass takes at least one glyph, be it ink, a space or a line break. "a-b -5" gives words
    // ending at 2, 4 and 6: "a-", "b" with its space, and "-5".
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
        // The line must already hold ink, or wrapping would add an empty one. Only the word's ink
        // is measured, so the spaces after it never push it down.
        if (previous.inkEnd > lineBegin && width(lineBegin, word.inkEnd) > maxWidth) {
            lines.push_back({lineBegin, previous.inkEnd});
            lineBegin = previous.end;
        }
        // A word too wide for a whole line is cut, with at least one glyph to a line so that the
        // loop ends at any width. Five glyphs of 1 em at a width of 2 give two lines of two, and
        // the fifth starts the next.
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
        // A text that ends in a line break gets an empty last line here.
        lines.push_back({lineBegin, spacesFit ? glyphs_.size() : previous.inkEnd});
    }
    return brokeWord;
}

} // namespace engine
