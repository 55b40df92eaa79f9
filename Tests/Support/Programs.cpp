/*
 * Runs shell commands and returns what they print, throwing when one cannot start or fails. The
 * helpers only build command lines for it.
 */
#include "Tests/Support/Programs.h"

#include "Tests/Support/Folders.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace test {

std::string outputOf(const std::string& command)
{
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("Could not start: " + command);

    std::string output;
    char buffer[4096];
    // Appending by count keeps zero bytes, which binary output may hold.
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, count);
    if (pclose(pipe) != 0)
        throw std::runtime_error("Failed: " + command);
    return output;
}

std::string packWithPython(const std::string& expression)
{
    // The expression stands within the shell's single quotes, so its strings need double ones.
    return outputOf(fmt::format("/usr/bin/python3 -c 'import sys, msgpack; sys.stdout.buffer.write(msgpack.packb({}))'",
                                expression));
}

std::string diffWithBsdiff(const std::string& before, const std::string& after)
{
    const TemporaryFolder folder;
    // Each stream is a temporary, closed at the end of its statement, so bsdiff finds complete
    // files.
    std::ofstream(folder.path() / "before", std::ios::binary) << before;
    std::ofstream(folder.path() / "after", std::ios::binary) << after;
    return outputOf(fmt::format("cd '{}' && bsdiff before after patch && cat patch", folder.path().string()));
}

} // namespace test
