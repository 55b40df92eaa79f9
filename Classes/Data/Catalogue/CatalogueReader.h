#pragma once

#include "Data/Catalogue/LittleEndian.h"
#include "Data/Catalogue/PatchableDataManager.h"
#include "Data/Catalogue/StringTable.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velloquin {

/// The file design that the three catalogues share: a header, one fixed-size record for each id, string tables, and
/// a table of 16-bit pairs. The file is used in place.
///
/// Readers hold the catalogue's read lock, and the texts they get are views that last as long as they hold it.
/// Whatever lies outside the file reads as 0 or "", and so does the record of an unknown id.
class CatalogueReader : public PatchableDataManager {
public:
    int init(const std::string& path, const std::string& md5) override;
    /// Takes over the bytes of a file whose digest has been checked.
    int initWithBytes(std::string bytes);
    /// Frees the file. The caller holds the write lock.
    void clear();

    /// Needs no lock.
    bool isInitialized() const { return initialized_; }

    /// The smallest and the largest id that has a record.
    std::int32_t getMin() const { return min_; }
    std::int32_t getMax() const { return max_; }

    /// The index of a text in a string table, or -1.
    std::int32_t getIndexForString(int table, std::string_view text) const;

protected:
    /// A number in the record: its type and its offset.
    template <class Integer>
    struct Field {
        int offset;
    };

    /// A text in the record: the type and offset of its index, and its string table.
    template <class Index>
    struct TextField {
        int offset;
        int table;
    };

    CatalogueReader(int recordSize, int tableCount) : recordSize_(recordSize), tables_(tableCount) {}

    /// Drops whatever was worked out from the file.
    virtual void clearCaches() = 0;

    template <class Integer>
    Integer read(std::int32_t id, Field<Integer> field) const
    {
        const char* bytes = record(id);
        return bytes ? readLittleEndian<Integer>(bytes + field.offset) : Integer{};
    }

    template <class Index>
    std::string_view read(std::int32_t id, TextField<Index> field) const
    {
        return record(id) ? text(field.table, read(id, Field<Index>{field.offset})) : "";
    }

    /// Whether the record names a text other than the table's first, which stands for none.
    template <class Index>
    bool isSet(std::int32_t id, TextField<Index> field) const
    {
        return read(id, Field<Index>{field.offset}) != 0;
    }

    std::string_view text(int table, std::int32_t index) const { return tables_[table].getString(index); }

    /// An entry of the pair table, as two numbers or as indices into two string tables.
    std::pair<std::int16_t, std::int16_t> numberPair(std::int64_t entry) const;
    std::pair<std::string_view, std::string_view> textPair(std::int64_t entry, int firstTable, int secondTable) const;

private:
    const char* record(std::int32_t id) const;
    const char* pairAt(std::int64_t entry) const;
    int layOut();

    const int recordSize_;
    std::string file_;
    std::int32_t min_ = 0;
    std::int32_t max_ = 0;
    const char* records_ = nullptr;
    std::vector<StringTable> tables_;
    std::string_view pairs_;
    std::atomic<bool> initialized_ = false;
};

} // namespace velloquin
