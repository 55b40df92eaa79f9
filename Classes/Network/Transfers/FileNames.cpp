#include "Network/Transfers/FileNames.h"

#include "Platform/Settings.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

std::string addURLVersionToFilename(const std::string& path, int version)
{
    return version >= 0 ? path + "_" + std::to_string(version) : path;
}

std::string withPictureExtension(const std::string& fileName, const std::string& url)
{
    const std::string address = StringUtil::strtolower(url);
    const std::string host = StringUtil::strtolower(Settings::get().facebookGraphHost);
    const bool isFacebookPicture =
        !host.empty() && address.find(host) != std::string::npos && address.find("picture") != std::string::npos;
    return isFacebookPicture ? fileName + ".jpg" : fileName;
}

} // namespace velloquin
