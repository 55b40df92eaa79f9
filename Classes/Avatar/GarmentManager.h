#pragma once

#include "Avatar/Garment.h"
#include "Engine/Base/Ref.h"
#include "Engine/Math/Geometry.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string_view>

namespace engine {
class Texture;
}

namespace velloquin {

class GarmentPiece;

enum GarmentSeason : int { kCurrentSeason = 0, kTransitionSeason = 1, kOlderSeason = 2 };

/// The registry of garments in the form the avatar draws them: the built-in ones, and those whose art has been
/// downloaded. The static functions may be called from any thread, the others from the main thread.
class GarmentManager {
public:
    enum BuiltInId : int {
        kBuiltInUnderwear = -99,
        kBuiltInBra = -98,
        kBuiltInHair = -97,
        kBuiltInShortHair = -96,
        kBuiltInTutorialHair = -92,
        kBuiltInTop = -955,
    };
    /// The catalogue's twin of the built-in hair.
    static constexpr int kDefaultHairId = 207;
    static constexpr int kSkinCount = 6;

    struct Skin {
        std::string suffix;
        int hairId;
    };

    /// An outfit kept while the player is away from the dressing room.
    struct SavedOutfit {
        std::vector<engine::Ref<Garment>> garments;
        std::vector<int> versions;
        /// What has been chosen in the shop since, by slot.
        std::map<int, engine::Ref<Garment>> garmentsBySlot;
        std::int32_t eventId = 0;
        bool active = false;
        bool tucked = false;
    };

    /// Registers the built-in garments as soon as the catalogue is loaded.
    static GarmentManager* singleton();
    /// Forgets everything, for a change of the avatar or interface version.
    static void GarmentManagerTeardown();
    /// Drops the downloaded garments and registers the built-in ones afresh. Waits for the catalogue.
    void init();

    // The vocabulary

    /// The slot of a garment type or the layer of a piece name; -1 for any other name.
    static int getEnumForString(std::string_view name);
    static std::string getMeshForString(std::string_view pieceName);
    static std::string getSuffixForLayer(int layer);
    /// Skins are numbered from 1.
    static Skin getSkinMapValueFor(int skin);
    static int getDefaultHair(bool fromCatalogue) { return fromCatalogue ? kDefaultHairId : kBuiltInHair; }
    /// 0 for an unknown skin.
    static int getDefaultMakeup(std::string_view skinSuffix);

    // The size of the art on this device

    /// Such as "_hd.png".
    static std::string getScreenSuffix();
    /// Such as "_hd".
    static std::string getSizeSuffix();
    /// Design pixels to each pixel of the art.
    static float getOffsetFactor();
    static engine::Size getCanvasSize();

    // The catalogue

    static GarmentSeason getGarmentSeason(std::int32_t garmentId);
    /// "year collection"; empty for an unknown garment.
    static std::string getGarmentSeasonKey(std::int32_t garmentId);
    /// The version that the catalogue gives now, or kNoGarmentVersion for an unknown or built-in id.
    static int getCatalogueVersion(std::int32_t garmentId);
    /// The name of the garment's archive in the manifest, such as "12/3456_hd"; empty for an unknown garment.
    static std::string getArchiveKey(std::int32_t garmentId);

    // Garments

    /// Null unless the garment is built in, or registered with its archive still on record.
    Garment* getGarmentForID(int id);
    Garment* createAndAddGarment(std::vector<Garment::Piece> pieces, int slot, int id);
    /// Registers the skin's default makeup afresh from the packaged picture, as a modern body wears it.
    Garment* createModernDefaultMakeup(std::string_view skinSuffix);
    void RemoveGarmentForID(int id);
    /// All with a positive id.
    void RemoveAllGarments();
    /// All that the catalogue knows, but for its "default" garments.
    void clearAllGarments(bool includeNegativeIds);
    /// Unregisters the garment when the catalogue has moved on to another version.
    void CheckVersionOfGarment(int id);

    /// The version at the time of registration.
    int getVersionForID(int id) const;
    void setVersionForID(int id, int version);

    /// What is put on when the slot must not be bare; 0 for nothing. An event may bring its own.
    int getDefaultIDForSlot(int slot) const;
    void setDefaultIDForSlot(int slot, int id);
    void resetDefaultIDForSlots();

    // Pieces

    void addOffsetToGarmentPiece(const std::string& fileName, engine::Vec2 offset);
    void addMeshToGarmentPiece(const std::string& fileName, const std::string& meshName);
    engine::Vec2 getOffsetsForPiece(const std::string& fileName) const;
    std::string getMeshDataForPiece(const std::string& fileName) const;

    /// Never null: ask the piece whether it loaded. It is unloaded when the reference goes. Tags its file as in use.
    engine::Ref<GarmentPiece> loadGarmentPiece(const GarmentPieceInfo& info);
    bool isGarmentPieceInUse(const std::string& fileName) const;

    // The piece-texture cache. Pieces load through the engine's texture cache, so nothing fills it yet; its size
    // still counts towards the memory cap, and it is emptied wherever pieces are let go.

    void addGarmentPieceTexture(const std::string& fileName, engine::Texture* texture);
    /// Its size in whole mebibytes.
    unsigned checkGarmentPieceCache() const;
    void clearGarmentPieceCache();
    /// Lets go of the cached textures that only the cache holds, that are not in use and are not of the hair or the
    /// underwear; then forgets which files are in use.
    void removeUnusuedGarmentTextures();

    /// Drops the cached and unused textures once textures fill the game's share of the device's memory.
    static void calculateCache();
    /// That share, in mebibytes.
    static unsigned getTextureMemoryCap();

    SavedOutfit savedOutfit;
    /// The shop list parks its elapsed time here while it is away.
    int parkedShopSeconds = 0;

private:
    struct BuiltIn;

    void registerBuiltIns();
    Garment* registerBuiltIn(const BuiltIn& builtIn);
    Garment* registerMakeup(int id, const std::string& picture, engine::Vec2 offset);
    std::vector<int> registeredIds() const;

    /// Never held while another lock is taken.
    mutable std::mutex mutex_;
    std::atomic<bool> initialised_ = false;
    std::map<int, engine::Ref<Garment>> garments_;
    std::map<int, int> versions_;
    std::map<int, int> slotOverrides_;
    std::map<std::string, engine::Vec2> pieceOffsets_;
    std::map<std::string, std::string> pieceMeshes_;
    std::map<std::string, engine::Ref<engine::Texture>> pieceTextures_;
    std::map<std::string, bool> inUseTags_;
};

} // namespace velloquin
