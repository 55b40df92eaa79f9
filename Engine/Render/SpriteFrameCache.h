// The frames of the loaded sprite sheets, by name.
#pragma once

#include "Engine/Render/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Main thread only.
class SpriteFrameCache {
public:
    /// Without a texture file, the sheet's own "textureFileName" is used. Adding a loaded sheet again is cheap.
    /// False when either file is missing or damaged.
    bool addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile = {});
    void removeSpriteFramesFromFile(const std::string& plistFile);
    /// Drops each sheet that nothing shows any more, so that its texture counts as unused.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    /// Null, and a report, when there is no such frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.contains(name); }

private:
    struct Sheet {
        Ref<Texture> texture;
        std::vector<std::pair<std::string, Ref<SpriteFrame>>> frames;
    };

    static bool isUsed(const Sheet& sheet);
    void publish(const Sheet& sheet);
    void withdraw(const Sheet& sheet);

    std::unordered_map<std::string, Sheet> sheets_;
    /// Two sheets may offer the same name; it lasts until both are gone.
    std::unordered_multimap<std::string, SpriteFrame*> frames_;
};

SpriteFrameCache& spriteFrameCache();

} // namespace engine
