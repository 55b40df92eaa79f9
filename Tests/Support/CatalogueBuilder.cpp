/*
 * Collects records, string tables and pairs separately and joins them in bytes(), where the header
 * can state their final sizes. Records are zeroed at the start and patched in place, while tables
 * and pairs only grow.
 */
#include "Tests/Support/CatalogueBuilder.h"

namespace test {

namespace {

// Lowest byte first: 300 in two bytes becomes 0x2C 0x01. Higher bits are cut off, and a negative
// value keeps its two's complement form.
std::string littleEndian(std::int64_t value, int width)
{
    std::string bytes;
    for (int byte = 0; byte < width; ++byte)
        bytes += static_cast<char>(value >> 8 * byte);
    return bytes;
}

} // namespace

// Both ends of the id range are included, so ids 5 to 7 make three records.
CatalogueBuilder::CatalogueBuilder(int recordSize, int tableCount, std::int32_t minId, std::int32_t maxId)
    : recordSize_(recordSize), minId_(minId), maxId_(maxId), records_((maxId - minId + 1) * recordSize, '\0'),
      tables_(tableCount)
{}

CatalogueBuilder& CatalogueBuilder::number(std::int32_t id, int offset, int width, std::int32_t value)
{
    // Replaces exactly `width` bytes, so later records stay in place. With records of 20 bytes and
    // a lowest id of 5, offset 4 of id 7 is byte 44.
    records_.replace((id - minId_) * recordSize_ + offset, width, littleEndian(value, width));
    return *this;
}

CatalogueBuilder& CatalogueBuilder::text(std::int32_t id, int offset, int width, int table, const std::string& value)
{
    return number(id, offset, width, addString(table, value));
}

std::int32_t CatalogueBuilder::addString(int table, const std::string& value)
{
    tables_[table].bytes += value + '\0';
    // Index 0 is the empty string, so the first text added gets 1.
    return tables_[table].count++;
}

CatalogueBuilder& CatalogueBuilder::pair(std::int32_t first, std::int32_t second)
{
    pairs_ += littleEndian(first, 2) + littleEndian(second, 2);
    return *this;
}

std::string CatalogueBuilder::bytes() const
{
    std::string file =
        littleEndian(0, 4) + littleEndian(std::ssize(records_), 4) + littleEndian(minId_, 4) + littleEndian(maxId_, 4);
    for (const Table& table : tables_)
        file += littleEndian(std::ssize(table.bytes), 4) + littleEndian(table.count, 4);
    file += littleEndian(0, 8) + records_;
    for (const Table& table : tables_)
        file += table.bytes;
    return file + pairs_;
}

} // namespace test
