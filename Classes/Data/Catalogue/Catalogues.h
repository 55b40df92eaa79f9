#pragma once

#include "Data/Catalogue/AvatarDataManager.h"
#include "Data/Catalogue/GarmentDataManager.h"
#include "Data/Catalogue/SilhouetteDataManager.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velloquin {

/// A pointer to a catalogue that holds its read lock for as long as it lives. Reads may nest.
///
/// It tests true when the catalogue is loaded and has the id that was asked for, if any. It is never null: a
/// catalogue that is not loaded, or whose lock could not be had, has no valid ids and answers 0 and "".
template <class Reader>
class [[nodiscard]] LockedCatalogue {
public:
    LockedCatalogue(const Reader& reader, ReadWriteLock& lock, std::optional<std::int32_t> id)
        : guard_(lock), reader_(guard_.isLocked() ? reader : unloaded()),
          found_(id ? reader_.isValidIndex(*id) : reader_.isInitialized())
    {}

    explicit operator bool() const { return found_; }
    const Reader* operator->() const { return &reader_; }
    const Reader& operator*() const { return reader_; }

private:
    static const Reader& unloaded()
    {
        static const Reader* const reader = new Reader;
        return *reader;
    }

    ReadGuard guard_;
    const Reader& reader_;
    bool found_;
};

/// `if (auto garments = readGarments(id)) show(garments->getName(id), garments->getPrice(id));`
/// Leave the id out to walk many: `auto garments = readGarments();`.
LockedCatalogue<GarmentDataManager> readGarments(std::optional<std::int32_t> id = std::nullopt);
LockedCatalogue<SilhouetteDataManager> readSilhouettes(std::optional<std::int32_t> id = std::nullopt);
LockedCatalogue<AvatarDataManager> readAvatars(std::optional<std::int32_t> id = std::nullopt);

/// One attribute, copied out from under the lock: `garmentValue(id, &GarmentDataManager::getName)`.
/// An unknown garment gives "", 0 or false.
std::string garmentValue(std::int32_t id, std::string_view (GarmentDataManager::*getter)(std::int32_t) const);
std::int32_t garmentValue(std::int32_t id, std::int32_t (GarmentDataManager::*getter)(std::int32_t) const);
bool garmentValue(std::int32_t id, bool (GarmentDataManager::*getter)(std::int32_t) const);
/// The garment's super type, such as "hair" or "makeup"; "" for a garment that the catalogue does not know.
std::string garmentSuperType(std::int32_t id);
/// Those of the ids that the catalogue knows, each once.
std::set<std::int32_t> knownGarments(const std::vector<std::int32_t>& ids);

} // namespace velloquin
