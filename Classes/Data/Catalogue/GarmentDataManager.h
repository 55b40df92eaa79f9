#pragma once

#include "Data/Catalogue/CacheById.h"
#include "Data/Catalogue/CatalogueReader.h"
#include "Data/ReadWriteLock.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>

namespace velloquin {

/// The garment catalogue: everything about every garment, by its id. Reach it through Catalogues.h.
class GarmentDataManager final : public CatalogueReader {
public:
    /// The string tables, for getIndexForString().
    enum Table {
        kNames,
        kSecondaryTitles,
        kSuperTypes,
        kSkinColors,
        kTechTypes,
        kTechSubtypes,
        kGameColors,
        kMaterials,
        kPatterns,
        kUserFilterTypes,
        kUserSubFilterTypes,
        kCollections,
        kTableCount
    };

    /// One picture of a garment.
    struct GarmentMetadata {
        std::int16_t offsetX = 0;
        std::int16_t offsetY = 0;
        std::string path;
    };

    /// By tech type, tech subtype if any, and layer name, joined with "_".
    using MetadataByLayer = std::map<std::string, GarmentMetadata>;
    using FilterTags = std::unordered_set<unsigned>;

    static ReadWriteLock lock_mc;

    GarmentDataManager() : CatalogueReader(kRecordSize, kTableCount) {}

    /// Whether the catalogue is loaded and has a garment of this id.
    bool isValidIndex(std::int32_t id) const { return id != 0 && isSet(id, kName); }

    std::string_view getName(std::int32_t id) const { return read(id, kName); }
    /// A hair's colour, or the hair style that an accessory is made for.
    std::string_view getSecondaryTitle(std::int32_t id) const { return read(id, kSecondaryTitle); }
    /// "garment", "default", "hair", "hair_accessory", "makeup" and others.
    std::string_view getSuperType(std::int32_t id) const { return read(id, kSuperType); }
    std::string_view getSkinColor(std::int32_t id) const { return read(id, kSkinColor); }
    std::string_view getGarmentTechType(std::int32_t id) const { return read(id, kGarmentTechType); }
    std::string_view getGarmentTechSubtype(std::int32_t id) const { return read(id, kGarmentTechSubtype); }
    std::string_view getGameColor(std::int32_t id) const { return read(id, kGameColor); }
    std::string_view getGameColor2(std::int32_t id) const { return read(id, kGameColor2); }
    std::string_view getMaterial(std::int32_t id) const { return read(id, kMaterial); }
    std::string_view getMaterial2(std::int32_t id) const { return read(id, kMaterial2); }
    std::string_view getPattern(std::int32_t id) const { return read(id, kPattern); }
    std::string_view getPattern2(std::int32_t id) const { return read(id, kPattern2); }
    std::string_view getUserFilterType(std::int32_t id) const { return read(id, kUserFilterType); }
    std::string_view getUserSubFilterType(std::int32_t id) const { return read(id, kUserSubFilterType); }
    /// The season.
    std::string_view getCollection(std::int32_t id) const { return read(id, kCollection); }

    /// Server seconds.
    std::int32_t getStoreStartDate(std::int32_t id) const { return read(id, kStoreStartDate); }
    /// The other garment of its set, or 0.
    std::int32_t getSetItem(std::int32_t id) const { return read(id, kSetItem); }
    /// A mask over kArtLayers.
    std::int32_t getLayers(std::int32_t id) const { return read(id, kLayers); }
    std::int32_t getSilhouetteId(std::int32_t id) const { return read(id, kSilhouetteId); }
    std::int32_t getPrice(std::int32_t id) const { return read(id, kPrice); }
    std::int32_t getPriority(std::int32_t id) const { return read(id, kPriority); }
    std::int32_t getBrandId(std::int32_t id) const { return read(id, kBrandId); }
    std::int32_t getYear(std::int32_t id) const { return read(id, kYear); }
    /// The version of the garment's art.
    std::int32_t getVersion(std::int32_t id) const { return read(id, kVersion); }

    bool getUseWebp(std::int32_t id) const { return read(id, kFlags) & kUseWebp; }
    bool isDecent(std::int32_t id) const { return read(id, kFlags) & kDecent; }
    bool isActiveWear(std::int32_t id) const { return read(id, kFlags) & kActiveWear; }
    bool isTuckable(std::int32_t id) const { return read(id, kFlags) & kTuckable; }
    bool isBodyTypeUrl(std::int32_t id) const { return read(id, kFlags) & kBodyTypeUrl; }

    /// Both are worked out once, and last until the catalogue is loaded again.
    const FilterTags& getFilterTags(std::int32_t id) const;
    const MetadataByLayer& getGarmentMetadata(std::int32_t id) const;

    /// The address on the game server that redirects to the real garment's web page.
    std::string getExternalUrl(std::int32_t id) const;

    /// An attribute such as "name", "price" or "color" as text; "" for an unknown key or garment.
    std::string getValueByName(std::string_view key, const std::string& idText) const;

    /// The two texts with a comma between them, also when either is empty.
    static std::string mergeStrings(std::string_view first, std::string_view second);

private:
    enum Flag { kUseWebp = 1 << 0, kDecent = 1 << 1, kActiveWear = 1 << 2, kTuckable = 1 << 3, kBodyTypeUrl = 1 << 4 };

    static constexpr int kRecordSize = 73;
    static constexpr int kMostFilterTags = 10;

    static constexpr Field<std::int32_t> kLayerOffsetStart{0};
    static constexpr Field<std::int32_t> kLayerOffsetCount{4};
    static constexpr Field<std::uint8_t> kFilterTagCount{8};
    static constexpr Field<std::uint8_t> kFirstFilterTag{9};
    static constexpr Field<std::int32_t> kStoreStartDate{19};
    static constexpr Field<std::int32_t> kSetItem{27};
    static constexpr Field<std::int32_t> kLayers{31};
    static constexpr Field<std::int32_t> kSilhouetteId{35};
    static constexpr TextField<std::int32_t> kName{39, kNames};
    static constexpr Field<std::int32_t> kPrice{43};
    static constexpr Field<std::int32_t> kFlags{47};
    static constexpr TextField<std::uint16_t> kSecondaryTitle{51, kSecondaryTitles};
    static constexpr Field<std::uint16_t> kPriority{53};
    static constexpr Field<std::uint16_t> kBrandId{55};
    static constexpr Field<std::uint16_t> kYear{57};
    static constexpr TextField<std::uint8_t> kSuperType{59, kSuperTypes};
    static constexpr TextField<std::uint8_t> kSkinColor{60, kSkinColors};
    static constexpr TextField<std::uint8_t> kGarmentTechType{61, kTechTypes};
    static constexpr TextField<std::uint8_t> kGarmentTechSubtype{62, kTechSubtypes};
    static constexpr TextField<std::uint8_t> kGameColor{63, kGameColors};
    static constexpr TextField<std::uint8_t> kGameColor2{64, kGameColors};
    static constexpr TextField<std::uint8_t> kMaterial{65, kMaterials};
    static constexpr TextField<std::uint8_t> kMaterial2{66, kMaterials};
    static constexpr TextField<std::uint8_t> kPattern{67, kPatterns};
    static constexpr TextField<std::uint8_t> kPattern2{68, kPatterns};
    static constexpr TextField<std::uint8_t> kUserFilterType{69, kUserFilterTypes};
    static constexpr TextField<std::uint8_t> kUserSubFilterType{70, kUserSubFilterTypes};
    static constexpr Field<std::uint8_t> kVersion{71};
    static constexpr TextField<std::uint8_t> kCollection{72, kCollections};

    void clearCaches() override;
    FilterTags readFilterTags(std::int32_t id) const;
    MetadataByLayer readMetadata(std::int32_t id) const;

    CacheById<FilterTags> filterTags_;
    CacheById<MetadataByLayer> metadata_;
};

class GarmentDataReadLock : public ReadGuard {
public:
    GarmentDataReadLock() : ReadGuard(GarmentDataManager::lock_mc) {}
};

class GarmentDataWriteLock : public WriteGuard {
public:
    GarmentDataWriteLock() : WriteGuard(GarmentDataManager::lock_mc) {}
};

} // namespace velloquin
