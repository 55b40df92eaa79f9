/*
 * Checks that loading a piece leaves a copy of the decoded picture on disk, and that later loads
 * use this copy only while it is whole and belongs to the same file and version. Each test loads a
 * piece from a temporary folder, then changes the file or the copy and loads again. The results
 * are compared with a direct decode of the file, and the bytes of the copy show whether it was
 * kept or rewritten.
 */
#include "Avatar/DecodedPieces.h"

#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Image.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/PiecePictures.h"
#include "Utilities/SimpleFileIO.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace velloquin {
namespace {

// Opaque green, the colour left out when the second rectangle, `withoutKey`, is measured.
constexpr engine::Color4 kKey{0, 255, 0, 255};
constexpr int kWidth = test::kPieceWidth;
constexpr int kHeight = test::kPieceHeight;

class DecodedPieces : public testing::Test {
protected:
    // A file that cannot be read gives an empty string, so tests that need a real copy check that
    // it is not empty.
    std::string read(const std::string& path) const { return simple_file_io::readFile(path).value_or(""); }
    void write(const std::string& path, const std::string& bytes) const
    {
        ASSERT_TRUE(engine::FileUtils::writeFile(path, bytes));
    }
    /// The picture as the file decodes, with the rectangles that measuring it finds.
    void expectAsTheFile(const decoded_pieces::Picture& picture) const
    {
        // The expected values come from decoding and measuring the file anew, so this helper needs
        // `piece` to be intact when it is called.
        const auto fromFile = engine::Image::load(piece);
        ASSERT_TRUE(fromFile);
        const auto whole = test::wholePicture(picture);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->getWidth(), kWidth);
        EXPECT_EQ(whole->getHeight(), kHeight);
        EXPECT_EQ(whole->getPixels(), fromFile->getPixels());
        const engine::Image::ContentRects measured = fromFile->findContentRects(kKey);
        EXPECT_EQ(picture.content, measured.content);
        EXPECT_EQ(picture.withoutKey, measured.withoutIgnored);
    }

    // The order of these three matters: members are initialised as declared, `piece` needs the
    // folder's path and `copy` needs `piece`.
    test::TemporaryFolder folder;
    const std::string piece = folder.path() / "2024_top_hd.png_4";
    const std::string copy = decoded_pieces::copyPath(piece);
};

TEST_F(DecodedPieces, AreReadFromTheCopyWhileTheFileStaysTheSame)
{
    ASSERT_TRUE(test::makePiecePicture(0)->saveToFile(piece));
    const auto first = decoded_pieces::load(piece, 4, kKey);
    expectAsTheFile(first);
    // The key colour takes up the margin between the two rectangles: content starts at (3, 2) with
    // 33 by 20, and without the key at (10, 5) with 26 by 17.
    EXPECT_EQ(first.content, engine::Rect(3, 2, 33, 20));
    EXPECT_EQ(first.withoutKey, engine::Rect(10, 5, 26, 17));
    const std::string written = read(copy);
    ASSERT_FALSE(written.empty());

    // The file is damaged in place, its size, node and time of change kept: only the copy can give the picture now.
    struct stat before {};
    ASSERT_EQ(stat(piece.c_str(), &before), 0);
    const std::string intact = read(piece);
    {
        // Opened without truncating and written in place, unlike a replacement by a new file,
        // which would get another node.
        const int file = open(piece.c_str(), O_WRONLY);
        ASSERT_GE(file, 0);
        // The XOR with a non-zero value guarantees that the middle byte really changes.
        const char damage = static_cast<char>(intact[intact.size() / 2] ^ 0x5a);
        ASSERT_EQ(pwrite(file, &damage, 1, static_cast<off_t>(intact.size() / 2)), 1);
        // Writing has moved the time of change, so both times are put back to what `stat` gave
        // before the damage.
        const timespec times[] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(futimens(file, times), 0);
        close(file);
    }
    // Proves that the damage is real: if the file still decoded, the next load would say nothing
    // about the copy.
    ASSERT_FALSE(engine::Image::load(piece));
    const auto second = decoded_pieces::load(piece, 4, kKey);
    ASSERT_TRUE(second.image);
    // Only the content rectangle's pixels are made from the copy; the rest of the picture is known transparent.
    EXPECT_EQ(first.imageRect, engine::Rect(0, 0, kWidth, kHeight));
    // The first load keeps the whole picture, the second only the 33 by 20 content, which is 660
    // pixels; `wholePicture` makes the two comparable.
    EXPECT_EQ(second.imageRect, first.content);
    EXPECT_EQ(second.image->getWidth(), 33);
    EXPECT_EQ(second.image->getHeight(), 20);
    EXPECT_EQ(second.size, first.size);
    EXPECT_EQ(test::wholePicture(second)->getPixels(), first.image->getPixels());
    EXPECT_EQ(second.content, first.content);
    EXPECT_EQ(second.withoutKey, first.withoutKey);
    // A load served from the copy leaves its bytes as they were.
    EXPECT_EQ(read(copy), written);
}

TEST_F(DecodedPieces, AreDecodedAgainForAnotherFileOrVersionAndTheCopyReplaced)
{
    ASSERT_TRUE(test::makePiecePicture(0)->saveToFile(piece));
    decoded_pieces::load(piece, 4, kKey);
    const std::string firstCopy = read(copy);

    ASSERT_TRUE(test::makePiecePicture(9)->saveToFile(piece));
    expectAsTheFile(decoded_pieces::load(piece, 4, kKey));
    const std::string secondCopy = read(copy);
    // The two pictures must give different copies, or putting the first one back below would test
    // nothing.
    EXPECT_NE(secondCopy, firstCopy);

    // The copy of the first file, put back beside the second, is not the second's.
    write(copy, firstCopy);
    expectAsTheFile(decoded_pieces::load(piece, 4, kKey));
    EXPECT_EQ(read(copy), secondCopy);

    // The file is untouched here; the changed second argument alone makes the copy stale.
    expectAsTheFile(decoded_pieces::load(piece, 5, kKey));
    EXPECT_NE(read(copy), secondCopy);
    // The copy written for version 5 is now in place, so this load repeats the check with a
    // matching one.
    expectAsTheFile(decoded_pieces::load(piece, 5, kKey));
}

TEST_F(DecodedPieces, ADamagedCopyIsDecodedAgainFromTheFileAndWrittenAnew)
{
    ASSERT_TRUE(test::makePiecePicture(0)->saveToFile(piece));
    decoded_pieces::load(piece, 4, kKey);
    const std::string good = read(copy);

    // Four wrong lengths: empty, cut in half, one byte short and one byte too long.
    std::vector<std::string> damaged = {"", good.substr(0, good.size() / 2), good.substr(0, good.size() - 1),
                                        good + '\0'};
    // Every byte of the header and of the checksum, and the records' bytes at a stride that meets their every part.
    constexpr std::size_t kHeader = 80;
    constexpr std::size_t kStride = 13;
    constexpr std::size_t kChecksum = 4;
    // Also keeps `good.size() - kChecksum` below from wrapping round.
    ASSERT_GT(good.size(), kHeader + kChecksum);
    std::vector<std::size_t> flipped;
    // For a copy of 200 bytes this takes offsets 0 to 79 one by one, then 80, 93 and so on to 197;
    // the next loop adds 196 to 199. An offset taken twice does no harm.
    for (std::size_t at = 0; at < good.size(); at += at < kHeader ? 1 : kStride)
        flipped.push_back(at);
    for (std::size_t at = good.size() - kChecksum; at < good.size(); ++at)
        flipped.push_back(at);
    for (const std::size_t at : flipped) {
        std::string changed = good;
        // Flipping the lowest bit always gives a different byte, and a single changed bit must be
        // enough to reject the copy.
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        damaged.push_back(changed);
    }
    for (std::size_t index = 0; index < damaged.size(); ++index) {
        SCOPED_TRACE("damaged copy " + std::to_string(index));
        write(copy, damaged[index]);
        expectAsTheFile(decoded_pieces::load(piece, 4, kKey));
        // Decoding the same file again must give a copy identical to the first in every byte,
        // which also leaves a good copy behind after each round.
        EXPECT_EQ(read(copy), good);
    }
}

TEST_F(DecodedPieces, LongRunsOfOneColourAreReadBackWhole)
{
    // A picture of one colour within a transparent border but for one pixel: the runs before and after that pixel
    // cross the rows of the content rectangle, and are shorter, as long as and longer than what the copy reads a
    // run's colour in.
    constexpr int kInnerWidth = 64;
    constexpr int kInnerHeight = 20;
    constexpr std::uint8_t kColour[] = {200, 40, 90, 255};
    constexpr std::uint8_t kApart[] = {10, 20, 30, 255};
    // The number is also the length of the run before the pixel: 0 leaves no run before it, 256
    // leaves one of 256 pixels before and 1023 after, and the last value, 1279, leaves none after.
    for (const int apart : {0, 1, 255, 256, 257, 600, kInnerWidth * kInnerHeight - 1}) {
        SCOPED_TRACE("the pixel apart at " + std::to_string(apart));
        // The vector starts zeroed, so the border that the loop below does not write stays
        // transparent.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kInnerWidth + 2) * (kInnerHeight + 2) * 4);
        for (int inner = 0; inner < kInnerWidth * kInnerHeight; ++inner) {
            // Shifts the inner pixel past the border of one: inner pixel 65 lands at x 2, y 2,
            // which is byte (2 * 66 + 2) * 4 = 536.
            const int x = 1 + inner % kInnerWidth;
            const int y = 1 + inner / kInnerWidth;
            std::memcpy(&pixels[(static_cast<std::size_t>(y) * (kInnerWidth + 2) + x) * 4],
                        inner == apart ? kApart : kColour, 4);
        }
        const auto picture = engine::make<engine::Image>(kInnerWidth + 2, kInnerHeight + 2, pixels);
        // A path of its own for each case, so that no case meets the copy of the one before.
        const std::string path = folder.path() / ("2024_run_" + std::to_string(apart) + "_hd.png_4");
        ASSERT_TRUE(picture->saveToFile(path));
        // This load writes the copy that the next one reads; the smaller `imageRect` checked below
        // shows that it was used.
        decoded_pieces::load(path, 4, kKey);
        const auto fromCopy = decoded_pieces::load(path, 4, kKey);
        EXPECT_EQ(fromCopy.imageRect, engine::Rect(1, 1, kInnerWidth, kInnerHeight)) << "read from its copy";
        const auto whole = test::wholePicture(fromCopy);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->getPixels(), pixels);
    }
}

// An empty piece still loads, with rectangles that have no area, while a missing one gives no
// image at all.
TEST_F(DecodedPieces, AnEmptyPieceAndAMissingOneAreKeptApart)
{
    ASSERT_TRUE(engine::make<engine::Image>(kWidth, kHeight)->saveToFile(piece));
    decoded_pieces::load(piece, 4, kKey);
    const auto empty = decoded_pieces::load(piece, 4, kKey);
    expectAsTheFile(empty);
    EXPECT_FALSE(empty.content.size.hasArea());
    EXPECT_FALSE(empty.imageRect.size.hasArea()) << "no pixel of it is made";

    simple_file_io::DeleteFile(piece);
    // The copy has to go too, so that neither source of the picture is left. The load that follows
    // must not write a new one.
    decoded_pieces::removeCopy(piece);
    EXPECT_FALSE(decoded_pieces::load(piece, 4, kKey).image);
    EXPECT_FALSE(simple_file_io::FileExists(copy));
}

} // namespace
} // namespace velloquin
