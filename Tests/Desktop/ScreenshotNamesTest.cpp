// Tests that photograph one screen run at once; the picture kept must not depend on which of them ends last.

#include "Tests/Support/Folders.h"
#include "Tests/Support/GameDriver/Pictures.h"
#include "Utilities/SimpleFileIO.h"

#include <gmock/gmock.h>

namespace {

namespace files = velloquin::simple_file_io;

struct ScreenshotNames : testing::Test {
    /// Writes the test's name as the picture, and tells whether it was written.
    bool write(const std::string& name, const std::string& test)
    {
        return test::writePicture(folder.path(), name, test, [&] {
            ++encoded;
            return test;
        });
    }
    std::string picture(const std::string& name) const
    {
        return files::readFile(folder.path() / (name + ".png")).value_or("(none)");
    }

    test::TemporaryFolder folder;
    int encoded = 0;
};

TEST_F(ScreenshotNames, TheTestThatSortsFirstKeepsAName)
{
    struct Case {
        std::string name;
        std::string test;
        bool writes;
    };
    const std::vector<Case> cases = {
        {"Shop", "Journey.B", true},  {"Shop", "Journey.C", false},
        {"Shop", "Journey.A", true},  {"Shop", "Journey.B", false},
        {"Shop", "Journey.A", true},  {"Closet", "Journey.C", true},
        {"Shop", "Journey.C", false}, {"failures/Journey.C", "Journey.C", true},
    };
    int allowed = 0;
    for (const Case& write : cases) {
        EXPECT_EQ(this->write(write.name, write.test), write.writes) << write.name << " by " << write.test;
        allowed += write.writes;
    }
    EXPECT_EQ(encoded, allowed) << "A picture that is not kept is not encoded either";
    EXPECT_EQ(picture("Shop"), "Journey.A");
    EXPECT_EQ(picture("Closet"), "Journey.C");
    EXPECT_EQ(picture("failures/Journey.C"), "Journey.C");
}

TEST_F(ScreenshotNames, ANameTakenWhileAPictureIsEncodedStaysTaken)
{
    const bool later = test::writePicture(folder.path(), "Shop", "Journey.B", [&] {
        // The lock is not held while encoding, so the other test's whole write goes through meanwhile.
        EXPECT_TRUE(write("Shop", "Journey.A"));
        return std::string("Journey.B");
    });
    EXPECT_FALSE(later);
    EXPECT_EQ(picture("Shop"), "Journey.A");
    EXPECT_FALSE(write("Shop", "Journey.B"));
}

} // namespace
