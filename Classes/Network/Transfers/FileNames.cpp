/*
 * Works out the name of a download in three steps that build on each other. The version is
 * appended when the transfer is requested, the picture extension when its body is saved, and
 * cacheNameOf() comes last, as the path on disk is formed. Nothing is stored here, so equal input
 * gives an equal name as long as the Facebook host setting stays the same.
 */
#include "Network/Transfers/FileNames.h"

#include "Platform/Settings.h"
#include "Utilities/MD5.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace velloquin {
namespace {

/// The folder of the files that whole web addresses name.
constexpr std::string_view kAddressFolder = "web/";
/// Longer endings, or ones of other characters, are not an extension that a reader could go by.
constexpr std::size_t kLongestExtension = 5;

bool isAddress(std::string_view name)
{
    return name.find("://") != std::string_view::npos;
}

/// ".jpg" for "http://host/look/share/441.jpg?size=2", or nothing.
std::string extensionOfAddress(std::string_view address)
{
    // The query goes first, since it may hold dots and slashes of its own. With neither '?' nor
    // '#', the npos keeps the whole address.
    address = address.substr(0, address.find_first_of("?#"));
    const std::string_view file = address.substr(address.rfind('/') + 1);
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos)
        return "";
    const std::string_view extension = file.substr(dot + 1);
    const bool plain =
        !extension.empty() && extension.size() <= kLongestExtension &&
        std::ranges::all_of(extension, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    return plain ? "." + std::string(extension) : "";
}

} // namespace

std::string addURLVersionToFilename(const std::string& path, int version)
{
    // The version follows the extension: "look.png" with version 3 is "look.png_3".
    return version >= 0 ? path + "_" + std::to_string(version) : path;
}

std::string withPictureExtension(const std::string& fileName, const std::string& url)
{
    const std::string address = StringUtil::strtolower(url);
    const std::string host = StringUtil::strtolower(Settings::get().facebookGraphHost);
    // An empty host would be found in every address, so it has to be ruled out.
    const bool isFacebookPicture =
        !host.empty() && address.find(host) != std::string::npos && address.find("picture") != std::string::npos;
    return isFacebookPicture ? fileName + ".jpg" : fileName;
}

std::string cacheNameOf(const std::string& fileName)
{
    if (!isAddress(fileName))
        return fileName;
    // The digest covers the whole name with any version suffix, so two versions of one address get
    // separate files.
    return std::string(kAddressFolder) + md5(fileName) + extensionOfAddress(fileName);
}

} // namespace velloquin
