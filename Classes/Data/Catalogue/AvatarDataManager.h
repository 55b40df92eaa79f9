#pragma once

#include "Data/Catalogue/CacheById.h"
#include "Data/Catalogue/CatalogueReader.h"
#include "Data/ReadWriteLock.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velloquin {

/// The catalogue of bodies: one for each body type and skin tone. Reach it through Catalogues.h.
class AvatarDataManager final : public CatalogueReader {
public:
    struct BodyInfo {
        std::string name; ///< "torso", "left" or "right".
        std::string fileName;
    };

    /// The map value of a body type that the server never named. No silhouette supports it.
    static constexpr int kUnknownBodyType = -1;

    static ReadWriteLock mcLock;

    AvatarDataManager() : CatalogueReader(kRecordSize, kTableCount) {}

    /// Whether the catalogue is loaded and has a body of this id.
    bool isValidIndex(std::int32_t id) const { return id != 0 && isSet(id, kSkinTone); }

    /// The version of the body's images.
    std::int32_t getVersion(std::int32_t id) const { return read(id, kVersion); }
    std::string_view getBodyType(std::int32_t id) const { return read(id, kBodyType); }
    std::string_view getSkinTone(std::int32_t id) const { return read(id, kSkinTone); }
    std::vector<BodyInfo> getBodyInfo(std::int32_t id) const;

    /// The distinct body types in use, in the order of their string table.
    std::vector<std::string> getBodyTypes() const;

    /// The body type's bit in the masks of the silhouettes. The map comes with the user data, is set under the write
    /// lock, and outlives clear().
    int getBodyTypeMapValue(std::string_view name) const;
    void setBodyTypeMapValue(const std::string& name, int value) { bodyTypeBits_[name] = value; }

private:
    enum Table { kBodyTypes, kSkinTones, kPartNames, kPartFileNames, kTableCount };

    static constexpr int kRecordSize = 11;

    static constexpr Field<std::uint8_t> kVersion{0};
    static constexpr TextField<std::uint8_t> kBodyType{1, kBodyTypes};
    static constexpr TextField<std::uint8_t> kSkinTone{2, kSkinTones};
    static constexpr Field<std::int32_t> kFirstPart{3};
    static constexpr Field<std::int32_t> kPartCount{7};

    void clearCaches() override;
    std::vector<BodyInfo> readBodyInfo(std::int32_t id) const;
    std::vector<std::string> readBodyTypes() const;

    CacheById<std::vector<BodyInfo>> bodyInfo_;
    mutable std::mutex bodyTypesMutex_;
    mutable std::optional<std::vector<std::string>> bodyTypes_;
    std::map<std::string, int, std::less<>> bodyTypeBits_;
};

class AvatarDataReadLock : public ReadGuard {
public:
    AvatarDataReadLock() : ReadGuard(AvatarDataManager::mcLock) {}
};

class AvatarDataWriteLock : public WriteGuard {
public:
    AvatarDataWriteLock() : WriteGuard(AvatarDataManager::mcLock) {}
};

} // namespace velloquin
