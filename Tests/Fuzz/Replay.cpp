// Runs a fuzzer's entry point on the empty input and on every file of a folder, without libFuzzer.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Weak, so that a fuzzer without this function still links; its address is then null, which main
// tests before calling.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

    // An empty vector's data() may be null, so empty input points here instead.
    const std::uint8_t nothing = 0;
    LLVMFuzzerTestOneInput(&nothing, 0);

    if (argc < 2 || !std::filesystem::is_directory(argv[1]))
        return 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        // Flushed before the run, so that after a crash the last name printed is the input at
        // fault.
        std::cout << entry.path().filename().string() << std::endl;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> input(std::istreambuf_iterator<char>(file), {});
        LLVMFuzzerTestOneInput(input.empty() ? &nothing : input.data(), input.size());
    }
}
