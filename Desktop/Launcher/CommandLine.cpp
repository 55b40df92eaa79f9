/*
 * Turns the program's arguments into a CommandLine in one pass from left to right. An option takes
 * its value from the argument after it, names are checked as they are read, and a wrong or missing
 * option is thrown as a std::runtime_error that already reads as a message for the user. The two
 * required paths are checked only after the pass.
 */
#include "Desktop/Launcher/CommandLine.h"

#include <stdexcept>

namespace desktop {
namespace {

DeviceProfile deviceNamed(const std::string& name)
{
    for (const DeviceProfile& device : kDevices) {
        if (device.name == name)
            return device;
    }
    throw std::runtime_error("--device must be phone, phone-hd or tablet");
}

int interfaceNamed(const std::string& name)
{
    // Checked before the conversion, so std::stoi meets only "2" or "3" and cannot throw errors of
    // its own.
    if (name != "2" && name != "3")
        throw std::runtime_error("--interface must be 2 or 3");
    return std::stoi(name);
}

} // namespace

const char* const CommandLine::kUsage = R"(Usage: tivro-fashion --data DIR --settings FILE [OPTION...]

  --data DIR                      where the device keeps all its state
  --settings FILE                 the server's addresses and secrets
  --package DIR                   the application package (default: "package" beside this program)
  --device phone|phone-hd|tablet  720x1280 (the default), 1080x1920 or 1152x1536
  --interface 2|3                 the interface version that a new install starts with (default 3)
  --link 'Scene=...&Tab=...'      open the game through a link
  --help                          show this text

The mouse is the finger, the wheel scrolls and Esc is the back key.
F1 takes the device offline and back, F2 sends the game to the background and back, F3 warns it of low memory.
)";

CommandLine CommandLine::parse(const std::vector<std::string>& arguments)
{
    CommandLine line;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string& option = *next++;
        // Called only by an option that takes a value; it moves `next` past that value, so the
        // loop goes on with the following option.
        const auto value = [&] {
            if (next == arguments.end())
                throw std::runtime_error(option + " needs a value");
            return *next++;
        };
        // Returns at once, so help works without the required options and whatever follows it is
        // not looked at.
        if (option == "--help" || option == "-h")
            return {.wantsHelp = true};
        if (option == "--device")
            line.device = deviceNamed(value());
        else if (option == "--interface")
            line.interfaceVersion = interfaceNamed(value());
        else if (option == "--data")
            line.dataFolder = value();
        else if (option == "--settings")
            line.settingsFile = value();
        else if (option == "--package")
            line.packageFolder = value();
        else if (option == "--link")
            line.link = value();
        else
            throw std::runtime_error("unknown option \"" + option + "\"; try --help");
    }
    // An empty value, as in --data "", counts as missing.
    if (line.dataFolder.empty() || line.settingsFile.empty())
        throw std::runtime_error("--data and --settings are needed; try --help");
    return line;
}

} // namespace desktop
