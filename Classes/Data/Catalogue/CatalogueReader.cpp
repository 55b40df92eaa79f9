/*
 * Turns the bytes of a catalogue file into lookups by id and by entry. layOut() cuts them into
 * header, records, string tables and number pairs without copying the records or pairs, so those
 * pointers are good only while file_ stays unchanged. init() checks the file's digest first, while
 * initWithBytes() starts from bytes already in memory.
 */
#include "Data/Catalogue/CatalogueReader.h"

#include "Data/Catalogue/CatalogueError.h"

#include <algorithm>
#include <limits>

namespace velloquin {

namespace {

// The header: these three numbers, then a length and a count for each string table, then unused bytes.
constexpr std::size_t kRecordBytesOffset = 4;
constexpr std::size_t kMinIdOffset = 8;
constexpr std::size_t kMaxIdOffset = 12;
constexpr std::size_t kTableSlotsOffset = 16;
constexpr std::size_t kTableSlotSize = 8;
constexpr std::size_t kUnusedHeaderBytes = 8;

constexpr std::int64_t kPairSize = 4;

int checkRecordBlock(std::int64_t recordCount, std::int64_t recordBytes, int recordSize)
{
    // An empty range with no bytes passes as a valid, empty catalogue.
    if (recordCount >= 0 && recordCount * recordSize == recordBytes)
        return CatalogueError::kNone;
    if (recordCount <= 0)
        return CatalogueError::kEmptyIdRange;
    constexpr int kLargestSize = std::numeric_limits<int>::max() - CatalogueError::kWrongRecordSize;
    // Ids 1 to 100 with 1200 bytes give size 12 and code 1012. The clamp keeps the sum within int
    // and a negative size from lowering the code.
    const auto foundSize = std::clamp<std::int64_t>(recordBytes / recordCount, 0, kLargestSize);
    return CatalogueError::kWrongRecordSize + static_cast<int>(foundSize);
}

} // namespace

int CatalogueReader::init(const std::string& path, const std::string& md5)
{
    clear();
    VerifyBinaryResult file;
    if (const int error = verifyBinaryFile(path, md5, &file))
        return error;
    return initWithBytes(std::move(file.bytes));
}

int CatalogueReader::initWithBytes(std::string bytes)
{
    clear();
    file_ = std::move(bytes);
    // layOut() can stop halfway with some pointers set, so a failure clears everything again.
    if (const int error = layOut()) {
        clear();
        return error;
    }
    initialized_ = true;
    return CatalogueError::kNone;
}

int CatalogueReader::layOut()
{
    const auto headerNumber = [this](std::size_t offset) { return readLittleEndian<std::int32_t>(&file_[offset]); };

    // Four tables make 16 + 4 * 8 + 8 = 56 bytes.
    const std::size_t headerSize = kTableSlotsOffset + tables_.size() * kTableSlotSize + kUnusedHeaderBytes;
    if (file_.size() < headerSize)
        return CatalogueError::kIncomplete;
    std::string_view rest = std::string_view(file_).substr(headerSize);

    min_ = headerNumber(kMinIdOffset);
    max_ = headerNumber(kMaxIdOffset);
    const std::int32_t recordBytes = headerNumber(kRecordBytesOffset);
    // Computed in 64 bits, as the span of two 32-bit ids can overflow.
    if (const int error = checkRecordBlock(std::int64_t{max_} - min_ + 1, recordBytes, recordSize_))
        return error;
    if (recordBytes > std::ssize(rest))
        return CatalogueError::kIncomplete;
    records_ = rest.data();
    rest.remove_prefix(recordBytes);

    std::size_t slot = kTableSlotsOffset;
    for (StringTable& table : tables_) {
        table.init(rest, headerNumber(slot + sizeof(std::int32_t)));
        // A negative length turns into a huge unsigned one and is cut to what is left, so later
        // tables get no bytes.
        rest.remove_prefix(std::min<std::size_t>(static_cast<std::uint32_t>(headerNumber(slot)), rest.size()));
        slot += kTableSlotSize;
    }
    pairs_ = rest;
    return CatalogueError::kNone;
}

void CatalogueReader::clear()
{
    initialized_ = false;
    clearCaches();
    for (StringTable& table : tables_)
        table.clear();
    records_ = nullptr;
    pairs_ = {};
    min_ = 0;
    max_ = 0;
    // Swapping frees the memory, which clear() on the string need not do. It comes last because
    // the pointers above refer to these bytes.
    std::string().swap(file_);
}

std::int32_t CatalogueReader::getIndexForString(int table, std::string_view text) const
{
    return table >= 0 && table < std::ssize(tables_) ? tables_[table].getIndexForString(text) : -1;
}

const char* CatalogueReader::record(std::int32_t id) const
{
    // With lowest id 1 and records of 11 bytes, id 3 starts at byte 22.
    return records_ && id >= min_ && id <= max_ ? records_ + (std::int64_t{id} - min_) * recordSize_ : nullptr;
}

const char* CatalogueReader::pairAt(std::int64_t entry) const
{
    // Whole pairs only: 10 bytes hold two, and the last 2 bytes are out of reach.
    return entry >= 0 && entry < std::ssize(pairs_) / kPairSize ? pairs_.data() + entry * kPairSize : nullptr;
}

std::pair<std::int16_t, std::int16_t> CatalogueReader::numberPair(std::int64_t entry) const
{
    const char* bytes = pairAt(entry);
    if (!bytes)
        return {};
    return {readLittleEndian<std::int16_t>(bytes), readLittleEndian<std::int16_t>(bytes + sizeof(std::int16_t))};
}

std::pair<std::string_view, std::string_view> CatalogueReader::textPair(std::int64_t entry, int firstTable,
                                                                        int secondTable) const
{
    // Without this check a missing entry would read as the pair 0, 0 and return the first texts.
    if (!pairAt(entry))
        return {"", ""};
    const auto [first, second] = numberPair(entry);
    // Indices are unsigned, so a stored -1 means 65535.
    return {text(firstTable, static_cast<std::uint16_t>(first)), text(secondTable, static_cast<std::uint16_t>(second))};
}

} // namespace velloquin
