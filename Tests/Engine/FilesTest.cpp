/*
 * Checks file lookup, replacement and cleanup on real files in temporary folders, then the integer
 * store and gzip inflation. Lookups go through local FileUtils objects with their own search
 * paths, while writing, cleanup and the change count are static. The integer store has no object
 * of its own and follows the writable path of the shared fileUtils().
 */
#include "Engine/Files/FileUtils.h"
#include "Engine/Files/Gzip.h"
#include "Engine/Files/IntegerStore.h"
#include "Tests/Support/Folders.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <utility>

using namespace engine;
using namespace std::string_literals;

namespace {

TEST(FileUtils, SearchesInOrderAndFindsOnlyFiles)
{
    const test::TemporaryFolder folder;
    // The s suffix keeps the bytes after the NUL, so a read that stopped there would show. The
    // copy in "second" is hidden by search order and is reached only by its full path.
    ASSERT_TRUE(FileUtils::writeFile(folder.path() / "first/both", "one\0two"s));
    ASSERT_TRUE(FileUtils::writeFile(folder.path() / "second/both", "hidden"));
    ASSERT_TRUE(FileUtils::writeFile(folder.path() / "second/sub/empty", ""));
    FileUtils files;
    files.setSearchPaths({folder.path() / "first", folder.path() / "second"});

    EXPECT_EQ(files.readFile("both"), "one\0two"s);
    EXPECT_EQ(files.readFile(folder.path() / "second/both"), "hidden");
    EXPECT_EQ(files.readFile("sub/empty"), "");
    // An empty file gives an empty string, while these names give no value at all. The last would
    // find "both" if it were cut at its NUL.
    for (const std::string& name : {""s, "sub"s, "absent"s, "both\0.png"s})
        EXPECT_EQ(files.readFile(name), std::nullopt) << name;
}

TEST(FileUtils, CountsTheChangesThatCanAlterWhatANameFinds)
{
    const test::TemporaryFolder folder;
    FileUtils files;
    std::uint64_t count = FileUtils::changeCount();
    const auto changed = [&count] { return std::exchange(count, FileUtils::changeCount()) != count; };

    files.setSearchPaths({folder.path() / "first"});
    EXPECT_TRUE(changed());
    files.addSearchPath(folder.path() / "second");
    EXPECT_TRUE(changed());
    ASSERT_TRUE(FileUtils::writeFile(folder.path() / "second/layout.json", "{}"));
    EXPECT_TRUE(changed());

    EXPECT_EQ(files.readFile("layout.json"), "{}");
    EXPECT_TRUE(files.isFileExist("layout.json"));
    EXPECT_FALSE(changed()) << "reading changes nothing";
    // The parent of this path is a regular file, so the write cannot succeed.
    EXPECT_FALSE(FileUtils::writeFile(folder.path() / "second/layout.json/inside", "{}"));
    EXPECT_FALSE(changed()) << "a write that failed left every file as it was";
}

TEST(FileUtils, AWriteThatFailsHalfwayLeavesTheEarlierFile)
{
    const test::TemporaryFolder folder;
    const std::string path = folder.path() / "file";
    ASSERT_TRUE(FileUtils::writeFile(path, "earlier"));

    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Only the soft limit drops to 100 bytes, so it can be raised again afterwards. The 1000 byte
    // write then fails partway, as on a full disk.
    const rlimit fullDisk{100, before.rlim_max};
    // By default this signal ends the process; ignored, it lets the write return an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    const bool written = FileUtils::writeFile(path, std::string(1000, 'x'));
    // Restored before the checks, since the limit covers every file the process writes, including
    // redirected test output.
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_FALSE(written);
    EXPECT_EQ(fileUtils().readFile(path), "earlier");
    // One entry means that the failed write left no temporary file beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(FileUtils, ClearsOnlyItsOwnUnfinishedWritesAndOnlyInsideTheFolder)
{
    const test::TemporaryFolder folder;
    const std::filesystem::path game = folder.path() / "files";
    const std::filesystem::path outside = folder.path() / "outside";
    const std::vector<std::string> leftovers = {"files/.part-a1B2c3", "files/Assets/garment/7/.part-ZZZZZZ"};
    // A leftover is a regular file named ".part-" and exactly six letters or digits. These have
    // five, seven or none, an underscore, something before the dot or no dot; the last two are a
    // file in a folder with a matching name and a file outside the cleaned folder.
    const std::vector<std::string> kept = {
        "files/.part-a1B2c",
        "files/.part-a1B2c34",
        "files/x.part-a1B2c3",
        "files/.part-a1_2c3",
        "files/part-a1B2c3",
        "files/.part-",
        "files/Assets/.part-abc123/kept",
        "outside/.part-abc123",
    };
    for (const std::string& name : leftovers)
        ASSERT_TRUE(FileUtils::writeFile(folder.path() / name, "cut short"));
    for (const std::string& name : kept)
        ASSERT_TRUE(FileUtils::writeFile(folder.path() / name, "kept"));
    // Following this link would delete the matching file outside. The second link has a matching
    // name itself, yet must stay, as must its target.
    std::filesystem::create_directory_symlink(outside, game / "Assets/link");
    std::filesystem::create_symlink(outside / ".part-abc123", game / ".part-link12");

    EXPECT_EQ(FileUtils::removeLeftoverTemporaries(game), 2);

    for (const std::string& name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(folder.path() / name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(folder.path() / name)) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(game / ".part-link12"));
    EXPECT_EQ(FileUtils::removeLeftoverTemporaries(folder.path() / "absent"), 0);
}

TEST(IntegerStore, KeepsItsValuesInTheWritableDirectory)
{
    const test::TemporaryFolder folder;
    fileUtils().setWritablePath(folder.path() / "one");
    ASSERT_TRUE(IntegerStore::setInteger("odd \"key\"\n", -7));
    ASSERT_TRUE(IntegerStore::setInteger("version", 12));

    fileUtils().setWritablePath(folder.path() / "other");
    // The store looks in the current writable folder on each call, so here the default 3 comes
    // back and the 12 reappears once the path returns.
    EXPECT_EQ(IntegerStore::getInteger("version", 3), 3);
    fileUtils().setWritablePath(folder.path() / "one");
    EXPECT_EQ(IntegerStore::getInteger("version"), 12);
    EXPECT_EQ(IntegerStore::getInteger("odd \"key\"\n"), -7);
}

TEST(Gzip, RefusesStreamsThatAreCutDamagedOrTooLarge)
{
    const std::string hello =
        "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xcb\x48\xcd\xc9\xc9\x07\x00\x86\xa6\x10\x36\x05\x00\x00\x00"s;
    EXPECT_EQ(inflateGzip(hello), "hello");
    // The output is five bytes, so a limit of four refuses the stream rather than returning a
    // shortened text.
    EXPECT_EQ(inflateGzip(hello, 4), std::nullopt);
    for (std::size_t size = 0; size < hello.size(); ++size)
        EXPECT_EQ(inflateGzip(hello.substr(0, size)), std::nullopt) << size;
    std::string damaged = hello;
    // Flipping one bit keeps the length, so the refusal must come from the content and not from
    // missing bytes.
    damaged[12] ^= 1;
    EXPECT_EQ(inflateGzip(damaged), std::nullopt);
}

} // namespace
