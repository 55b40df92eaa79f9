// Applies the input as a patch. Random bytes rarely survive bzip2, so it is also taken as a patch's plain streams.

#include "Data/Catalogue/VQPatch.h"

#include <bzlib.h>

#include <cstdint>
#include <string>

namespace {

std::string compress(std::string bytes)
{
    // Twice the input plus 1024 bytes is more than bzip2's worst growth, so an empty or
    // incompressible input still fits. The size goes in as the room and comes back as the length
    // written.
    std::string packed(bytes.size() * 2 + 1024, '\0');
    auto size = static_cast<unsigned>(packed.size());
    BZ2_bzBuffToBuffCompress(packed.data(), &size, bytes.data(), static_cast<unsigned>(bytes.size()), 1, 0, 0);
    return packed.substr(0, size);
}

std::string integer(std::uint64_t value)
{
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string old(100, 'o');
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string result;
    velloquin::applyPatchToBytes(old, input, result);

    static const std::string filler = compress(std::string(300, 'f'));
    const std::string control = compress(input);
    // The magic and three lengths make 32 bytes: packed control, packed diff, and the new file's
    // 400. The extra stream has no length, as it runs to the end.
    const std::string header = "BSDIFF40" + integer(control.size()) + integer(filler.size()) + integer(400);
    velloquin::applyPatchToBytes(old, header + control + filler + filler, result);
    return 0;
}
