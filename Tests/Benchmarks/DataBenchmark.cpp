/*
 * Measures the data code against the barest way to do the same work: a plain RapidJSON parse, one
 * read and digest of a file, the bspatch program, and the time for which a lock is held. The large
 * inputs are generated here, and the catalogues come out the same on every run. Results of the
 * measured code pass through require, so work that fails early throws instead of counting as fast.
 */
#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/CatalogueBuilder.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Programs.h"
#include "Utilities/MD5.h"
#include "Utilities/SimpleFileIO.h"

#include <fmt/format.h>
#include <malloc.h>
#include <rapidjson/document.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <latch>
#include <random>
#include <stdexcept>
#include <thread>

using namespace velloquin;

namespace {

constexpr std::int32_t kGarmentCount = 150'000;

void require(bool condition)
{
    if (!condition)
        throw std::runtime_error("The measured work failed");
}

/// A full catalogue. In each later `edition`, every fiftieth garment has another price and a longer name.
std::string largeCatalogue(int edition)
{
    // The fixed seed gives every edition the same random numbers, as each garment makes the same
    // draws whatever its edition. Only the garments with a change differ, then: in edition 1,
    // garment 50 costs 1 more and its name gains one "!", while garment 49 stays as it was.
    std::mt19937 random(1);
    auto file = test::CatalogueBuilder::garments(1, kGarmentCount);
    for (std::int32_t id = 1; id <= kGarmentCount; ++id) {
        const int change = id % 50 == 0 ? edition : 0;
        file.text(id, 39, 4, 0, fmt::format("Pleated Silk Dress {}{}", random() % 100'000, std::string(change, '!')));
        file.number(id, 43, 4, random() % 5000 + change).number(id, 55, 2, random() % 300).number(id, 63, 4, random());
        // Each garment adds two pairs below, so its own start at 2 * id - 2: garment 1 at 0,
        // garment 2 at 2, garment 3 at 4. Adding another pair per garment would need this sum
        // changed too.
        file.number(id, 0, 4, 2 * id - 2).number(id, 4, 4, 2).number(id, 31, 4, 0b1010);
        file.pair(random() % 500, random() % 900).pair(0, 0);
    }
    return file.bytes();
}

std::string readAndDigest(const std::string& path)
{
    std::string bytes(std::filesystem::file_size(path), '\0');
    std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes));
    return md5(bytes);
}

double heapBytes()
{
    // glibc counts blocks that it maps straight from the system apart from the rest of the heap.
    // Large buffers are usually such blocks, so both numbers are needed.
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

} // namespace

YARDSTICK(ParseLargeReply)
{
    // The empty first model lets every later one start with a comma.
    std::string text = R"({"Models":[{})";
    for (int id = 0; text.size() < 5'000'000; ++id) {
        text += fmt::format(R"(,{{"$":"UserOutfitData","id":{0},"label":"Evening at the opera","look_rating":4.25,)"
                            R"("is_tucked":false,"avatar_url":"looks/{0}/full.png","garments":[{0},70231,5,149000]}})",
                            id);
    }
    text += "]}";

    // Both parse on this thread alone, so their processor time is their cost; in turns, since a loaded machine's
    // speed changes from one moment to the next.
    const yardstick::InTurns times = yardstick::processorSecondsInTurns(
        [&] { require(GameJSONDocument().Parse(text)); },
        [&] { require(!rapidjson::Document().Parse(text.c_str()).HasParseError()); }, 21);
    yardstick::report("parse_5mb_reply", times.figure, times.yardstick, 1.2);
}

YARDSTICK(LoadLargeCatalogue)
{
    const test::TemporaryFolder folder;
    const std::string path = folder.path() / "garments.bin";
    require(simple_file_io::writeFileAtomically(path, largeCatalogue(0)));
    const std::string digest = readAndDigest(path);

    const double bare = yardstick::seconds([&] { require(readAndDigest(path) == digest); });
    // Each run loads into a new manager, so nothing from an earlier run is there to reuse.
    const double ours = yardstick::seconds([&] { require(GarmentDataManager().init(path, digest) == 0); });
    yardstick::report("load_catalogue", ours, bare, 1.3);

    // Read before the manager exists and again while it still holds its data, so the difference is
    // what a loaded catalogue keeps.
    const double heapBefore = heapBytes();
    GarmentDataManager garments;
    require(garments.init(path, digest) == 0);
    const long allocationsBefore = yardstick::allocationCount();
    for (std::int32_t id = 1; id <= kGarmentCount; ++id)
        require(!garments.getName(id).empty() && garments.getPrice(id) >= 0);
    const double lookUpAllocations = static_cast<double>(yardstick::allocationCount() - allocationsBefore);
    yardstick::report("catalogue_memory", heapBytes() - heapBefore,
                      static_cast<double>(std::filesystem::file_size(path)), 1.1, yardstick::Unit::Bytes);
    // Nothing at all is the yardstick, so any allocation at all is over.
    yardstick::report("catalogue_lookup_allocations", lookUpAllocations, 0, 1, yardstick::Unit::Count);
}

YARDSTICK(PatchLargeCatalogue)
{
    const std::string before = largeCatalogue(0);
    const std::string after = largeCatalogue(1);
    const std::string patch = test::diffWithBsdiff(before, after);
    // The order is result, patch, base, as applyPatch takes the digests, although it takes the
    // files as base, patch, result.
    const std::string digests[] = {md5(after), md5(patch), md5(before)};

    // Patching uses its files up, so each run gets new links to them.
    const test::TemporaryFolder folder;
    std::filesystem::current_path(folder.path());
    require(simple_file_io::writeFileAtomically("./before", before));
    require(simple_file_io::writeFileAtomically("./diff", patch));

    // The three files are read and digested here as well, since applyPatch is given a digest for
    // each of them.
    const double bare = yardstick::seconds([&] {
        test::outputOf("bspatch before patched diff");
        for (const char* name : {"before", "diff", "patched"})
            readAndDigest(name);
    });
    const double ours = yardstick::seconds([&] {
        // A link is a second name for the same file, so "before" and "diff" outlast the patching.
        // Making a link throws if its name is still taken, so each run relies on the one before
        // having used up "base" and "patch".
        std::filesystem::create_hard_link("before", "base");
        std::filesystem::create_hard_link("diff", "patch");
        require(PatchableDataManager::applyPatch("./base", "./patch", "./patched", digests[0], digests[1], digests[2],
                                                 "./result") == 0);
    });
    std::filesystem::current_path(test::buildFolder());
    yardstick::report("patch_catalogue", ours, bare, 1.2);
}

YARDSTICK(WaitForModelCache)
{
    static constexpr std::chrono::duration<double> kWriteTime(0.05);
    const double waited = yardstick::seconds([] {
        // The latch holds this thread back until the writer has its lock; otherwise the read lock
        // could be had at once and no wait would be measured. It is declared before the writer,
        // whose destructor joins the thread, so it outlives its use there.
        std::latch isWriting(1);
        const std::jthread writer([&] {
            const ModelsCacheWriteLock lock;
            isWriting.count_down();
            std::this_thread::sleep_for(kWriteTime);
        });
        isWriting.wait();
        require(ModelsCacheReadLock().isLocked());
    });
    yardstick::report("wait_for_model_cache", waited, kWriteTime.count(), 1.2);
}
