#pragma once

#include "Desktop/Host/DeviceProfile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

/// What the launcher was asked to do.
struct CommandLine {
    static const char* const kUsage;

    /// Throws std::runtime_error, with a message for the user, for a wrong or missing option.
    static CommandLine parse(const std::vector<std::string>& arguments);

    bool wantsHelp = false;
    DeviceProfile device = kPhone;
    int interfaceVersion = 3;
    std::filesystem::path dataFolder;
    std::filesystem::path settingsFile;
    /// Empty for the package beside the launcher.
    std::filesystem::path packageFolder;
    std::string link;
};

} // namespace desktop
