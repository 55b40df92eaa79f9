/*
 * Keeps one table from klass to factory and kind name, which constructing a WidgetKind fills and
 * find reads.
 */
#include "UI/Layout/WidgetKind.h"

#include "Engine/Base/Immortal.h"

#include <map>

namespace velloquin {

namespace {

using Kinds = std::map<std::string, WidgetKind::Entry, std::less<>>;

} // namespace

WidgetKind::WidgetKind(const char* klass, Factory create, const char* kindName)
{
    // A klass registered twice keeps the later entry.
    engine::immortal<Kinds>().insert_or_assign(klass, Entry{create, kindName});
}

const WidgetKind::Entry* WidgetKind::find(std::string_view klass)
{
    const Kinds& kinds = engine::immortal<Kinds>();
    const auto found = kinds.find(klass);
    return found == kinds.end() ? nullptr : &found->second;
}

} // namespace velloquin
