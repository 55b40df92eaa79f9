#pragma once

#include <string>

// How a download is named in the asset cache. Whoever saves it and whoever reads it go by these.
namespace velloquin {

/// A version below 0 adds nothing.
std::string addURLVersionToFilename(const std::string& path, int version);

/// Adds ".jpg" for a Facebook picture, whose address has no extension to name the file by.
std::string withPictureExtension(const std::string& fileName, const std::string& url);

} // namespace velloquin
