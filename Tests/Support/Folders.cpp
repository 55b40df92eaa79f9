/*
 * Locates the project's folders from paths fixed at build time, names files after the running
 * test, and ties a temporary folder's life to an object.
 */
#include "Tests/Support/Folders.h"

#include "TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace test {

std::filesystem::path sourceFolder()
{
    return SOURCE_FOLDER;
}

std::filesystem::path buildFolder()
{
    return BUILD_FOLDER;
}

std::filesystem::path outputFolder(const char* name)
{
    return sourceFolder() / "build" / name;
}

std::string currentTestName()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "no-test";
    // A slash would split the file name: "Sizes/Popup.Opens/0" becomes "Sizes-Popup.Opens-0".
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

TemporaryFolder::TemporaryFolder()
{
    std::string name = std::filesystem::temp_directory_path() / "tivro-test-XXXXXX";
    // mkdtemp overwrites the X's in this buffer, so the name is the real path only afterwards.
    if (!mkdtemp(name.data()))
        throw std::system_error(errno, std::generic_category(), name);
    path_ = name;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // With an error code, a failed deletion does not throw out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

} // namespace test
