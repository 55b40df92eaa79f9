/*
 * Runs the unpacker and the file writers against real files in a temporary folder and checks what
 * is left on disk. The fixture lays out a source tree below in/, packs parts of it with the
 * system's tar and unpacks them from memory below out/deep/. Failures come from damaged archives,
 * a limit on file size and faults armed inside the writers. The common rule is that a failed write
 * leaves the earlier file whole and no temporary file beside it.
 */
#include "Engine/Files/FileUtils.h"
#include "Engine/Files/WriteFaults.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Programs.h"
#include "Utilities/SimpleFileIO.h"
#include "Utilities/Untar.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>

using namespace velloquin;
using namespace velloquin::simple_file_io;
using testing::UnorderedElementsAre;

namespace {

constexpr size_t kBlock = 512;

/// While it lives, writing beyond that size fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Without this the default action of SIGXFSZ would end the process; ignored, the write
        // just returns an error.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &earlier_);
        // Lowers the soft limit only and keeps the hard one, so the destructor is allowed to raise
        // it again.
        const rlimit limit{bytes, earlier_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &earlier_); }

private:
    rlimit earlier_{};
};

struct FilesTest : testing::Test {
    FilesTest()
    {
        writeFileAtomically(root + "in/art/big", big);
        writeFileAtomically(root + "in/small", "hello");
    }

    std::string tar(const std::string& arguments) const
    {
        return test::outputOf("cd " + root + "in && tar --format=ustar -cf - " + arguments);
    }

    // Takes a copy because fmemopen wants a writable buffer. Returns 1 for success and 0 for
    // failure, and has "_5" appended to the names of extracted files, but not of folders.
    int extract(std::string archive) const
    {
        FILE* stream = fmemopen(archive.data(), archive.size(), "rb");
        const int result = untar(stream, out.c_str(), "_5");
        std::fclose(stream);
        return result;
    }

    test::TemporaryFolder folder;
    // Relies on the order of declaration: folder comes first, and out is built from root.
    const std::string root = folder.path().string() + "/";
    const std::string out = root + "out/deep/";
    // 70003 bytes, many tar blocks long; the different ending reveals a file that was cut short.
    const std::string big = std::string(70000, 'x').append("end");
};

TEST_F(FilesTest, ExtractsFilesAndFoldersBelowThePrefixAndSkipsLinks)
{
    test::outputOf("cd " + root + "in && mkdir empty && ln -s /etc/passwd link");

    // The link comes first, so skipping it must neither fail the run nor lose the entries behind
    // it.
    EXPECT_EQ(extract(tar("link art empty small")), 1);

    EXPECT_THAT(getFiles(out), UnorderedElementsAre(".", "..", "art", "empty", "small_5"));
    EXPECT_EQ(readFile(out + "art/big_5"), big);
    EXPECT_EQ(readFile(out + "small_5"), "hello");
}

TEST_F(FilesTest, SkipsEntriesThatWouldLeaveThePrefix)
{
    // Packs one entry renamed to climb out of the prefix, one with an absolute path and one plain.
    // As small is named twice, tar would store the second as a hard link without data, which
    // --hard-dereference prevents. Skipped entries do not make the result a failure.
    EXPECT_EQ(
        extract(tar("-P --hard-dereference --transform 's|^art/big|../escaped|' art/big " + root + "in/small small")),
        1);

    EXPECT_THAT(getFiles(root + "out"), UnorderedElementsAre(".", "..", "deep"));
    EXPECT_THAT(getFiles(out), UnorderedElementsAre(".", "..", "small_5"));
}

TEST_F(FilesTest, ADamagedArchiveFailsAndSparesTheEarlierFile)
{
    const std::string archive = tar("small art/big");
    writeFileAtomically(out + "art/big_5", "earlier");
    std::string badChecksum = archive;
    // small takes block 0 for its header and block 1 for its data, so block 2 is the header of
    // art/big. Changing the first letter of its name breaks the checksum.
    badChecksum[2 * kBlock] = 'X';

    EXPECT_EQ(extract(archive.substr(0, 2 * kBlock)), 1) << "only the end marker is missing";
    EXPECT_EQ(extract(archive.substr(0, 2 * kBlock + 100)), 0) << "cut inside a header";
    EXPECT_EQ(extract(archive.substr(0, 10 * kBlock)), 0) << "cut inside the data";
    EXPECT_EQ(extract(badChecksum), 0);

    EXPECT_EQ(readFile(out + "art/big_5"), "earlier");
    EXPECT_THAT(getFiles(out + "art"), UnorderedElementsAre(".", "..", "big_5"));
}

TEST_F(FilesTest, AFullDiskFailsEveryWriterAndLeavesTheEarlierFileWhole)
{
    const std::string archive = tar("art/big");
    const std::string target = out + "art/big_5";
    writeFileAtomically(target, "earlier");
    {
        // Below the 70003 bytes of big, so each writer starts well and fails part of the way
        // through.
        const FileSizeLimit limit(60000);
        EXPECT_EQ(extract(archive), 0);
        EXPECT_FALSE(writeFileAtomically(target, big));
        EXPECT_FALSE(CopyFile(root + "in/art/big", target));
    }
    EXPECT_EQ(readFile(target), "earlier");
    EXPECT_THAT(getFiles(out + "art"), UnorderedElementsAre(".", "..", "big_5"));
}

TEST_F(FilesTest, AFailureAtEachStepOfEachWriterLeavesTheEarlierFileAndNoTrace)
{
    using engine::WriteFaults;
    const std::string target = out + "art/big_5";
    // MoveFile comes last because its final, successful round takes away the source that CopyFile
    // needs.
    const std::vector<std::pair<const char*, std::function<bool()>>> writers = {
        {"writeFileAtomically", [&] { return writeFileAtomically(target, big); }},
        {"CopyFile", [&] { return CopyFile(root + "in/art/big", target); }},
        {"FileUtils::writeFile", [&] { return engine::FileUtils::writeFile(target, big); }},
        {"MoveFile", [&] { return MoveFile(root + "in/art/big", target); }},
    };
    for (const auto& [name, write] : writers) {
        // Fails the first step, then the second, and so on, until the armed step lies beyond the
        // writer's last one. Nothing is hit then, and the write must succeed. A writer with three
        // steps ends the loop at step 4.
        for (int step = 1;; ++step) {
            // Restored every round, since the writer before may have left its own content here.
            writeFileAtomically(target, "earlier");
            WriteFaults::arm({.action = WriteFaults::Action::Fail, .at = step});
            const bool written = write();
            const std::string hit = WriteFaults::hit();
            WriteFaults::disarm();
            if (hit.empty()) {
                EXPECT_TRUE(written) << name;
                EXPECT_GT(step, 1) << name << " asked the seam nothing";
                break;
            }
            EXPECT_FALSE(written) << name << " at " << hit;
            EXPECT_EQ(readFile(target), "earlier") << name << " at " << hit;
            EXPECT_THAT(getFiles(out + "art"), UnorderedElementsAre(".", "..", "big_5")) << name << " at " << hit;
        }
    }
}

TEST_F(FilesTest, TheLastComponentIsAFolderOnlyWithItsSlash)
{
    EXPECT_TRUE(CreateDirectoryIfNeeded(root + "a/b/file"));
    EXPECT_FALSE(FileExists(root + "a/b/file"));
    // False because the folder already exists and nothing had to be created.
    EXPECT_FALSE(CreateDirectoryIfNeeded(root + "a/b/"));
    EXPECT_TRUE(FileExists(root + "a/b", true));
    EXPECT_FALSE(FileExists(root + "in/small", true));
    EXPECT_EQ(readFile(root + "a/b"), std::nullopt);
}

TEST(SafePaths, OnlyAWholeParentComponentIsRefused)
{
    // Dots inside a longer component are no parent reference, and a leading slash or a scheme does
    // not matter to this check.
    for (const char* path : {"a/b.png", "//host/a", "http://host/a", "a..b/..c"})
        EXPECT_TRUE(isSafeRelativePath(path)) << path;
    for (const char* path : {"..", "../a", "a/..", "a/../b"})
        EXPECT_FALSE(isSafeRelativePath(path)) << path;
    for (const char* name : {"", ".", "..", "a/b"})
        EXPECT_FALSE(isPlainFileName(name)) << name;
}

} // namespace
