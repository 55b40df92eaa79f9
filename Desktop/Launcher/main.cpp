// Opens the game in a window.

#include "Desktop/Host/Phone.h"
#include "Desktop/Launcher/CommandLine.h"
#include "Desktop/Window/Window.h"
#include "Engine/Base/BackgroundWork.h"
#include "Engine/Files/FileUtils.h"
#include "Platform/Preferences.h"
#include "Platform/Settings.h"
#include "Platform/UUIDManagerCPP.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <stdexcept>

namespace {

using desktop::CommandLine;
using desktop::Phone;

constexpr int kOfflineKey = 1;
constexpr int kBackgroundKey = 2;
constexpr int kLowMemoryKey = 3;
constexpr std::chrono::seconds kTimeToFinishWork{2};

std::filesystem::path launcherFolder()
{
    // The link leads to the running program itself, so the files beside it are found from whatever
    // folder it was started in.
    return std::filesystem::canonical("/proc/self/exe").parent_path();
}

Phone::Options phoneOptions(const CommandLine& line)
{
    Phone::Options options{.device = line.device,
                           .dataFolder = line.dataFolder,
                           .activityJar = launcherFolder() / "activity.jar",
                           .settingsFile = line.settingsFile,
                           .opensLinks = true};
    // "de_DE.UTF-8" gives "de" and "DE". A value without that shape, such as "C", or no LANG at
    // all leaves the defaults of Phone::Options, "en" and "US".
    const char* locale = std::getenv("LANG");
    if (std::cmatch parts; locale && std::regex_search(locale, parts, std::regex("^([a-z]{2})_([A-Z]{2})"))) {
        options.language = parts[1];
        options.country = parts[2];
    }
    return options;
}

void usePackage(const CommandLine& line)
{
    const std::filesystem::path folder = line.packageFolder.empty() ? launcherFolder() / "package" : line.packageFolder;
    if (!std::filesystem::is_directory(folder))
        throw std::runtime_error("there is no application package at " + folder.string());
    engine::fileUtils().addSearchPath(std::filesystem::absolute(folder));
}

/// A phone shows nobody what the game prints; here it goes to a file, and the terminal keeps only the errors.
void keepOutputIn(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    // Emptied at each start, so the log holds the latest run only.
    const int file = open((folder / "output.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR | S_IWUSR);
    if (file < 0)
        throw std::runtime_error("cannot write in " + folder.string());
    dup2(file, STDOUT_FILENO);
    close(file);
}

// The handlers hold references, so both objects must live for as long as the window can call them;
// play() keeps them side by side around window.run().
void connect(desktop::Window& window, Phone& phone)
{
    window.onTick = [&] {
        phone.tick();
        if (phone.hasFinished())
            window.close();
    };
    window.onMinimised = [&](bool minimised) { phone.setInBackground(minimised); };
    window.onFunctionKey = [&](int number) {
        if (number == kOfflineKey)
            phone.setOnline(!phone.isOnline());
        else if (number == kBackgroundKey)
            phone.setInBackground(!phone.isInBackground());
        else if (number == kLowMemoryKey)
            phone.warnOfLowMemory();
    };
}

void play(const CommandLine& line)
{
    velloquin::Settings::set(velloquin::Settings::fromFile(line.settingsFile));
    usePackage(line);
    keepOutputIn(line.dataFolder);

    // The window comes first, so a GL context exists before the game launches, and as locals are
    // destroyed in reverse order it also outlasts the phone.
    desktop::Window window({.title = "Tivro Fashion", .deviceSize = line.device.pixels});
    Phone phone(phoneOptions(line));
    connect(window, phone);

    // Only a new install takes its version from --interface; an existing one keeps what it has.
    // This is saved before the launch so that the game starts with it.
    if (velloquin::UUIDManagerCPP::getInstance()->isNewUUID("UUID")) {
        velloquin::saveUserUIVersion(line.interfaceVersion);
        velloquin::saveUserAvatarVersion(line.interfaceVersion);
    }
    phone.launchGame();
    if (!line.link.empty())
        phone.openDeepLink(line.link);
    window.run();

    // Going to the background is when the game saves.
    phone.setInBackground(true);
    // main() ends the process without waiting for workers, so what they have not finished within
    // these two seconds is lost.
    engine::BackgroundWork::waitUntilIdle(kTimeToFinishWork);
}

int run(const std::vector<std::string>& arguments)
{
    try {
        const CommandLine line = CommandLine::parse(arguments);
        if (line.wantsHelp)
            std::fputs(CommandLine::kUsage, stdout);
        else
            play(line);
        return EXIT_SUCCESS;
    } catch (const std::exception& problem) {
        // Standard error was not redirected, so the message reaches the terminal even when play()
        // fails after keepOutputIn().
        std::fprintf(stderr, "tivro-fashion: %s\n", problem.what());
        return EXIT_FAILURE;
    }
}

} // namespace

int main(int count, char** arguments)
{
    // Once run() has returned, the window and the phone are already destroyed. The flush below is
    // needed because std::_Exit does not write out buffered output.
    const int status = run({arguments + 1, arguments + count});
    // As on a phone, the process just ends: workers may still run, so no static object may be destroyed under them.
    std::fflush(nullptr);
    std::_Exit(status);
}
