#pragma once

#include <string>

namespace velloquin {

/// Reads a file into a buffer of exactly its size. Returns a CatalogueError that tells why it could not.
int readWholeFile(const std::string& path, std::string& bytes);

} // namespace velloquin
