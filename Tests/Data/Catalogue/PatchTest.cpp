/*
 * Checks binary patching at two levels: applyPatchToBytes works on strings in memory, while
 * applyVQPatch and PatchableDataManager work on files and report failures by code. Patches come
 * either from bsdiff itself or from handMadePatch, which assembles the blocks so that a test can
 * put wrong numbers into them. The file tests share the PatchFiles fixture, which writes a fresh
 * base and patch for each test.
 */
#include "Data/Catalogue/PatchableDataManager.h"
#include "Data/Catalogue/VQPatch.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Programs.h"
#include "Utilities/MD5.h"
#include "Utilities/SimpleFileIO.h"

#include <bzlib.h>
#include <gtest/gtest.h>

#include <random>

namespace velloquin {

namespace {

// Writes each number as eight bytes, lowest first, with the sign in the top bit and not as two's
// complement: -2 becomes 02, six zero bytes and 80.
std::string integers(std::initializer_list<std::int64_t> values)
{
    std::string bytes;
    for (const std::int64_t value : values) {
        const std::uint64_t signAndMagnitude = value < 0 ? -value | 1ull << 63 : value;
        for (int byte = 0; byte < 8; ++byte)
            bytes += static_cast<char>(signAndMagnitude >> 8 * byte);
    }
    return bytes;
}

std::string compress(std::string bytes)
{
    // bzip2 output can be longer than its input, and even empty input gives some bytes, hence the
    // 1024 to spare. size goes in as the room available and comes back as the length used.
    std::string packed(bytes.size() + 1024, '\0');
    auto size = static_cast<unsigned>(packed.size());
    BZ2_bzBuffToBuffCompress(packed.data(), &size, bytes.data(), static_cast<unsigned>(bytes.size()), 9, 0, 0);
    return packed.substr(0, size);
}

std::string handMadePatch(std::int64_t newSize, const std::string& control, const std::string& diff = "",
                          const std::string& extra = "")
{
    const std::string controlBlock = compress(control);
    const std::string diffBlock = compress(diff);
    // The header is 32 bytes: the magic, two compressed lengths and the new size. The extra block
    // has no length there, so it must come last.
    return "BSDIFF40" + integers({std::ssize(controlBlock), std::ssize(diffBlock), newSize}) + controlBlock +
           diffBlock + compress(extra);
}

std::string noise(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

class PatchFiles : public testing::Test {
protected:
    PatchFiles()
    {
        simple_file_io::writeFileAtomically(base, before);
        simple_file_io::writeFileAtomically(patch, patchBytes);
    }

    int apply(const std::string& fullMd5, const std::string& patchMd5, const std::string& userMd5)
    {
        // base is passed both as the source and as the destination, so success replaces it.
        return PatchableDataManager::applyPatch(base, patch, patched, fullMd5, patchMd5, userMd5, base);
    }

    // Members are initialised in the order they are declared, so folder must stay ahead of the
    // paths, and before and after ahead of patchBytes.
    const test::TemporaryFolder folder;
    const std::string base = folder.path() / "base";
    const std::string patch = folder.path() / "patch";
    const std::string patched = folder.path() / "patched";
    const std::string before = noise(2000, 1);
    const std::string after = before + "more";
    const std::string patchBytes = test::diffWithBsdiff(before, after);
};

} // namespace

TEST(Patch, AppliesWhatBsdiffMakes)
{
    const std::string before = noise(1'500'000, 1);
    // The old start now stands at the end, which calls for a jump back in the old file, and the
    // 5000 new bytes have no match there.
    std::string edited = before.substr(200'000) + noise(5000, 2) + before.substr(0, 150'000);
    for (std::size_t at = 0; at < edited.size(); at += 997)
        ++edited[at];

    std::string result;
    EXPECT_EQ(applyPatchToBytes(before, test::diffWithBsdiff(before, edited), result), 0);
    // EXPECT_TRUE keeps a failure from printing both megabyte-long strings.
    EXPECT_TRUE(result == edited);
}

TEST(Patch, PlacesOutsideTheOldFileAddNothing)
{
    std::string result;
    // The first triple only moves the old position to -2. The six diff bytes then meet old
    // positions -2 to 3, of which 0 and 1 exist, so only c and d are raised by one, to d and e.
    const std::string patch = handMadePatch(7, integers({0, 0, -2, 6, 1, 0}), "abcdef", "!");
    EXPECT_EQ(applyPatchToBytes("\1\1", patch, result), 0);
    EXPECT_EQ(result, "abdeef!");
}

TEST(Patch, RefusesDamagedAndHostilePatches)
{
    constexpr std::int64_t kLargest = 0x7fffffff;
    // A triple holds a diff length, an extra length and a seek. With a new size of 4, {5, 0, 0}
    // overruns in the diff part (19) and {2, 3, 0} in the extra part (21), while blocks that end
    // early give 20 and 22. A kLargest inside a triple would overflow a 32-bit sum with the bytes
    // already written. The 100,000 zero triples make no progress and are refused, although the
    // last triple would complete the output.
    const std::pair<std::string, int> cases[] = {
        {"BSDIFF40", 2},
        {"BSDIFF41" + integers({0, 0, 0}), 4},
        {"BSDIFF40" + integers({0, -1, 0}), 5},
        {"BSDIFF40" + integers({kLargest, kLargest, kLargest}), 18},
        {handMadePatch(4, integers({1, 0})), 18},
        {handMadePatch(1, std::string(24 * 100'000, '\0') + integers({0, 1, 0}), "", "x"), 18},
        {handMadePatch(4, integers({5, 0, 0}), "12345"), 19},
        {handMadePatch(4, integers({-1, 0, 0})), 19},
        {handMadePatch(4, integers({1, 0, 0, kLargest, 0, 0}), "12"), 19},
        {handMadePatch(4, integers({4, 0, 0}), "123"), 20},
        {handMadePatch(4, integers({2, 3, 0}), "12", "345"), 21},
        {handMadePatch(4, integers({2, -2, 0}), "12"), 21},
        {handMadePatch(4, integers({2, kLargest, 0}), "12"), 21},
        {handMadePatch(4, integers({2, 2, 0}), "12", "3"), 22},
    };
    for (const auto& [patch, code] : cases) {
        std::string result;
        EXPECT_EQ(applyPatchToBytes("old", patch, result), code);
    }
}

TEST_F(PatchFiles, SuccessLeavesOnlyTheNewFile)
{
    EXPECT_EQ(apply(md5(after), md5(patchBytes), md5(before)), 0);
    EXPECT_EQ(simple_file_io::readFile(base), after);
    EXPECT_FALSE(simple_file_io::FileExists(patch) || simple_file_io::FileExists(patched));
}

TEST_F(PatchFiles, AWrongDigestLeavesTheBaseAndThePatch)
{
    // The calls share one fixture, so each must leave both files intact for the next. Code 5
    // concerns the digest of the patched result, so the base must survive even a patch that
    // applied.
    EXPECT_EQ(apply(md5(after), "", md5(before)), 6);
    EXPECT_EQ(apply(md5(after), md5(patchBytes), md5("other")), 3);
    EXPECT_EQ(apply(md5(after), md5("other"), md5(before)), 4);
    EXPECT_EQ(apply(md5("other"), md5(patchBytes), md5(before)), 5);
    EXPECT_EQ(simple_file_io::readFile(base), before);
    EXPECT_EQ(simple_file_io::readFile(patch), patchBytes);
}

TEST_F(PatchFiles, FileFailuresHaveTheirCodesAndWriteNothing)
{
    const std::string missing = folder.path() / "missing";
    EXPECT_EQ(PatchableDataManager::verifyBinaryFile(missing, md5("")), 7);
    EXPECT_EQ(PatchableDataManager::verifyBinaryFile(base, md5("other")), 2);
    EXPECT_EQ(applyVQPatch(base, missing, patched), 1);
    EXPECT_EQ(applyVQPatch(missing, patch, patched), 16);
    // base is a plain file, so nothing can be created below it and the write fails.
    EXPECT_EQ(applyVQPatch(base, patch, base + "/below_a_file"), 24);

    // The header of this patch is valid and its first triple is not, so the failure comes during
    // patching and not on opening a file.
    simple_file_io::writeFileAtomically(patch, handMadePatch(4, integers({5, 0, 0}), "12345"));
    EXPECT_EQ(applyVQPatch(base, patch, patched), 19);
    EXPECT_FALSE(simple_file_io::FileExists(patched));
}

} // namespace velloquin
