// Any bytes as the decoded copy of a piece's picture. Whatever the copy holds, the piece gives a picture whose
// rectangles lie within it and whose pixels outside its content are transparent; a copy that is not taken is replaced
// by the file's own, and the next build reads the same picture again. Random changes never carry the stamp of the file
// beside them nor the right checksum, so both are given theirs before the copy is read.

#include "Avatar/DecodedPieces.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Image.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/PiecePictures.h"
#include "Utilities/SimpleFileIO.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace velloquin;

namespace {

constexpr engine::Color4 kKey{0, 255, 0, 255};
constexpr int kVersion = 4;
/// The stamp follows the layout's name and its byte order: the file's size, node and time of change.
constexpr std::size_t kStampAt = 12;
constexpr std::size_t kChecksum = 4;

struct Piece {
    test::TemporaryFolder folder;
    std::string path = folder.path() / "2024_top_hd.png_4";
    std::string copy = decoded_pieces::copyPath(path);
    std::string stamp;
    /// The picture as the file decodes, and the copy made of it.
    decoded_pieces::Picture fromFile;
    std::string goodCopy;

    Piece()
    {
        if (!test::makePiecePicture(0)->saveToFile(path))
            std::abort();
        struct stat status;
        if (stat(path.c_str(), &status) != 0)
            std::abort();
        constexpr std::int64_t kNanosecondsInASecond = 1'000'000'000;
        const std::int64_t size = status.st_size;
        const std::uint64_t node = status.st_ino;
        const std::int64_t changed = status.st_mtim.tv_sec * kNanosecondsInASecond + status.st_mtim.tv_nsec;
        stamp.append(reinterpret_cast<const char*>(&size), sizeof size);
        stamp.append(reinterpret_cast<const char*>(&node), sizeof node);
        stamp.append(reinterpret_cast<const char*>(&changed), sizeof changed);

        fromFile = decoded_pieces::load(path, kVersion, kKey);
        goodCopy = simple_file_io::readFile(copy).value_or("");
        if (!fromFile.image || goodCopy.empty())
            std::abort();
    }
};

Piece& piece()
{
    static Piece made;
    return made;
}

void mend(std::string& bytes, const std::string& stamp)
{
    if (bytes.size() >= kStampAt + stamp.size() + kChecksum)
        bytes.replace(kStampAt, stamp.size(), stamp);
    if (bytes.size() < kChecksum)
        return;
    const std::size_t checked = bytes.size() - kChecksum;
    const auto checksum =
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(checked)));
    std::memcpy(bytes.data() + checked, &checksum, kChecksum);
}

bool isSame(const decoded_pieces::Picture& one, const decoded_pieces::Picture& other)
{
    const auto oneWhole = test::wholePicture(one);
    const auto otherWhole = test::wholePicture(other);
    return oneWhole && otherWhole && oneWhole->getWidth() == otherWhole->getWidth() &&
           oneWhole->getHeight() == otherWhole->getHeight() && oneWhole->getPixels() == otherWhole->getPixels() &&
           one.content == other.content && one.withoutKey == other.withoutKey;
}

bool liesWithin(const engine::Rect& rect, const engine::Image& image)
{
    return !rect.size.hasArea() || (rect.minX() >= 0 && rect.minY() >= 0 && rect.maxX() <= image.getWidth() &&
                                    rect.maxY() <= image.getHeight());
}

bool isTransparentOutsideContent(const decoded_pieces::Picture& picture, const engine::Image& image)
{
    const std::uint8_t* pixels = image.getPixels().data();
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            const bool inside = picture.content.size.hasArea() && x >= picture.content.minX() &&
                                x < picture.content.maxX() && y >= picture.content.minY() && y < picture.content.maxY();
            const std::uint8_t* pixel = pixels + (static_cast<std::size_t>(y) * image.getWidth() + x) * 4;
            if (!inside && (pixel[0] | pixel[1] | pixel[2] | pixel[3]) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Piece& made = piece();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    mend(bytes, made.stamp);
    if (!engine::FileUtils::writeFile(made.copy, bytes))
        std::abort();

    const decoded_pieces::Picture read = decoded_pieces::load(made.path, kVersion, kKey);
    // Null too when the image is not of its rectangle's size or lies outside the picture.
    const auto whole = test::wholePicture(read);
    if (!whole || !engine::Image::isSupportedSize(whole->getWidth(), whole->getHeight()) ||
        read.image->getPixels().size() !=
            static_cast<std::size_t>(read.image->getWidth()) * read.image->getHeight() * 4)
        std::abort();
    if (!liesWithin(read.content, *whole) || !liesWithin(read.withoutKey, *whole) ||
        !isTransparentOutsideContent(read, *whole))
        std::abort();

    // A copy that was not taken gives way to the file's picture and the copy made of it.
    const std::string after = simple_file_io::readFile(made.copy).value_or("");
    if (after != bytes && (after != made.goodCopy || !isSame(read, made.fromFile)))
        std::abort();
    if (!isSame(decoded_pieces::load(made.path, kVersion, kKey), read))
        std::abort();
    return 0;
}
