/*
 * Keeps the registry of garments and, by picture file name, the offsets, meshes, textures and
 * in-use tags of their pieces. The built-in garments are registered once the garment catalogue is
 * ready; others are added later and dropped when their version or manifest record no longer fits.
 * Loading a piece gathers its recorded data and tags its picture, which the texture sweep then
 * respects. One mutex guards these maps and another guards the registry's existence, so methods
 * release the map lock before they call others that take it.
 */
#include "Avatar/GarmentManager.h"

#include "Avatar/GarmentPiece.h"
#include "Avatar/ManifestManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Engine/Base/Immortal.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"
#include "Platform/DeviceInfo.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velloquin {
namespace {

constexpr engine::Size kDesignCanvas{1152, 1536};
constexpr float kTallPhoneHeight = 1136;
constexpr double kMemoryShareWithoutGameData = 0.3;

// The file name suffix of the device's pictures, and the number that the design canvas is divided
// by to match their size.
struct ArtSize {
    const char* suffix;
    float offsetFactor;
};

// The HD group is tested first, and inside it the two phones before the general case, so the first
// match decides. A phone outside that group gets the larger pictures from a window height of 1136
// up.
ArtSize artSizeOfDevice()
{
    if (DeviceInfo::isDeviceTabletHD() || DeviceInfo::isDevicePhoneTabletHD()) {
        if (DeviceInfo::isDevicePhone6())
            return {"_hd_1_2", 1.666f};
        if (DeviceInfo::isDevicePhone6Plus())
            return {"_hd_1_8", 1.112f};
        return {"_ipad-hd", 1};
    }
    if (DeviceInfo::isDeviceTablet())
        return {"_hd", 2};
    if (DeviceInfo::isDevicePhone())
        return engine::director().getWinSize().height >= kTallPhoneHeight ? ArtSize{"_hd", 2}
                                                                          : ArtSize{"_phone", 2.35f};
    return {"", 4};
}

const ArtSize& artSize()
{
    // Worked out at the first call and then kept, so the suffix and the factor stay a matching
    // pair for the whole run.
    static const ArtSize size = artSizeOfDevice();
    return size;
}

struct Instance {
    std::mutex mutex;
    std::unique_ptr<GarmentManager> manager;
};

// Answers a copy, so the result can still be used after the caller's lock on the map has ended.
template <class Key, class Value>
Value valueOr(const std::map<Key, Value>& map, const Key& key, Value fallback)
{
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

} // namespace

GarmentManager* GarmentManager::singleton()
{
    auto& instance = engine::immortal<Instance>();
    GarmentManager* manager = nullptr;
    {
        const std::scoped_lock lock(instance.mutex);
        if (!instance.manager) {
            instance.manager = std::make_unique<GarmentManager>();
            // The random skin and the random person of a new look draw from this generator; seeding it from the
            // engine's clock makes them differ between launches, while a test that fixes the clock sees one sequence.
            srand48(static_cast<long>(engine::Clock::wallSeconds()));
        }
        manager = instance.manager.get();
    }
    // While the catalogue is not ready, init leaves the flag unset and each later call tries
    // again, so callers before that get a registry without its built-ins.
    if (!manager->initialised_)
        manager->init();
    return manager;
}

void GarmentManager::GarmentManagerTeardown()
{
    auto& instance = engine::immortal<Instance>();
    const std::scoped_lock lock(instance.mutex);
    // Pointers from earlier singleton() calls are dead after this. The next call builds a new
    // registry and seeds the random generator again.
    instance.manager.reset();
}

void GarmentManager::init()
{
    if (!readGarments()->isInitialized())
        return;
    {
        // The lock ends with this block because registerBuiltIns goes through methods that lock
        // mutex_ themselves.
        const std::scoped_lock lock(mutex_);
        garments_.clear();
        versions_.clear();
        pieceOffsets_.clear();
        pieceTextures_.clear();
        inUseTags_.clear();
    }
    registerBuiltIns();
    initialised_ = true;
}

std::string GarmentManager::getScreenSuffix()
{
    return getSizeSuffix() + ".png";
}

std::string GarmentManager::getSizeSuffix()
{
    return artSize().suffix;
}

float GarmentManager::getOffsetFactor()
{
    return artSize().offsetFactor;
}

engine::Size GarmentManager::getCanvasSize()
{
    const engine::Size size = kDesignCanvas / getOffsetFactor();
    // Rounded down to whole pixels: a factor of 2.35 turns 1152 by 1536 into 490 by 653.
    return {std::floor(size.width), std::floor(size.height)};
}

GarmentSeason GarmentManager::getGarmentSeason(std::int32_t garmentId)
{
    const std::string key = getGarmentSeasonKey(garmentId);
    const auto game = readModel<GameDataObject>();
    if (!game)
        return kOlderSeason;
    // The current season is tested first, so it wins when the transition season has the same key.
    // An unknown garment's empty key matches neither, as both formatted keys hold at least a
    // space, and counts as older.
    if (key == StringUtil::format("%d %s", game->currentYear, game->currentSeason))
        return kCurrentSeason;
    return key == StringUtil::format("%d %s", game->transitionYear, game->transitionSeason) ? kTransitionSeason
                                                                                            : kOlderSeason;
}

std::string GarmentManager::getGarmentSeasonKey(std::int32_t garmentId)
{
    const auto catalogue = readGarments();
    if (!catalogue->isValidIndex(garmentId))
        return {};
    return StringUtil::format("%d %s", catalogue->getYear(garmentId), catalogue->getCollection(garmentId));
}

int GarmentManager::getCatalogueVersion(std::int32_t garmentId)
{
    const auto catalogue = readGarments();
    return catalogue->isValidIndex(garmentId) ? catalogue->getVersion(garmentId) : kNoGarmentVersion;
}

std::string GarmentManager::getArchiveKey(std::int32_t garmentId)
{
    const auto catalogue = readGarments();
    if (!catalogue->isValidIndex(garmentId))
        return {};
    const int brandId = catalogue->getBrandId(garmentId);
    // Garment 42 of brand 7 gives "7/42_hd" with the suffix "_hd", and "42_hd" when the brand id
    // is 0 or less.
    return (brandId > 0 ? std::to_string(brandId) + "/" : "") + std::to_string(garmentId) + getSizeSuffix();
}

Garment* GarmentManager::getGarmentForID(int id)
{
    Garment* garment = nullptr;
    {
        const std::scoped_lock lock(mutex_);
        garment = valueOr(garments_, id, {});
    }
    // Built-in garments are answered without a look at the manifest; the checks below would drop
    // those that have no archive recorded.
    if (!garment || garment->isDefault)
        return garment;

    const std::string key = getArchiveKey(id);
    if (key.empty())
        return nullptr;
    // A garment whose archive is no longer recorded is unregistered here, so a lookup can change
    // the registry and a caller must be ready for null.
    if (ManifestManager::getInstance()->getCurrentTarVersionFromManifest(key) == ManifestManager::kNotRecorded) {
        RemoveGarmentForID(id);
        return nullptr;
    }
    return garment;
}

Garment* GarmentManager::createAndAddGarment(std::vector<Garment::Piece> pieces, int slot, int id)
{
    const auto garment = engine::make<Garment>(id);
    garment->pieces = std::move(pieces);
    garment->slot = slot;
    if (const int version = getCatalogueVersion(id); version != kNoGarmentVersion)
        setVersionForID(id, version);

    // Taken only now because setVersionForID above locks the same mutex. An id that is already
    // registered has its garment replaced.
    const std::scoped_lock lock(mutex_);
    garments_[id] = garment;
    return garment;
}

void GarmentManager::RemoveGarmentForID(int id)
{
    const std::scoped_lock lock(mutex_);
    garments_.erase(id);
}

void GarmentManager::RemoveAllGarments()
{
    const std::scoped_lock lock(mutex_);
    // The map is ordered by id, so this removes 1 and above and leaves zero and the negative ids.
    // Built-ins with positive ids go too.
    garments_.erase(garments_.lower_bound(1), garments_.end());
}

std::vector<int> GarmentManager::registeredIds() const
{
    const std::scoped_lock lock(mutex_);
    std::vector<int> ids;
    for (const auto& entry : garments_)
        ids.push_back(entry.first);
    return ids;
}

void GarmentManager::clearAllGarments(bool includeNegativeIds)
{
    const auto isDownloadable = [](int id) {
        const auto catalogue = readGarments();
        return catalogue->isValidIndex(id) && std::string_view(catalogue->getSuperType(id)) != "default";
    };
    // Walks a copy of the ids, since RemoveGarmentForID locks the mutex and erases from the map
    // that would otherwise be iterated.
    for (const int id : registeredIds()) {
        if ((id > 0 || includeNegativeIds) && isDownloadable(id))
            RemoveGarmentForID(id);
    }
}

void GarmentManager::CheckVersionOfGarment(int id)
{
    bool recorded = false;
    {
        const std::scoped_lock lock(mutex_);
        recorded = versions_.contains(id);
    }
    // An id without a recorded version is left alone: with nothing to compare, a difference from
    // the catalogue would mean nothing.
    if (recorded && getVersionForID(id) != getCatalogueVersion(id))
        RemoveGarmentForID(id);
}

int GarmentManager::getVersionForID(int id) const
{
    const std::scoped_lock lock(mutex_);
    return valueOr(versions_, id, kNoGarmentVersion);
}

void GarmentManager::setVersionForID(int id, int version)
{
    const std::scoped_lock lock(mutex_);
    // Ids of 0 and below are not recorded, so getVersionForID answers kNoGarmentVersion for them.
    if (id > 0)
        versions_[id] = version;
}

int GarmentManager::getDefaultIDForSlot(int slot) const
{
    // Only underwear and bra have a built-in default; other slots answer 0 unless
    // setDefaultIDForSlot has put an override in place.
    const int builtIn = slot == kSlotUnderwear ? kBuiltInUnderwear : slot == kSlotBra ? kBuiltInBra : 0;
    const std::scoped_lock lock(mutex_);
    return valueOr(slotOverrides_, slot, builtIn);
}

void GarmentManager::setDefaultIDForSlot(int slot, int id)
{
    const std::scoped_lock lock(mutex_);
    slotOverrides_[slot] = id;
}

void GarmentManager::resetDefaultIDForSlots()
{
    const std::scoped_lock lock(mutex_);
    slotOverrides_.clear();
}

void GarmentManager::addOffsetToGarmentPiece(const std::string& fileName, engine::Vec2 offset)
{
    const std::scoped_lock lock(mutex_);
    pieceOffsets_[fileName] = offset;
}

void GarmentManager::addMeshToGarmentPiece(const std::string& fileName, const std::string& meshName)
{
    const std::scoped_lock lock(mutex_);
    pieceMeshes_[fileName] = meshName;
}

engine::Vec2 GarmentManager::getOffsetsForPiece(const std::string& fileName) const
{
    const std::scoped_lock lock(mutex_);
    return valueOr(pieceOffsets_, fileName, {});
}

std::string GarmentManager::getMeshDataForPiece(const std::string& fileName) const
{
    const std::scoped_lock lock(mutex_);
    return valueOr(pieceMeshes_, fileName, std::string(kNoMesh));
}

engine::Ref<GarmentPiece> GarmentManager::loadGarmentPiece(const GarmentPieceInfo& info)
{
    auto piece = engine::make<GarmentPiece>();
    piece->initWithoutShader(info.fileName, getVersionForID(info.garmentId));
    piece->setAnchorPoint({0, 1});
    piece->setGarmentPieceInfo(info);
    piece->offset = getOffsetsForPiece(info.fileName);
    piece->meshName = getMeshDataForPiece(info.fileName);
    // Locked only for the tag, because the getters above take the same mutex. The tag shields the
    // picture's texture from the next removeUnusuedGarmentTextures.
    const std::scoped_lock lock(mutex_);
    inUseTags_[info.fileName] = true;
    return piece;
}

bool GarmentManager::isGarmentPieceInUse(const std::string& fileName) const
{
    const std::scoped_lock lock(mutex_);
    return valueOr(inUseTags_, fileName, false);
}

void GarmentManager::addGarmentPieceTexture(const std::string& fileName, engine::Texture* texture)
{
    const std::scoped_lock lock(mutex_);
    pieceTextures_[fileName] = texture;
}

unsigned GarmentManager::checkGarmentPieceCache() const
{
    const std::scoped_lock lock(mutex_);
    std::uint64_t bytes = 0;
    for (const auto& entry : pieceTextures_) {
        const engine::Texture& texture = *entry.second;
        // Summed in 64 bits, as many large textures could overflow 32. One of 2048 by 2048 at 32
        // bits per pixel adds 16,777,216 bytes.
        bytes += static_cast<std::uint64_t>(texture.getBitsPerPixel()) * texture.getPixelsWide() *
                 texture.getPixelsHigh() / 8;
    }
    // The shift by 20 gives whole mebibytes, rounded down: the texture above counts as 16, and a
    // total under one mebibyte as 0.
    return static_cast<unsigned>(bytes >> 20);
}

void GarmentManager::clearGarmentPieceCache()
{
    const std::scoped_lock lock(mutex_);
    pieceTextures_.clear();
}

void GarmentManager::removeUnusuedGarmentTextures()
{
    // Kept when something beyond this cache holds the texture, when its piece was loaded since the
    // last sweep, or when the file name contains one of the three words. It reads inUseTags_
    // directly because the caller already holds the lock that isGarmentPieceInUse would take.
    const auto isKept = [this](const std::string& fileName, const engine::Texture& texture) {
        constexpr std::string_view kAlwaysKept[] = {"hair", "bra", "underwear"};
        return texture.getReferenceCount() > 1 || valueOr(inUseTags_, fileName, false) ||
               std::any_of(std::begin(kAlwaysKept), std::end(kAlwaysKept),
                           [&](std::string_view part) { return fileName.find(part) != std::string::npos; });
    };
    const std::scoped_lock lock(mutex_);
    std::erase_if(pieceTextures_, [&](const auto& entry) { return !isKept(entry.first, *entry.second); });
    // A tag lasts for one sweep; after that a piece needs another reference, or loading again, to
    // keep its texture.
    inUseTags_.clear();
}

unsigned GarmentManager::getTextureMemoryCap()
{
    const unsigned allowance = DeviceInfo::getMemLimit();
    // Clamped before the cast, since converting a negative or too large float to unsigned is
    // undefined.
    if (const auto game = readModel<GameDataObject>())
        return static_cast<unsigned>(std::clamp(static_cast<float>(allowance) * game->memoryCapPercent, 0.f, 1e9f));
    return static_cast<unsigned>(allowance * kMemoryShareWithoutGameData);
}

void GarmentManager::calculateCache()
{
    // An avatar may go after the registry has been torn down, and must not build a new one on its way out.
    auto& instance = engine::immortal<Instance>();
    // Held to the end, so that a teardown on another thread cannot destroy the registry while it
    // is being used here.
    const std::scoped_lock lock(instance.mutex);
    GarmentManager* registry = instance.manager.get();
    const unsigned pieceCache = registry ? registry->checkGarmentPieceCache() : 0;
    // Reaching the cap exactly already triggers the clearing. The piece cache goes first, so that
    // it no longer holds its textures when the engine's cache looks for unused ones.
    if (engine::textureCache().checkCachedTextureInfo() + pieceCache >= getTextureMemoryCap()) {
        if (registry)
            registry->clearGarmentPieceCache();
        engine::textureCache().removeUnusedTextures();
    }
}

} // namespace velloquin
