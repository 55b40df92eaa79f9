#include "Engine/Text/TextTheme.h"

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
}

} // namespace engine
