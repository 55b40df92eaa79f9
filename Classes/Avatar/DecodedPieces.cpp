#include "Avatar/DecodedPieces.h"

#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Image.h"
#include "Utilities/SimpleFileIO.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace velloquin::decoded_pieces {
namespace {

/// Names the layout below; a copy of another layout is decoded again.
constexpr std::string_view kMagic = "TVPIECE1";
/// Tells a copy written on a machine of the other byte order, whose numbers would read wrong.
constexpr std::uint32_t kByteOrder = 0x01020304;
constexpr const char* kCopySuffix = ".decoded";

/// A record of the pixels: this bit set, a run of one colour whose word follows; clear, that many words as they are.
constexpr std::uint32_t kRunBit = 0x8000'0000;
constexpr std::uint32_t kMostInRecord = kRunBit - 1;
/// A run shorter than this costs more as a record of its own than among the words around it.
constexpr std::size_t kShortestRun = 3;

/// A rectangle of whole pixels within the picture.
struct Box {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    static Box of(const engine::Rect& rect)
    {
        return {static_cast<std::int32_t>(rect.minX()), static_cast<std::int32_t>(rect.minY()),
                static_cast<std::int32_t>(rect.size.width), static_cast<std::int32_t>(rect.size.height)};
    }
    engine::Rect rect() const { return width > 0 && height > 0 ? engine::Rect(x, y, width, height) : engine::Rect(); }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool liesWithin(std::int32_t pictureWidth, std::int32_t pictureHeight) const
    {
        return isEmpty() || (x >= 0 && y >= 0 && x <= pictureWidth - width && y <= pictureHeight - height);
    }
};

/// Everything before the pixels, in this order, each number in the machine's byte order.
struct Header {
    std::uint32_t byteOrder = kByteOrder;
    simple_file_io::FileStamp stamp;
    std::int32_t version = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    Box content;
    Box withoutKey;
};

class CopyWriter {
public:
    template <typename Number>
    void put(Number value)
    {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void put(const Box& box)
    {
        put(box.x);
        put(box.y);
        put(box.width);
        put(box.height);
    }
    void putWords(const std::uint32_t* words, std::size_t count)
    {
        bytes_.append(reinterpret_cast<const char*>(words), count * sizeof *words);
    }
    std::string& bytes() { return bytes_; }

private:
    std::string bytes_;
};

/// Reads numbers off the front of the bytes; false once it ran past their end.
class CopyReader {
public:
    explicit CopyReader(std::string_view bytes) : bytes_(bytes) {}

    template <typename Number>
    bool get(Number& value)
    {
        if (bytes_.size() < sizeof value)
            return false;
        std::memcpy(&value, bytes_.data(), sizeof value);
        bytes_.remove_prefix(sizeof value);
        return true;
    }
    bool get(Box& box) { return get(box.x) && get(box.y) && get(box.width) && get(box.height); }
    /// Null when fewer words are left.
    const char* take(std::size_t words)
    {
        if (bytes_.size() / sizeof(std::uint32_t) < words)
            return nullptr;
        const char* taken = bytes_.data();
        bytes_.remove_prefix(words * sizeof(std::uint32_t));
        return taken;
    }
    bool atEnd() const { return bytes_.empty(); }

private:
    std::string_view bytes_;
};

/// The words of the content rectangle's pixels, row after row.
std::vector<std::uint32_t> wordsOf(const engine::Image& image, const Box& box)
{
    std::vector<std::uint32_t> words(static_cast<std::size_t>(box.width) * box.height);
    const std::uint8_t* pixels = image.getPixels().data();
    for (std::int32_t row = 0; row < box.height; ++row) {
        const std::size_t from = (static_cast<std::size_t>(box.y + row) * image.getWidth() + box.x) * 4;
        std::memcpy(words.data() + static_cast<std::size_t>(row) * box.width, pixels + from,
                    static_cast<std::size_t>(box.width) * 4);
    }
    return words;
}

void putPixels(CopyWriter& writer, const std::vector<std::uint32_t>& words)
{
    std::size_t literalsFrom = 0;
    const auto putLiterals = [&](std::size_t end) {
        while (literalsFrom < end) {
            const auto count = static_cast<std::uint32_t>(std::min<std::size_t>(end - literalsFrom, kMostInRecord));
            writer.put(count);
            writer.putWords(words.data() + literalsFrom, count);
            literalsFrom += count;
        }
    };
    for (std::size_t at = 0; at < words.size();) {
        std::size_t end = at + 1;
        while (end < words.size() && words[end] == words[at] && end - at < kMostInRecord)
            ++end;
        if (end - at >= kShortestRun) {
            putLiterals(at);
            writer.put(static_cast<std::uint32_t>(kRunBit | (end - at)));
            writer.put(words[at]);
            literalsFrom = end;
        }
        at = end;
    }
    putLiterals(words.size());
}

std::string encode(const Header& header, const Picture& picture)
{
    CopyWriter writer;
    writer.bytes().append(kMagic);
    writer.put(header.byteOrder);
    writer.put(header.stamp.size);
    writer.put(header.stamp.node);
    writer.put(header.stamp.changedNanoseconds);
    writer.put(header.version);
    writer.put(header.width);
    writer.put(header.height);
    writer.put(header.content);
    writer.put(header.withoutKey);
    putPixels(writer, wordsOf(*picture.image, header.content));
    const auto& bytes = writer.bytes();
    writer.put(static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()))));
    return std::move(writer.bytes());
}

/// Appends the pixels of the records to the content rectangle's own picture, row after row, so that each of its
/// bytes is written once: transparent runs as zeros, other runs from a stretch of their colour, words as they are.
/// Writing into a picture zeroed first, and a run's colour pixel by pixel, was most of the game's own work in a build
/// that read every piece from its copy.
class PixelSink {
public:
    explicit PixelSink(std::size_t pixels) : wanted_(pixels * 4) { bytes_.reserve(wanted_); }

    /// False when the rectangle has fewer pixels left than `count`.
    bool run(std::uint32_t word, std::size_t count)
    {
        if (!fits(count))
            return false;
        if (word == 0) {
            bytes_.resize(bytes_.size() + count * 4);
            return true;
        }
        // The stretch doubles from one word, so that even a long run takes a few copies of the library's.
        std::array<std::uint32_t, kStretchWords> stretch;
        const std::size_t made = std::min(count, kStretchWords);
        stretch[0] = word;
        for (std::size_t filled = 1; filled < made;) {
            const std::size_t more = std::min(filled, made - filled);
            std::memcpy(stretch.data() + filled, stretch.data(), more * 4);
            filled += more;
        }
        for (std::size_t left = count; left > 0;) {
            const std::size_t part = std::min(left, made);
            append(stretch.data(), part);
            left -= part;
        }
        return true;
    }

    bool copy(const char* words, std::size_t count)
    {
        if (!fits(count))
            return false;
        append(words, count);
        return true;
    }

    bool isFull() const { return bytes_.size() == wanted_; }

    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    static constexpr std::size_t kStretchWords = 256;

    bool fits(std::size_t count) const { return count <= (wanted_ - bytes_.size()) / 4; }

    void append(const void* words, std::size_t count)
    {
        const auto* from = static_cast<const std::uint8_t*>(words);
        bytes_.insert(bytes_.end(), from, from + count * 4);
    }

    std::size_t wanted_;
    std::vector<std::uint8_t> bytes_;
};

bool readPixels(CopyReader& reader, PixelSink& sink)
{
    std::uint32_t record = 0;
    while (!sink.isFull()) {
        if (!reader.get(record) || record == 0 || record == kRunBit)
            return false;
        const std::size_t count = record & kMostInRecord;
        if (record & kRunBit) {
            std::uint32_t word = 0;
            if (!reader.get(word) || !sink.run(word, count))
                return false;
        } else {
            const char* words = reader.take(count);
            if (!words || !sink.copy(words, count))
                return false;
        }
    }
    return true;
}

std::optional<Picture> decode(std::string_view bytes, const simple_file_io::FileStamp& stamp, int version)
{
    constexpr std::size_t kChecksum = sizeof(std::uint32_t);
    if (bytes.size() < kMagic.size() + kChecksum || !bytes.starts_with(kMagic))
        return std::nullopt;
    const std::string_view checked = bytes.substr(0, bytes.size() - kChecksum);
    std::uint32_t checksum = 0;
    std::memcpy(&checksum, bytes.data() + checked.size(), kChecksum);
    if (checksum != crc32(0, reinterpret_cast<const Bytef*>(checked.data()), static_cast<uInt>(checked.size())))
        return std::nullopt;

    CopyReader reader(checked.substr(kMagic.size()));
    Header header;
    if (!reader.get(header.byteOrder) || header.byteOrder != kByteOrder || !reader.get(header.stamp.size) ||
        !reader.get(header.stamp.node) || !reader.get(header.stamp.changedNanoseconds) || !reader.get(header.version) ||
        !reader.get(header.width) || !reader.get(header.height) || !reader.get(header.content) ||
        !reader.get(header.withoutKey))
        return std::nullopt;
    if (header.stamp != stamp || header.version != version ||
        !engine::Image::isSupportedSize(header.width, header.height) ||
        !header.content.liesWithin(header.width, header.height) ||
        !header.withoutKey.liesWithin(header.width, header.height))
        return std::nullopt;

    const Box part = header.content.isEmpty() ? Box{} : header.content;
    PixelSink sink(static_cast<std::size_t>(part.width) * part.height);
    if (!part.isEmpty() && !readPixels(reader, sink))
        return std::nullopt;
    if (!reader.atEnd())
        return std::nullopt;
    return Picture{.image = engine::make<engine::Image>(part.width, part.height, sink.take()),
                   .size = engine::Size(header.width, header.height),
                   .imageRect = engine::Rect(part.x, part.y, part.width, part.height),
                   .content = header.content.rect(),
                   .withoutKey = header.withoutKey.rect()};
}

/// A picture decoded from its file, whose image is all of it. Unmeasured.
Picture whole(engine::Ref<engine::Image> image)
{
    if (!image)
        return {};
    const engine::Size size(image->getWidth(), image->getHeight());
    return {.image = std::move(image), .size = size, .imageRect = engine::Rect({}, size)};
}

} // namespace

std::string copyPath(const std::string& path)
{
    return path + kCopySuffix;
}

void removeCopy(const std::string& path)
{
    simple_file_io::DeleteFile(copyPath(path));
}

Picture load(const std::string& path, int version, engine::Color4 key)
{
    const auto stamp = simple_file_io::getFileStamp(path);
    if (!stamp)
        return whole(engine::Image::load(path));
    if (const auto copy = engine::fileUtils().readFile(copyPath(path))) {
        if (auto picture = decode(*copy, *stamp, version))
            return std::move(*picture);
    }

    Picture picture = whole(engine::Image::load(path));
    if (!picture.image)
        return picture;
    const engine::Image::ContentRects measured = picture.image->findContentRects(key);
    picture.content = measured.content;
    picture.withoutKey = measured.withoutIgnored;
    // A download that replaced the file while it was read leaves no copy: which of the two it shows is not known.
    if (simple_file_io::getFileStamp(path) == stamp) {
        const Header header{.stamp = *stamp,
                            .version = version,
                            .width = picture.image->getWidth(),
                            .height = picture.image->getHeight(),
                            .content = Box::of(picture.content),
                            .withoutKey = Box::of(picture.withoutKey)};
        // Without a copy the next build decodes the file again: nothing is lost.
        engine::FileUtils::writeFile(copyPath(path), encode(header, picture));
    }
    return picture;
}

} // namespace velloquin::decoded_pieces
