#pragma once

#include <string>

/// Programs that we did not write, against which the tests check our readers of their formats.
namespace test {

/// What a shell command prints. Throws when it fails.
std::string outputOf(const std::string& command);

/// The bytes that Python's msgpack makes of a Python expression without single quotes.
std::string packWithPython(const std::string& expression);

/// The patch that bsdiff makes between two contents.
std::string diffWithBsdiff(const std::string& before, const std::string& after);

} // namespace test
