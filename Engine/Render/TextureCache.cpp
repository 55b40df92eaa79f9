/*
 * Shares textures between all who ask for the same file, by keeping a reference to each under its
 * full path or a chosen key. The loading calls look for an entry first and add one only when a
 * picture was decoded, so a failed load is tried again on the next request. Asynchronous requests
 * for one key are gathered in a waiting list, and a single background load answers them all.
 */
#include "Engine/Render/TextureCache.h"

#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Immortal.h"
#include "Engine/Base/Scheduler.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Image.h"

#include <algorithm>

namespace engine {

namespace {

/// A file is cached under its full path, so that all its names lead to one texture.
std::string keyOf(const std::string& file)
{
    if (file.starts_with('/'))
        return file;
    // A name that leads to no file is kept as it is.
    const std::string path = fileUtils().fullPathForFilename(file);
    return path.empty() ? file : path;
}

} // namespace

Texture* TextureCache::addImage(const std::string& file)
{
    if (Texture* cached = getTextureForKey(file))
        return cached;
    return addImage(Image::load(file), keyOf(file));
}

Texture* TextureCache::addImage(const std::string& file, bool reload, int version)
{
    const std::string key = keyOf(file);
    // Erased first, since `addImage` would otherwise return the old texture. An entry of version 1
    // asked for as version 2 is loaded anew and marked 2; the next request for 2 finds it.
    if (const auto found = entries_.find(key); found != entries_.end() && (reload || found->second.version != version))
        entries_.erase(found);
    Texture* texture = addImage(key);
    if (texture)
        entries_[key].version = version;
    return texture;
}

Texture* TextureCache::addImage(Image* image, const std::string& key)
{
    if (!image)
        return nullptr;
    return addTexture(make<Texture>(image), key);
}

Texture* TextureCache::addTexture(Texture* texture, const std::string& key)
{
    if (!texture)
        return nullptr;
    // Replaces what was under the key; the old texture lives on while others hold it.
    return (entries_[key] = {texture}).texture;
}

void TextureCache::addImageAsync(const std::string& file, LoadCallback callback)
{
    // Held by a reference, so the texture outlasts a callback that empties the cache. A cached
    // texture is delivered before this call returns.
    if (const Ref<Texture> cached = getTextureForKey(file)) {
        if (callback)
            callback(cached);
        return;
    }
    const std::string key = keyOf(file);
    auto& waiting = loading_[key];
    // Empty callbacks are queued too, because the length of the list tells whether a load is
    // already running.
    waiting.push_back(std::move(callback));
    if (waiting.size() > 1)
        return;
    // Only the decoding runs in the background; the texture and the cache are touched on the main
    // thread.
    BackgroundWork::spawn([this, key] {
        scheduler().runOnMainThread([this, key, image = Image::load(key)] { finishLoad(key, image); });
    });
}

void TextureCache::finishLoad(const std::string& key, Image* image)
{
    // Looked up again, as another call may have cached the file meanwhile. If decoding failed and
    // nothing is cached, the callbacks receive null.
    Ref<Texture> texture = getTextureForKey(key);
    if (!texture)
        texture = addImage(image, key);
    // Taken out before the callbacks run, so one that requests the same key again does not alter
    // the list being walked.
    const auto waiting = loading_.extract(key);
    for (const LoadCallback& callback : waiting.mapped()) {
        if (callback)
            callback(texture);
    }
}

Texture* TextureCache::getTextureForKey(const std::string& fileOrKey) const
{
    // The name as given comes first, which finds chosen keys and spares resolving a path.
    auto found = entries_.find(fileOrKey);
    if (found == entries_.end())
        found = entries_.find(keyOf(fileOrKey));
    return found == entries_.end() ? nullptr : found->second.texture.get();
}

bool TextureCache::contains(const Texture* texture) const
{
    return std::ranges::any_of(entries_, [&](const auto& entry) { return entry.second.texture == texture; });
}

void TextureCache::removeTexture(const Texture* texture)
{
    // Removes the texture under every key it was stored by.
    std::erase_if(entries_, [&](const auto& entry) { return entry.second.texture == texture; });
}

void TextureCache::removeTextureForKey(const std::string& fileOrKey)
{
    removeTexture(getTextureForKey(fileOrKey));
}

void TextureCache::removeUnusedTextures()
{
    // One reference means that only this entry holds it. A loaded sprite sheet holds its texture
    // too, so `removeUnusedSpriteFrames` has to run first for that one to go.
    std::erase_if(entries_, [](const auto& entry) { return entry.second.texture->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures()
{
    // Loads still running are not cancelled and add their textures when they finish.
    entries_.clear();
}

std::size_t TextureCache::getTotalBytes() const
{
    std::size_t total = 0;
    for (const auto& [key, entry] : entries_)
        total += entry.texture->getByteSize();
    return total;
}

TextureCache& textureCache()
{
    return immortal<TextureCache>();
}

} // namespace engine
