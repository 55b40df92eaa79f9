/*
 * Times the game's own `untar` against the system's `tar` on the same archive of 400 files, and
 * reports the two times together. Standard output is silenced only while `untar` runs.
 */
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Programs.h"
#include "Utilities/SimpleFileIO.h"
#include "Utilities/Untar.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr int kFiles = 400;
constexpr size_t kFileSize = 100'000;

/// Keeps the line that the extractor prints for each file out of the benchmark's report.
class SilentOutput {
public:
    // Keeps a duplicate of the real standard output, which the destructor puts back.
    SilentOutput() : output_(dup(STDOUT_FILENO))
    {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        close(nowhere);
    }
    ~SilentOutput()
    {
        // Flushed while the descriptor still leads to /dev/null; text left in stdio's buffer would
        // otherwise come out in the report.
        std::fflush(stdout);
        dup2(output_, STDOUT_FILENO);
        close(output_);
    }

private:
    int output_;
};

} // namespace

YARDSTICK(UnpackArchive)
{
    const test::TemporaryFolder folder;
    const std::string root = folder.path().string() + "/";
    for (int number = 0; number < kFiles; ++number)
        velloquin::simple_file_io::writeFileAtomically(root + "art/" + std::to_string(number),
                                                       std::string(kFileSize, 'x'));
    test::outputOf("cd " + root + " && tar --format=ustar -cf art.tar art");

    // Each run gets an empty folder, as each version of a garment gets new names.
    int run = 0;
    // Both measurements share `run`, so the numbering goes on from one to the other and no folder
    // is unpacked into twice.
    const auto emptyFolder = [&] {
        const std::string path = root + "run" + std::to_string(++run) + "/";
        velloquin::simple_file_io::CreateDirectoryIfNeeded(path);
        return path;
    };
    const double bare = yardstick::seconds([&] { test::outputOf("tar -xf " + root + "art.tar -C " + emptyFolder()); });
    const double ours = yardstick::seconds([&] {
        const SilentOutput silence;
        FILE* archive = std::fopen((root + "art.tar").c_str(), "rb");
        // The temporary path string lives until the whole condition is evaluated, so its `c_str()`
        // holds throughout the call.
        if (!velloquin::untar(archive, emptyFolder().c_str(), "_1"))
            throw std::runtime_error("The archive did not unpack");
        std::fclose(archive);
    });
    yardstick::report("unpack_archive", ours, bare, 1.5);
}
