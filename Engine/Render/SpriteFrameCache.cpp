/*
 * Turns sprite sheet descriptions into frames that can be looked up by name. Adding a sheet reads
 * its property list, gets its texture from the texture cache and builds all its frames before any
 * is published. The stored sheets own the frames, while the name index holds bare pointers to
 * them, so a sheet's names have to leave the index before the sheet is destroyed. Dropping unused
 * sheets rests on reference counts.
 */
#include "Engine/Render/SpriteFrameCache.h"

#include "Engine/Base/Diagnostics.h"
#include "Engine/Base/Immortal.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Files/PropertyList.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/TextureCache.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {

Vec2 readPair(const PropertyList& value, Vec2 fallback)
{
    const std::vector<float> numbers = value.numbers();
    return numbers.size() == 2 ? Vec2(numbers[0], numbers[1]) : fallback;
}

/// Null unless the frame lies upright and within the texture.
Ref<SpriteFrame> readFrame(const PropertyList& description, Texture& texture)
{
    const std::vector<float> box = description["frame"].numbers();
    // The count is tested first, because the least of an empty list is undefined.
    if (box.size() != 4 || description["rotated"].text() == "true" || std::ranges::min(box) < 0)
        return nullptr;
    const Rect rect{box[0], box[1], box[2], box[3]};
    // Without a pair of numbers here the picture counts as untrimmed and takes the size of its
    // box.
    const Vec2 original = readPair(description["sourceSize"], {box[2], box[3]});
    const Size sheet = texture.getContentSize();
    if (rect.maxX() > sheet.width || rect.maxY() > sheet.height || std::min(original.x, original.y) < 0 ||
        std::max(original.x, original.y) > Image::kMaxSide)
        return nullptr;
    return make<SpriteFrame>(&texture, rect, readPair(description["offset"], {}), Size(original.x, original.y));
}

// Only the file name of the named texture is used, next to the property list: "ui/icons.plist"
// naming "art/set.png" gives "ui/set.png", and naming nothing gives "ui/icons.png".
std::string textureFileOf(const PropertyList& sheet, const std::string& plistFile)
{
    std::filesystem::path path = plistFile;
    const std::string& named = sheet["metadata"]["textureFileName"].text();
    return named.empty() ? path.replace_extension(".png")
                         : path.replace_filename(std::filesystem::path(named).filename());
}

} // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile)
{
    // Sheets are known by their property list alone, so for a loaded one `textureFile` is not
    // looked at.
    if (sheets_.contains(plistFile))
        return true;
    const auto xml = fileUtils().readFile(plistFile);
    const auto description = xml ? PropertyList::parse(*xml) : std::nullopt;
    if (!description) {
        reportAssetProblem(xml ? AssetProblem::DamagedFile : AssetProblem::MissingFile, plistFile);
        return false;
    }
    Sheet sheet{textureCache().addImage(textureFile.empty() ? textureFileOf(*description, plistFile) : textureFile)};
    if (!sheet.texture)
        return false;

    for (const PropertyList& entry : (*description)["frames"].entries()) {
        Ref<SpriteFrame> frame = readFrame(entry, *sheet.texture);
        if (!frame) {
            reportAssetProblem(AssetProblem::DamagedFile, plistFile + ", frame " + entry.key());
            // One bad frame turns down the whole sheet. No name has been published yet, but the
            // texture stays in the texture cache.
            return false;
        }
        sheet.frames.emplace_back(entry.key(), std::move(frame));
    }
    // Moving the sheet moves references, not frames, so the pointers published from the stored
    // sheet stay valid.
    publish(sheets_[plistFile] = std::move(sheet));
    return true;
}

void SpriteFrameCache::publish(const Sheet& sheet)
{
    for (const auto& [name, frame] : sheet.frames)
        frames_.emplace(name, frame);
}

void SpriteFrameCache::withdraw(const Sheet& sheet)
{
    for (const auto& [name, frame] : sheet.frames) {
        // Matched by address, not by name alone, so that a frame of the same name from another
        // sheet stays available.
        if (const auto [first, last] = frames_.equal_range(name); first != last)
            frames_.erase(
                std::find_if(first, last, [gone = frame.get()](const auto& each) { return each.second == gone; }));
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile)
{
    // The extracted node keeps the frames alive until their pointers are out of the index.
    if (const auto removed = sheets_.extract(plistFile))
        withdraw(removed.mapped());
}

bool SpriteFrameCache::isUsed(const Sheet& sheet)
{
    // The frames and the sheet hold the texture, and so may the texture cache; any other holder is showing it.
    const int ownReferences =
        static_cast<int>(sheet.frames.size()) + 1 + (textureCache().contains(sheet.texture) ? 1 : 0);
    // With three frames and a cached texture, 5 references are accounted for, and a sixth means
    // use. The index holds no reference, so a frame counted more than once is held elsewhere.
    return sheet.texture->getReferenceCount() > ownReferences ||
           std::ranges::any_of(sheet.frames, [](const auto& named) { return named.second->getReferenceCount() > 1; });
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    std::erase_if(sheets_, [this](const auto& named) {
        if (isUsed(named.second))
            return false;
        // Has to happen before true is returned, as the sheet is then erased along with its
        // frames.
        withdraw(named.second);
        return true;
    });
}

void SpriteFrameCache::removeSpriteFrames()
{
    frames_.clear();
    sheets_.clear();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    // When several sheets offer the name, any one of their frames may be returned.
    if (const auto found = frames_.find(name); found != frames_.end())
        return found->second;
    reportAssetProblem(AssetProblem::MissingFrame, name);
    return nullptr;
}

SpriteFrameCache& spriteFrameCache()
{
    return immortal<SpriteFrameCache>();
}

} // namespace engine
