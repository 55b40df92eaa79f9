// Reads what the other tests left behind, so ./check runs it after them.

#include "Layouts/Framework/ClassRegistry.h"
#include "Tests/Support/Folders.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(ScreenCoverage, EveryRegisteredScreenWasOpenedAndPhotographed)
{
    // A base class that the game never shows bare is photographed on a test's stage, under "Stage" and its name, apart
    // from the game's screens.
    constexpr std::string_view kStage = "Stage";
    std::set<std::string> photographed;
    for (const auto& file : std::filesystem::recursive_directory_iterator(test::sourceFolder() / "build/screens")) {
        const std::string name = file.path().stem();
        photographed.insert(name.starts_with(kStage) ? name.substr(kStage.size()) : name);
    }

    std::vector<std::string> neverOpened;
    for (const auto& [name, factory] : *velloquin::getClassMap()) {
        if (!photographed.contains(name))
            neverOpened.push_back(name);
    }
    EXPECT_THAT(neverOpened, testing::IsEmpty());
}

} // namespace
