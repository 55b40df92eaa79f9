#pragma once

#include <filesystem>
#include <string>

/// Where a test finds the project's files, whatever folder it was started in.
namespace test {

/// The root of the checkout.
std::filesystem::path sourceFolder();

/// The folder of this build: it holds the library, "activity.jar", "package", "package-server" and "package-tests".
std::filesystem::path buildFolder();

/// A folder under the checkout's "build" that outlives the test: screenshots, reports of look-ups and of crashes.
std::filesystem::path outputFolder(const char* name);

/// The running test's suite and name, "Suite.Name", with each "/" of a parameterised one as "-": a file name.
std::string currentTestName();

/// A new, empty folder that is deleted with everything in it when this object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace test
