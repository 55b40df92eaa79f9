/*
 * Runs one named benchmark per process and supplies the clocks, counters and printing that it
 * measures with. Bodies enter a shared table during static initialisation, before main looks one
 * up by its first argument and calls it. A body times its work here, as a median over runs, and
 * passes a figure and its yardstick to report, which prints a line on stdout. The global operator
 * new is replaced as well, so that allocations can be counted.
 */
#include "Tests/Benchmarks/Yardstick.h"

#include "Engine/Base/Director.h"
#include "Engine/Render/Renderer.h"

#include <fmt/format.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {

// Constant-initialised, so it is ready for allocations made by static initialisers; atomic because
// any thread may allocate.
std::atomic<long> allocations = 0;

} // namespace

// Counted for every allocation of the process, the game's library included, since these replace the global ones.
void* operator new(std::size_t size)
{
    ++allocations;
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace yardstick {
namespace {

// The map lives inside the function so that it exists at the first add, whatever order the
// translation units are initialised in. Being sorted, it also lists the names in order.
std::map<std::string, void (*)()>& registry()
{
    static std::map<std::string, void (*)()> bodies;
    return bodies;
}

double threadProcessorSeconds()
{
    // Counts only the time this thread runs on a processor, so waiting or sleeping adds nothing.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Needs at least one time. Seven times give index 3, the fourth smallest, so a single slow run
// does not move the result; an even count gives the upper of the middle two.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Units are decimal: 0.0167 seconds reads "16.700ms" and 52428800 bytes read "52.4MB".
std::string describe(double value, Unit unit)
{
    switch (unit) {
    case Unit::Seconds:
        return fmt::format("{:.3f}ms", value * 1e3);
    case Unit::Bytes:
        return fmt::format("{:.1f}MB", value / 1e6);
    case Unit::Count:
        break;
    }
    return fmt::format("{:g}", value);
}

} // namespace

double seconds(const std::function<void()>& work, int runs)
{
    return seconds(
        work, [] {}, runs);
}

double seconds(const std::function<void()>& work, const std::function<void()>& undo, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        // Makes the compiler treat memory as used, so that it finishes pending writes inside the
        // timed span.
        benchmark::ClobberMemory();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        undo();
    }
    return median(std::move(times));
}

InTurns processorSecondsInTurns(const std::function<void()>& figure, const std::function<void()>& yardstick, int runs)
{
    std::vector<double> figureTimes;
    std::vector<double> yardstickTimes;
    const auto time = [](const std::function<void()>& work, std::vector<double>& times) {
        const double start = threadProcessorSeconds();
        work();
        benchmark::ClobberMemory();
        times.push_back(threadProcessorSeconds() - start);
    };
    // The second of two runs in a row meets the heap and the caches as the first left them: each side takes that
    // place as often as the other.
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) {
            time(figure, figureTimes);
            time(yardstick, yardstickTimes);
        } else {
            time(yardstick, yardstickTimes);
            time(figure, figureTimes);
        }
    }
    return {median(std::move(figureTimes)), median(std::move(yardstickTimes))};
}

void report(std::string_view name, double figure, double yardstick, double limit, Unit unit)
{
    // Equal values count as 1, which also keeps two zeros from giving NaN, a ratio that would fail
    // every limit.
    const double ratio = figure == yardstick ? 1.0 : figure / yardstick;
    // The limit is tested on the unrounded ratio: 1.304 against 1.3 prints 1.30 and OVER.
    fmt::print("{} {} {} {:.2f} {:g} {}\n", name, describe(figure, unit), describe(yardstick, unit), ratio, limit,
               ratio <= limit ? "ok" : "OVER");
    // Gets the line out at once even when stdout is a pipe, so it survives a later crash.
    std::fflush(stdout);
}

double residentBytes()
{
    double totalPages = 0;
    double residentPages = 0;
    // The first two fields are the total and resident sizes in pages; 25600 pages of 4096 bytes
    // make 104857600. If the file cannot be read, the result is 0.
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE));
}

long allocationCount()
{
    return allocations;
}

void printDrawCounts()
{
    const engine::DrawCounts counts = engine::renderer().getDrawCounts();
    const engine::Size screen = engine::director().getWinSize();
    // At least 1, so a benchmark that never cleared the screen does not divide by zero.
    const double frames = static_cast<double>(std::max<std::uint64_t>(counts.screenClears, 1));
    const double screenPixels = std::max(1.0, static_cast<double>(screen.width) * screen.height);
    fmt::print(
        stderr,
        "Drawn: {} frames of the screen; for each, {:.1f} draw calls, {:.1f} texture and {:.1f} program "
        "switches, {:.2f} screens filled, {:.2f} of them blended, {:.2f} targets cleared.\n",
        counts.screenClears, static_cast<double>(counts.drawCalls) / frames,
        static_cast<double>(counts.textureSwitches) / frames, static_cast<double>(counts.programSwitches) / frames,
        static_cast<double>(counts.pixelsFilled) / frames / screenPixels,
        static_cast<double>(counts.pixelsBlended) / frames / screenPixels, static_cast<double>(counts.clears) / frames);
}

bool add(const char* name, void (*body)())
{
    // False for a name already present, whose first body then stays.
    return registry().emplace(name, body).second;
}

} // namespace yardstick

/// Lists the benchmarks, or runs the one that is named.
int main(int argc, char** argv)
{
    const auto& bodies = yardstick::registry();
    if (argc < 2) {
        for (const auto& entry : bodies)
            fmt::print("{}\n", entry.first);
        return 0;
    }
    const auto found = bodies.find(argv[1]);
    if (found == bodies.end()) {
        fmt::print(stderr, "There is no benchmark named {}.\n", argv[1]);
        return 2;
    }
    const bool counting = std::getenv("TIVRO_DRAW_COUNTS") != nullptr;
    // Set before the body runs, so that its drawing is counted from the start.
    engine::renderer().setDrawCounting(counting);
    found->second();
    if (counting)
        yardstick::printDrawCounts();
}
