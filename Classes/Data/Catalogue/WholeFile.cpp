/*
 * Loads a file in one read, into a buffer sized by a prior query of its length.
 */
#include "Data/Catalogue/WholeFile.h"

#include "Data/Catalogue/CatalogueError.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>

namespace velloquin {

int readWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return CatalogueError::kCannotOpen;

    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > std::numeric_limits<std::uint32_t>::max())
        return CatalogueError::kIncomplete;

    try {
        // The caller's string is replaced only here, so the failures above leave it as it was.
        bytes = std::string(size, '\0');
    } catch (const std::bad_alloc&) {
        return CatalogueError::kOutOfMemory;
    }
    // If the file has shrunk since its size was taken, the read hits the end and good() is false.
    // An empty file reads zero bytes and succeeds.
    const bool isWhole = file.read(bytes.data(), static_cast<std::streamsize>(size)).good();
    return isWhole ? CatalogueError::kNone : CatalogueError::kIncomplete;
}

} // namespace velloquin
