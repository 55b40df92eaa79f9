// Shares the textures of picture files.
#pragma once

#include "Engine/Render/Texture.h"

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Holds one reference to each texture, so removing one never harms a sprite that shows it. Main thread only.
class TextureCache {
public:
    using LoadCallback = std::function<void(Texture* textureOrNull)>;

    /// Null when the file is missing or damaged.
    Texture* addImage(const std::string& file);
    /// Reads the file again when `reload` is set or the cached texture was added under another version.
    Texture* addImage(const std::string& file, bool reload, int version);
    /// Caches a picture from memory under a key, replacing what was there.
    Texture* addImage(Image* image, const std::string& key);
    /// Caches a texture made elsewhere under a key, replacing what was there.
    Texture* addTexture(Texture* texture, const std::string& key);
    /// Decodes on a worker and calls back on the main thread; at once when the texture is cached.
    void addImageAsync(const std::string& file, LoadCallback callback);

    /// Null when not cached.
    Texture* getTextureForKey(const std::string& fileOrKey) const;
    bool contains(const Texture* texture) const;

    void removeTexture(const Texture* texture);
    void removeTextureForKey(const std::string& fileOrKey);
    /// Drops the textures that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();

    std::size_t getTotalBytes() const;
    /// The total in whole mebibytes.
    unsigned checkCachedTextureInfo() const { return static_cast<unsigned>(getTotalBytes() >> 20); }

private:
    static constexpr int kNoVersion = -1;

    struct Entry {
        Ref<Texture> texture;
        int version = kNoVersion;
    };

    void finishLoad(const std::string& key, Image* image);

    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, std::vector<LoadCallback>> loading_;
};

TextureCache& textureCache();

} // namespace engine
