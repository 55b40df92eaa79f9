/*
 * Reads bodies out of the loaded catalogue and keeps the two costly answers, the parts of a body
 * and the list of body types, until clearCaches() drops them. Each cache has its own mutex, since
 * readers under the shared read lock may fill it at the same moment.
 */
#include "Data/Catalogue/AvatarDataManager.h"

#include <algorithm>
#include <set>

namespace velloquin {

namespace {

/// A body has a handful of parts; a damaged count must not fill the memory with empty ones.
constexpr std::int32_t kMostBodyParts = 256;

} // namespace

constinit ReadWriteLock AvatarDataManager::mcLock("AvatarDataManager");

std::vector<AvatarDataManager::BodyInfo> AvatarDataManager::getBodyInfo(std::int32_t id) const
{
    return bodyInfo_.get(id, [&] { return readBodyInfo(id); });
}

std::vector<AvatarDataManager::BodyInfo> AvatarDataManager::readBodyInfo(std::int32_t id) const
{
    std::vector<BodyInfo> parts;
    const std::int32_t count = std::min(read(id, kPartCount), kMostBodyParts);
    // A negative count gives no parts. The 64-bit counter keeps the sum from overflowing: first
    // part 40 with count 3 reads entries 40, 41 and 42.
    for (std::int64_t part = 0; part < count; ++part) {
        const auto [name, fileName] = textPair(read(id, kFirstPart) + part, kPartNames, kPartFileNames);
        parts.push_back({std::string(name), std::string(fileName)});
    }
    return parts;
}

std::vector<std::string> AvatarDataManager::getBodyTypes() const
{
    const std::lock_guard lock(bodyTypesMutex_);
    if (!bodyTypes_)
        bodyTypes_ = readBodyTypes();
    return *bodyTypes_;
}

std::vector<std::string> AvatarDataManager::readBodyTypes() const
{
    std::set<std::uint8_t> indices;
    // A 32-bit id could not step past a getMax() at the top of its range, and the loop would not
    // end.
    for (std::int64_t id = getMin(); id <= getMax(); ++id)
        indices.insert(read(static_cast<std::int32_t>(id), Field<std::uint8_t>{kBodyType.offset}));

    std::vector<std::string> names;
    for (const std::uint8_t index : indices) {
        const std::string_view name = text(kBodyTypes, index);
        // Two indices may hold the same text, so the names are compared too.
        if (!name.empty() && std::ranges::find(names, name) == names.end())
            names.emplace_back(name);
    }
    return names;
}

int AvatarDataManager::getBodyTypeMapValue(std::string_view name) const
{
    const auto found = bodyTypeBits_.find(name);
    return found == bodyTypeBits_.end() ? kUnknownBodyType : found->second;
}

void AvatarDataManager::clearCaches()
{
    bodyInfo_.clear();
    const std::lock_guard lock(bodyTypesMutex_);
    bodyTypes_.reset();
}

} // namespace velloquin
