#pragma once

#include <filesystem>

/// Where a test finds the project's files, whatever folder it was started in.
namespace test {

/// The root of the checkout.
std::filesystem::path sourceFolder();

/// The folder of this build: it holds the library, "activity.jar", "package", "package-server" and "package-tests".
std::filesystem::path buildFolder();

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
