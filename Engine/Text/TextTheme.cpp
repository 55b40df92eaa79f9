#include "Engine/Text/TextTheme.h"

#include "Engine/Text/ShapedText.h"

#include <utility>

namespace engine {
namespace {

// Built on first use, so that an application may set it while its own statics are being built.
TextTheme& theme()
{
    static TextTheme* const current = new TextTheme; // Never destroyed: detached threads may shape text during exit.
    return *current;
}

} // namespace

const TextTheme& textTheme()
{
    return theme();
}

void setTextTheme(TextTheme newTheme)
{
    theme() = std::move(newTheme);
    // The shapes kept took their icons, bold and missing characters from the fonts of the theme before.
    ShapedText::forgetShared();
}

} // namespace engine
