/*
 * Derives the garment data that takes more than one read of a record. Filter tags and art metadata
 * are built by readFilterTags and readMetadata on the first request for an id, then served from a
 * cache until clearCaches. getValueByName instead turns text into an id and finds the key in a
 * table of function pointers, each made from one getter or a pair of them. Callers hold lock_mc
 * throughout, as the getters read the loaded file in place.
 */
#include "Data/Catalogue/GarmentDataManager.h"

#include "Data/Catalogue/ArtLayers.h"
#include "Data/Models/ModelField.h"
#include "Network/GameConstants.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace velloquin {

namespace {

using Garments = GarmentDataManager;
using Attribute = std::string (*)(const Garments&, std::int32_t id);

template <auto kGetter>
std::string textOf(const Garments& garments, std::int32_t id)
{
    return std::string((garments.*kGetter)(id));
}

// A bool getter's result is promoted to int, so flags come out as "1" or "0".
template <auto kGetter>
std::string numberOf(const Garments& garments, std::int32_t id)
{
    return std::to_string((garments.*kGetter)(id));
}

template <auto kFirst, auto kSecond>
std::string bothOf(const Garments& garments, std::int32_t id)
{
    return Garments::mergeStrings((garments.*kFirst)(id), (garments.*kSecond)(id));
}

constexpr std::pair<std::string_view, Attribute> kAttributes[] = {
    {"name", textOf<&Garments::getName>},
    {"title", textOf<&Garments::getSecondaryTitle>},
    {"supertype", textOf<&Garments::getSuperType>},
    {"skincolor", textOf<&Garments::getSkinColor>},
    {"techtype", textOf<&Garments::getGarmentTechType>},
    {"techsubtype", textOf<&Garments::getGarmentTechSubtype>},
    {"price", numberOf<&Garments::getPrice>},
    {"brand", numberOf<&Garments::getBrandId>},
    {"year", numberOf<&Garments::getYear>},
    {"version", numberOf<&Garments::getVersion>},
    {"priority", numberOf<&Garments::getPriority>},
    {"url", textOf<&Garments::getExternalUrl>},
    {"color", bothOf<&Garments::getGameColor, &Garments::getGameColor2>},
    {"material", bothOf<&Garments::getMaterial, &Garments::getMaterial2>},
    {"pattern", bothOf<&Garments::getPattern, &Garments::getPattern2>},
    {"filter", textOf<&Garments::getUserFilterType>},
    {"subfilter", textOf<&Garments::getUserSubFilterType>},
    {"collection", textOf<&Garments::getCollection>},
    {"season", textOf<&Garments::getCollection>},
    {"startdate", numberOf<&Garments::getStoreStartDate>},
    {"usewebp", numberOf<&Garments::getUseWebp>},
    {"isdecent", numberOf<&Garments::isDecent>},
    {"istuckable", numberOf<&Garments::isTuckable>},
    {"setItem", numberOf<&Garments::getSetItem>},
};

} // namespace

// constinit has the lock ready before any dynamic initialisation, so the start-up order of other
// static objects does not matter.
constinit ReadWriteLock GarmentDataManager::lock_mc("GarmentDataManager");

const Garments::FilterTags& GarmentDataManager::getFilterTags(std::int32_t id) const
{
    return filterTags_.get(id, [&] { return readFilterTags(id); });
}

Garments::FilterTags GarmentDataManager::readFilterTags(std::int32_t id) const
{
    FilterTags tags;
    // The record has room for ten tags, in bytes 9 to 18. A count of 12 would otherwise read on
    // into the store start date at 19.
    const int count = std::min<int>(read(id, kFilterTagCount), kMostFilterTags);
    for (int tag = 0; tag < count; ++tag)
        tags.insert(read(id, Field<std::uint8_t>{kFirstFilterTag.offset + tag}));
    return tags;
}

const Garments::MetadataByLayer& GarmentDataManager::getGarmentMetadata(std::int32_t id) const
{
    return metadata_.get(id, [&] { return readMetadata(id); });
}

Garments::MetadataByLayer GarmentDataManager::readMetadata(std::int32_t id) const
{
    // Brand 0 leaves the folder part of the path empty instead of naming a folder "0".
    const std::string brandFolder = getBrandId(id) == 0 ? std::string() : std::to_string(getBrandId(id));
    std::string type(getGarmentTechType(id));
    if (isSet(id, kGarmentTechSubtype))
        type += fmt::format("_{}", getGarmentTechSubtype(id));

    MetadataByLayer layers;
    std::int64_t entry = read(id, kLayerOffsetStart);
    // The sum is made in 64 bits, so no two 32-bit numbers in the file can overflow it.
    const std::int64_t endEntry = entry + read(id, kLayerOffsetCount);
    // Pairs are stored only for the layers whose bit is set. With mask 5 and a start of 40, bit 0
    // takes entry 40 and bit 2 takes entry 41. When the entries run out, the remaining layers are
    // left out.
    for (std::size_t bit = 0; bit < kArtLayers.size() && entry < endEntry; ++bit) {
        if (!(getLayers(id) >> bit & 1))
            continue;
        const ArtLayer& layer = kArtLayers[bit];
        const auto [x, y] = numberPair(entry++);
        std::string path = fmt::format("garment/{}/{}_{}.{}", brandFolder, id, layer.name, layer.extension);
        layers[fmt::format("{}_{}", type, layer.name)] = {x, y, std::move(path)};
    }
    return layers;
}

std::string GarmentDataManager::getExternalUrl(std::int32_t id) const
{
    return fmt::format("{}//redirect_url.php?class=GarmentData&field=external_url&id={}&obj_type=economy",
                       GameConstants::getInstance()->apiBase(), id);
}

std::string GarmentDataManager::getValueByName(std::string_view key, const std::string& idText) const
{
    const std::int32_t id = leadingInteger(idText);
    const Attribute attribute = valueNamed(kAttributes, key, Attribute{});
    // An unknown key gives a null function pointer, so it must be tested before the call.
    return attribute && isValidIndex(id) ? attribute(*this, id) : std::string();
}

std::string GarmentDataManager::mergeStrings(std::string_view first, std::string_view second)
{
    // "red" and "" give "red,", so the second value's place shows even when it is empty.
    return fmt::format("{},{}", first, second);
}

void GarmentDataManager::clearCaches()
{
    filterTags_.clear();
    metadata_.clear();
}

} // namespace velloquin
