#include "UI/Pictures/DynamicHelper.h"

#include "Engine/Base/Immortal.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"
#include "Network/NetworkManager.h"
#include "Utilities/SimpleFileIO.h"

namespace velloquin {

DynamicHelper* DynamicHelper::Get()
{
    return &engine::immortal<DynamicHelper>();
}

void DynamicHelper::loadImage(const std::string& path, Callback callback, const engine::Object* owner)
{
    auto& waiting = _waitingObjectsLookup[path];
    waiting.push_back({std::move(callback), owner});
    if (waiting.size() > 1)
        return;
    // A download that failed left no file, which is nothing for the engine to complain of.
    if (!simple_file_io::FileExists(path))
        return loadedCallback(nullptr, path);
    engine::textureCache().addImageAsync(path, [this, path](engine::Texture* texture) {
        // A download that arrived spoiled would otherwise count as done for good: without the file, the next
        // showing fetches it again.
        if (!texture && path.starts_with(NetworkManager::getFilePathOnDisk("")))
            simple_file_io::DeleteFile(path);
        loadedCallback(texture, path);
    });
}

void DynamicHelper::cancelLoadImage(const std::string& path, const engine::Object* owner)
{
    for (auto* lists : {&_waitingObjectsLookup, &due_}) {
        const auto list = lists->find(path);
        if (list == lists->end())
            continue;
        std::erase_if(list->second, [owner](const DynamicStruct& waiter) { return waiter.owner == owner; });
        if (list->second.empty())
            lists->erase(list);
    }
}

void DynamicHelper::loadedCallback(engine::Texture* texture, const std::string& loadedPath)
{
    // A copy: the caller's text may belong to a widget that a callback frees.
    const std::string path = loadedPath; // NOLINT(performance-unnecessary-copy-initialization)
    const engine::Ref<engine::Texture> keepAlive = texture;
    // A callback may ask for the same file again, and a file that is missing answers at once: join the waiters
    // that are still being told.
    if (auto arrived = _waitingObjectsLookup.extract(path)) {
        auto& due = due_[path];
        due.insert(due.end(), arrived.mapped().begin(), arrived.mapped().end());
    }
    for (auto list = due_.find(path); list != due_.end(); list = due_.find(path)) {
        const Callback callback = list->second.front().callback;
        list->second.pop_front();
        if (list->second.empty())
            due_.erase(list);
        callback(texture);
    }
}

} // namespace velloquin
