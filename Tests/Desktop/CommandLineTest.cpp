/*
 * Checks that CommandLine::parse fills its fields from the options and throws an error naming the
 * option at fault.
 */
#include "Desktop/Launcher/CommandLine.h"

#include <gmock/gmock.h>

using desktop::CommandLine;
using namespace testing;

TEST(CommandLineTest, ReadsEveryOption)
{
    const CommandLine line = CommandLine::parse({"--device", "tablet", "--interface", "2", "--data", "d", "--settings",
                                                 "s", "--package", "p", "--link", "Tab=1"});
    EXPECT_TRUE(line.device.isTablet);
    EXPECT_EQ(line.interfaceVersion, 2);
    // Joining the four paths lets one comparison check them all.
    EXPECT_EQ(line.dataFolder / line.settingsFile / line.packageFolder / line.link, "d/s/p/Tab=1");
}

TEST(CommandLineTest, NamesTheOptionThatIsWrong)
{
    // The first word must appear in the error. The last line is well formed, yet "--data" is
    // refused on its own.
    const std::vector<std::string> lines[] = {
        {"--device", "watch"}, {"--interface", "4"}, {"--link"}, {"--colour"}, {"--data", "d"}};
    for (const auto& arguments : lines)
        EXPECT_THAT([&] { CommandLine::parse(arguments); }, ThrowsMessage<std::runtime_error>(HasSubstr(arguments[0])));
}
