#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

/// Writes a binary catalogue byte by byte, for tests that need one without a server.
class CatalogueBuilder {
public:
    CatalogueBuilder(int recordSize, int tableCount, std::int32_t minId, std::int32_t maxId);

    static CatalogueBuilder garments(std::int32_t minId, std::int32_t maxId) { return {73, 12, minId, maxId}; }
    static CatalogueBuilder silhouettes(std::int32_t minId, std::int32_t maxId) { return {20, 5, minId, maxId}; }
    static CatalogueBuilder avatars(std::int32_t minId, std::int32_t maxId) { return {11, 4, minId, maxId}; }

    /// Puts a number of `width` bytes into a record.
    CatalogueBuilder& number(std::int32_t id, int offset, int width, std::int32_t value);
    /// Appends a text to a table and puts its index into a record.
    CatalogueBuilder& text(std::int32_t id, int offset, int width, int table, const std::string& value);
    /// Appends a text to a table, which starts out holding "", and returns its index.
    std::int32_t addString(int table, const std::string& value);
    CatalogueBuilder& pair(std::int32_t first, std::int32_t second);

    std::string bytes() const;

private:
    struct Table {
        std::string bytes = std::string(1, '\0');
        std::int32_t count = 1;
    };

    int recordSize_;
    std::int32_t minId_;
    std::int32_t maxId_;
    std::string records_;
    std::vector<Table> tables_;
    std::string pairs_;
};

} // namespace test
