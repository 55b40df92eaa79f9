#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string_view>

/// Benchmarks measure a figure against a yardstick taken in the same run, so that a limit holds on any machine.
///
///     YARDSTICK(LoadLargeCatalogue)
///     {
///         const double bare = yardstick::seconds([&] { readAndDigest(path); });
///         const double ours = yardstick::seconds([&] { GarmentDataManager().init(path, digest); });
///         yardstick::report("load_catalogue", ours, bare, 1.3);
///     }
///
/// Each one runs in a process of its own, so it may boot the game.
namespace yardstick {

enum class Unit { Seconds, Bytes, Count };

/// The median time of `work` over several runs.
double seconds(const std::function<void()>& work, int runs = 7);
/// The same, with `undo` run after each run, untimed.
double seconds(const std::function<void()>& work, const std::function<void()>& undo, int runs = 7);

/// The medians of the processor time that this thread spends in `figure` and in `yardstick`, each run `runs` times
/// in turns with the other, which of the two goes first changing at every turn. For work on the calling thread
/// alone: neither the time that the thread waits for a processor nor a change of the machine's load between the two
/// then weighs on one side of the ratio and not on the other.
struct InTurns {
    double figure = 0;
    double yardstick = 0;
};
InTurns processorSecondsInTurns(const std::function<void()>& figure, const std::function<void()>& yardstick,
                                int runs = 7);

/// Prints "name figure yardstick ratio limit ok|OVER"; the limit is the largest ratio allowed.
void report(std::string_view name, double figure, double yardstick, double limit, Unit unit = Unit::Seconds);

/// The resident memory of this process.
double residentBytes();

/// How many times this process has called `operator new` so far, on any thread.
long allocationCount();

/// With TIVRO_DRAW_COUNTS set, the benchmark counts what it paints, and prints this at its end: what each frame drawn
/// on the screen asked of GL on average, render textures included.
void printDrawCounts();

bool add(const char* name, void (*body)());

} // namespace yardstick

#define YARDSTICK(name)                                                                                                \
    static void measure##name();                                                                                       \
    static const bool registered##name = yardstick::add(#name, measure##name);                                         \
    static void measure##name()
