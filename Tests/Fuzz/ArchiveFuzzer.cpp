// Whatever an archive holds, unpacking it ends, and writes only below its prefix.

#include "Tests/Support/Folders.h"
#include "Utilities/Untar.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <vector>

namespace {

constexpr size_t kBlock = 512;
constexpr size_t kChecksumOffset = 148;
constexpr size_t kChecksumSize = 8;

/// Random headers never have the right checksum, so blocks that ask for it with a "!" are given it.
void mendChecksums(std::vector<uint8_t>& archive)
{
    for (size_t at = 0; at + kBlock <= archive.size(); at += kBlock) {
        uint8_t* block = archive.data() + at;
        if (block[kChecksumOffset] != '!')
            continue;
        std::fill_n(block + kChecksumOffset, kChecksumSize, ' ');
        const unsigned sum = std::accumulate(block, block + kBlock, 0u);
        std::snprintf(reinterpret_cast<char*>(block + kChecksumOffset), kChecksumSize, "%06o", sum % 01000000);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::vector<uint8_t> archive(data, data + size);
    mendChecksums(archive);

    const test::TemporaryFolder folder;
    FILE* stream = fmemopen(archive.data(), archive.size(), "rb");
    velloquin::untar(stream, (folder.path() / "inside/").c_str(), "_1");
    std::fclose(stream);

    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        if (entry.path().filename() != "inside")
            std::abort();
    }
    return 0;
}
