/*
 * Unpacks a tar stream in one forward pass, without seeking. Extractor reads a 512-byte Header,
 * checks it and handles the entry, which must consume exactly its padded data so that the next
 * read starts on a header. Skipped entries therefore still run through copyData, with no file to
 * write to. The pass ends at a blank header, at the end of the archive, or at the first damaged
 * header, cut entry or unwritable file, and the FILE stays open for the caller.
 */
#include "Utilities/Untar.h"

#include "Utilities/ReplacementFile.h"
#include "Utilities/SimpleFileIO.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velloquin {
namespace {

constexpr size_t kBlockSize = 512;
constexpr size_t kBlocksPerRead = 128;
constexpr mode_t kParentMode = 0755;
constexpr char kDirectoryType = '5';

class Header {
public:
    size_t readFrom(FILE* archive) { return std::fread(bytes_.data(), 1, kBlockSize, archive); }

    bool isBlank() const
    {
        return std::all_of(bytes_.begin(), bytes_.end(), [](char byte) { return byte == 0; });
    }

    bool hasValidChecksum() const
    {
        uint64_t sum = 0;
        for (size_t at = 0; at < kBlockSize; ++at) {
            // The checksum is defined with its own eight bytes counted as spaces. Bytes are added
            // unsigned, since a plain char may be negative.
            const bool inChecksum = at >= kChecksum.offset && at < kChecksum.offset + kChecksum.size;
            sum += inChecksum ? ' ' : static_cast<unsigned char>(bytes_[at]);
        }
        return sum == octal(kChecksum);
    }

    // A name that fills all 100 bytes has no terminator; find then gives npos and the whole field
    // is taken.
    std::string name() const { return std::string(text(kName).substr(0, text(kName).find('\0'))); }
    mode_t mode() const { return octal(kMode) & 0777; }
    // A directory is taken to have no data blocks, whatever its size field says.
    uint64_t size() const { return type() == kDirectoryType ? 0 : octal(kSize); }
    char type() const { return bytes_[kTypeOffset]; }

private:
    struct Field {
        size_t offset;
        size_t size;
    };
    static constexpr Field kName{0, 100};
    static constexpr Field kMode{100, 8};
    static constexpr Field kSize{124, 12};
    static constexpr Field kChecksum{148, 8};
    static constexpr size_t kTypeOffset = 156;

    std::string_view text(Field field) const { return {bytes_.data() + field.offset, field.size}; }

    uint64_t octal(Field field) const
    {
        const std::string_view digits = text(field);
        uint64_t number = 0;
        // Leading padding is skipped and the first character that is not an octal digit ends the
        // number, so 0000644 and a NUL give 0644. A field without octal digits gives 0.
        for (size_t at = digits.find_first_of("01234567"); at < digits.size() && digits[at] >= '0' && digits[at] <= '7';
             ++at)
            number = number * 8 + (digits[at] - '0');
        return number;
    }

    std::array<char, kBlockSize> bytes_{};
};

/// What the log calls a kind of entry that is never extracted, or null for any other kind.
const char* ignoredKind(char type)
{
    switch (type) {
    case '1':
        return "hardlink";
    case '2':
        return "symlink";
    case '3':
        return "character device";
    case '4':
        return "block device";
    case '6':
        return "FIFO";
    default:
        return nullptr;
    }
}

void createDirectory(std::string path, mode_t mode)
{
    if (path.ends_with('/'))
        path.pop_back();
    const auto create = [&] { return mkdir(path.c_str(), mode) == 0 || errno == EEXIST; };
    if (create())
        return;
    // Parents are made only after a first failure: for a/b/c with only a present, the call for a/b
    // succeeds and c is tried again. The test for slash > 0 ends the recursion before the root.
    if (const size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0) {
        createDirectory(path.substr(0, slash), kParentMode);
        if (create())
            return;
    }
    std::fprintf(stderr, "Could not create directory %s\n", path.c_str());
}

class Extractor {
public:
    Extractor(FILE* archive, const char* prefix, const char* suffix)
        : archive_(archive), prefix_(prefix), suffix_(suffix)
    {}

    bool extractAll()
    {
        std::printf("Extracting from %s\n", prefix_);
        for (;;) {
            Header header;
            if (const size_t size = header.readFrom(archive_); size < kBlockSize) {
                std::fprintf(stderr, "Short read on %s: expected 512, got %zu\n", prefix_, size);
                // The header starts out zeroed, so an archive that ends right after an entry, with
                // no end marker, still looks blank and counts as complete unless the read itself
                // failed.
                return header.isBlank() && !std::ferror(archive_);
            }
            if (header.isBlank()) {
                std::printf("End of %s\n", prefix_);
                return true;
            }
            if (!header.hasValidChecksum()) {
                std::fputs("Checksum failure\n", stderr);
                return false;
            }
            if (!extractEntry(header))
                return false;
        }
    }

private:
    bool extractEntry(const Header& header)
    {
        const std::string name = header.name();
        if (name.starts_with('/') || !simple_file_io::isSafeRelativePath(name))
            return copyData(header.size(), nullptr);
        if (const char* kind = ignoredKind(header.type())) {
            std::printf(" Ignoring %s %s\n", kind, name.c_str());
            return copyData(header.size(), nullptr);
        }
        if (header.type() == kDirectoryType) {
            std::printf(" Extracting dir %s\n", name.c_str());
            createDirectory(prefix_ + name, header.mode() | S_IRWXU); // The game must be able to clean it up.
            return true;
        }
        std::printf(" Extracting file %s\n", name.c_str());
        return extractFile(prefix_ + name + suffix_, header.size());
    }

    bool extractFile(const std::string& path, uint64_t size)
    {
        // The optional lets a second ReplacementFile take the place of the first once the parent
        // directory exists, as an archive need not list it.
        std::optional<ReplacementFile> file(std::in_place, path);
        if (!file->isOpen()) {
            createDirectory(path.substr(0, path.rfind('/') + 1), kParentMode);
            file.emplace(path);
        }
        if (!file->isOpen()) {
            std::printf(" FAILED creating file %s\n", path.c_str());
            return false;
        }
        if (!copyData(size, &*file))
            return false;
        // copyData does not report failed writes, so commit's answer has to tell of them.
        if (file->commit())
            return true;
        std::fputs("Failed write\n", stderr);
        return false;
    }

    /// Reads an entry's data blocks, into `file` when there is one. False when the archive ends inside them.
    bool copyData(uint64_t size, ReplacementFile* file)
    {
        while (size > 0) {
            const size_t wanted = std::min<uint64_t>(size, buffer_.size());
            // Data is padded to whole blocks: 700 bytes are read as 1024 and written as 700. The
            // buffer is a whole number of blocks, so padded never exceeds it, and only the last
            // round can have padding.
            const size_t padded = (wanted + kBlockSize - 1) / kBlockSize * kBlockSize;
            if (const size_t got = std::fread(buffer_.data(), 1, padded, archive_); got < padded) {
                std::fprintf(stderr, "Short read on %s: Expected 512, got %zu\n", prefix_, got % kBlockSize);
                return false;
            }
            if (file)
                file->write({buffer_.data(), wanted});
            size -= wanted;
        }
        return true;
    }

    FILE* archive_;
    const char* prefix_;
    const char* suffix_;
    std::vector<char> buffer_ = std::vector<char>(kBlocksPerRead * kBlockSize);
};

} // namespace

int untar(FILE* archive, const char* prefix, const char* suffix)
{
    return archive && Extractor(archive, prefix, suffix).extractAll() ? 1 : 0;
}

} // namespace velloquin
