// Reads what the other tests left behind, so ./check runs it after them.

#include "Layouts/Framework/ClassRegistry.h"
#include "Tests/Support/Folders.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(ScreenCoverage, EveryRegisteredScreenWasOpenedAndPhotographed)
{
    std::set<std::string> photographed;
    for (const auto& file : std::filesystem::recursive_directory_iterator(test::sourceFolder() / "build/screens"))
        photographed.insert(file.path().stem());

    std::vector<std::string> neverOpened;
    for (const auto& [name, factory] : *velloquin::getClassMap()) {
        if (!photographed.contains(name))
            neverOpened.push_back(name);
    }
    EXPECT_THAT(neverOpened, testing::IsEmpty());
}

} // namespace
