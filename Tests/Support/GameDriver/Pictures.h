#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace test {

/// Several tests reach the same screen, and they run at once, each in a process of its own. So that one run leaves the
/// same pictures as the next, a picture's name belongs to the test whose name sorts first among those that took it:
/// a record beside the pictures, kept under a lock, tells which test holds each name.
///
/// Writes `folder`/`name`.png with what `encode` gives, unless a test that sorts before `test` holds the name; the same
/// test may write it again. Tells whether it wrote. `encode` runs only when the name may be this test's.
bool writePicture(const std::filesystem::path& folder, const std::string& name, const std::string& test,
                  const std::function<std::string()>& encode);

} // namespace test
