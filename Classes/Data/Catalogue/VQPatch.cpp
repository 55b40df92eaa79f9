#include "Data/Catalogue/VQPatch.h"

#include "Data/Catalogue/CatalogueError.h"
#include "Data/Catalogue/LittleEndian.h"
#include "Data/Catalogue/WholeFile.h"
#include "Utilities/SimpleFileIO.h"

#include <bzlib.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace velloquin {

namespace {

constexpr std::string_view kMagic = "BSDIFF40";
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kIntegerSize = 8;

/// The format stores sign and magnitude in eight bytes. Only the low 32 bits of the magnitude count.
std::int64_t readInteger(const char* bytes)
{
    const auto magnitude = readLittleEndian<std::uint32_t>(bytes);
    const bool isNegative = bytes[kIntegerSize - 1] & 0x80;
    return static_cast<std::int32_t>(isNegative ? 0u - magnitude : magnitude);
}

struct Header {
    std::int64_t controlLength = 0;
    std::int64_t diffLength = 0;
    std::int64_t newSize = 0;
};

int readHeader(std::string_view patch, Header& header)
{
    if (patch.size() < kHeaderSize)
        return PatchError::kShortHeader;
    if (!patch.starts_with(kMagic))
        return PatchError::kWrongMagic;
    header = {readInteger(&patch[8]), readInteger(&patch[16]), readInteger(&patch[24])};
    const bool isNegative = header.controlLength < 0 || header.diffLength < 0 || header.newSize < 0;
    return isNegative ? PatchError::kNegativeLength : PatchError::kNone;
}

/// Reads the bzip2 stream that starts at an offset behind the patch's header.
class Bzip2Reader {
public:
    Bzip2Reader(std::string_view patch, std::int64_t offset) : status_(BZ2_bzDecompressInit(&stream_, 0, 0))
    {
        patch.remove_prefix(std::min<std::uint64_t>(kHeaderSize + offset, patch.size()));
        stream_.next_in = const_cast<char*>(patch.data()); // The library only reads it.
        stream_.avail_in = static_cast<unsigned>(patch.size());
    }

    ~Bzip2Reader() { BZ2_bzDecompressEnd(&stream_); }
    Bzip2Reader(const Bzip2Reader&) = delete;
    Bzip2Reader& operator=(const Bzip2Reader&) = delete;

    bool isOpen() const { return status_ == BZ_OK; }

    /// False unless all of the bytes came.
    bool read(char* bytes, std::int64_t count)
    {
        stream_.next_out = bytes;
        stream_.avail_out = static_cast<unsigned>(count);
        // One call goes on until the output is full, the input is used up or the stream ends.
        if (count > 0 && status_ == BZ_OK)
            status_ = BZ2_bzDecompress(&stream_);
        return stream_.avail_out == 0 && (status_ == BZ_OK || status_ == BZ_STREAM_END);
    }

private:
    bz_stream stream_{};
    int status_;
};

/// Builds the new file step by step: each adds a run of diff bytes to old ones, copies a run of extra bytes, and
/// moves the place in the old file.
class Patcher {
public:
    Patcher(std::string_view old, std::string_view patch, const Header& header, std::string& result)
        : old_(old), result_(result), newSize_(header.newSize), control_(patch, 0), diff_(patch, header.controlLength),
          extra_(patch, header.controlLength + header.diffLength)
    {}

    int run()
    {
        if (!control_.isOpen())
            return PatchError::kNoControlStream;
        if (!diff_.isOpen())
            return PatchError::kNoDiffStream;
        if (!extra_.isOpen())
            return PatchError::kNoExtraStream;

        result_.clear();
        result_.reserve(static_cast<std::size_t>(std::min(newSize_, kLargestReservation)));
        // Steps that write nothing compress so well that a tiny patch could hold hours of them.
        for (std::int64_t steps = 0; written() < newSize_; ++steps) {
            if (steps > written() + kMostIdleSteps)
                return PatchError::kDamagedControl;
            if (const int error = step())
                return error;
        }
        return PatchError::kNone;
    }

private:
    // The header's size is only a claim, so memory beyond this is taken as the streams really deliver.
    static constexpr std::int64_t kLargestReservation = 64 << 20;
    static constexpr std::int64_t kChunkSize = 1 << 20;
    static constexpr std::int64_t kMostIdleSteps = 1 << 16;

    std::int64_t written() const { return std::ssize(result_); }
    bool fits(std::int64_t length) const { return length >= 0 && written() + length <= newSize_; }

    int step()
    {
        char triple[3 * kIntegerSize];
        if (!control_.read(triple, sizeof triple))
            return PatchError::kDamagedControl;
        const std::int64_t diffLength = readInteger(triple);
        const std::int64_t extraLength = readInteger(triple + kIntegerSize);
        const std::int64_t seek = readInteger(triple + 2 * kIntegerSize);

        if (!fits(diffLength))
            return PatchError::kDiffOutOfRange;
        if (!append(diff_, diffLength))
            return PatchError::kDamagedDiff;
        addOldBytes(result_.data() + written() - diffLength, diffLength);

        if (!fits(extraLength))
            return PatchError::kExtraOutOfRange;
        if (!append(extra_, extraLength))
            return PatchError::kDamagedExtra;
        oldPosition_ += diffLength + seek;
        return PatchError::kNone;
    }

    bool append(Bzip2Reader& stream, std::int64_t length)
    {
        for (; length > 0; length -= kChunkSize) {
            const std::int64_t start = written();
            const std::int64_t count = std::min(length, kChunkSize);
            result_.resize(static_cast<std::size_t>(start + count));
            if (!stream.read(result_.data() + start, count))
                return false;
        }
        return true;
    }

    /// Places outside the old file add nothing.
    void addOldBytes(char* run, std::int64_t length) const
    {
        const char* old = old_.data();
        const std::int64_t position = oldPosition_;
        const std::int64_t end = std::min(length, std::ssize(old_) - position);
        for (std::int64_t i = std::max<std::int64_t>(0, -position); i < end; ++i)
            run[i] = static_cast<char>(run[i] + old[position + i]);
    }

    std::string_view old_;
    std::string& result_;
    std::int64_t newSize_;
    std::int64_t oldPosition_ = 0;
    Bzip2Reader control_;
    Bzip2Reader diff_;
    Bzip2Reader extra_;
};

} // namespace

int applyPatchToBytes(std::string_view old, std::string_view patch, std::string& result)
{
    Header header;
    if (const int error = readHeader(patch, header))
        return error;
    try {
        return Patcher(old, patch, header, result).run();
    } catch (const std::bad_alloc&) {
        return PatchError::kOutOfMemory;
    }
}

int applyVQPatch(const std::string& oldPath, const std::string& patchPath, const std::string& newPath)
{
    std::string patch;
    if (const int error = readWholeFile(patchPath, patch))
        return error == CatalogueError::kCannotOpen ? PatchError::kCannotOpen : PatchError::kUnreadable;
    if (Header header; const int error = readHeader(patch, header))
        return error;

    std::string old;
    if (readWholeFile(oldPath, old) != CatalogueError::kNone)
        return PatchError::kOldFileUnreadable;

    std::string result;
    if (const int error = applyPatchToBytes(old, patch, result))
        return error;
    return simple_file_io::writeFileAtomically(newPath, result) ? PatchError::kNone : PatchError::kCannotWrite;
}

} // namespace velloquin
