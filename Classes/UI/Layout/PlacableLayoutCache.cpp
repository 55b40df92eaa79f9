/*
 * Keeps layouts alive by counted references, stacked under their layout name, until they are
 * reused or cleared. PlacableLayout::onExit() adds those marked for caching, and
 * createAndParseLayout() asks here before building a new one. A name stays in the map only while
 * it has a layout, so getLayout() can take the last one unchecked.
 */
#include "UI/Layout/PlacableLayoutCache.h"

#include "Engine/Base/Immortal.h"
#include "UI/Layout/PlacableLayout.h"

#include <algorithm>

namespace velloquin {

PlacableLayoutCache& PlacableLayoutCache::cache = engine::immortal<PlacableLayoutCache>();

void PlacableLayoutCache::addLayout(PlacableLayout* layout)
{
    // An exit hook that runs twice must not hand one layout to two users.
    auto& waiting = layouts_[layout->layoutName];
    if (std::find(waiting.begin(), waiting.end(), layout) == waiting.end())
        waiting.emplace_back(layout);
}

PlacableLayout* PlacableLayoutCache::getLayout(const std::string& name)
{
    const auto entry = layouts_.find(name);
    if (entry == layouts_.end())
        return nullptr;

    PlacableLayout* layout = entry->second.back().autorelease();
    entry->second.pop_back();
    if (entry->second.empty())
        layouts_.erase(entry);
    return layout;
}

void PlacableLayoutCache::clearCache(const std::string& name)
{
    const auto entry = layouts_.extract(name);
    if (!entry)
        return;
    for (PlacableLayout* layout : entry.mapped())
        layout->removeAllChildren();
}

void PlacableLayoutCache::clearCache()
{
    // Tearing a layout down can send the rows inside it here.
    while (!layouts_.empty()) {
        // Taken out of the map first, so that rows arriving during the teardown cannot change the
        // list being walked.
        const auto entry = layouts_.extract(layouts_.begin());
        for (PlacableLayout* layout : entry.mapped()) {
            // With the flag still set, onExit() would put the layout straight back.
            layout->setShouldCacheLayout(false);
            layout->onExit();
            layout->removeAllChildren();
        }
    }
}

} // namespace velloquin
