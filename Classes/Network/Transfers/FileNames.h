#pragma once

#include <string>

// How a download is named in the asset cache. Whoever saves it and whoever reads it go by these.
namespace velloquin {

/// A version below 0 adds nothing.
std::string addURLVersionToFilename(const std::string& path, int version);

/// Adds ".jpg" for a Facebook picture, whose address has no extension to name the file by.
std::string withPictureExtension(const std::string& fileName, const std::string& url);

/// The name below the asset folder of a file called `fileName`. A path from the content server is its own name. A
/// whole web address, such as a shared look's picture that a chat message names, is another's text and no path: it
/// is kept under a digest of the address in a folder of its own, with the extension of the address's file, so that
/// no address can lead out of the asset folder, take the name of a file of another kind, or share a file with
/// another address.
std::string cacheNameOf(const std::string& fileName);

} // namespace velloquin
