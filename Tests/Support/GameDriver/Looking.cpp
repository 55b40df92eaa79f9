// Reads the screen, photographs it, and reports what is wrong with it.

#include "Engine/Base/Director.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/GameDriver/Pictures.h"
#include "Tests/Support/GameDriver/TextCheck.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "UI/Layout/PlacableLayout.h"
#include "Utilities/SimpleFileIO.h"
#include "Utilities/StringUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

namespace test {
namespace {

using velloquin::StringUtil;
namespace files = velloquin::simple_file_io;

// The tutorial prefix below begins with this one too, so code that tells the two apart has to test
// for the longer one first.
constexpr std::string_view kMissingWidget = "missing widget";
/// A tutorial's step or action whose target path names nothing: the flow skips that work without a word.
constexpr std::string_view kMissingTutorialTarget = "missing widget: tutorial target";

/// The test's full name, then its program's, which sets two tests of one name in different programs apart.
std::string fullTestName()
{
    // Googletest gives null when no test is running, hence the fallback name.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "no-test";
    return name + " (" + program_invocation_short_name + ")";
}

} // namespace

engine::Node* GameDriver::find(std::string_view path) const
{
    return widgets::find(path);
}

bool GameDriver::isShown(std::string_view path) const
{
    const engine::Node* node = find(path);
    return node && widgets::isOnScreen(*node);
}

// The path is looked up again once the wait ends. The reference points into the live scene, so it
// should not be kept across further frames.
engine::Node& GameDriver::waitFor(std::string_view path)
{
    waitUntil([&] { return isShown(path); }, "\"" + std::string(path) + "\" to be on screen");
    return *find(path);
}

// Waits for the node to exist, not to be shown, so a hidden one can be read as well. Texts "12"
// and "Buy" below it come back as "12 | Buy".
std::string GameDriver::text(std::string_view path)
{
    waitUntil([&] { return find(path) != nullptr; }, "\"" + std::string(path) + "\" to exist");
    return StringUtil::join(widgets::textsBelow(*find(path)), " | ");
}

// Ignores case and judges the screen as it stands, without waiting. Each text is searched by
// itself, so a phrase spread over two labels is not found.
bool GameDriver::showsText(std::string_view part) const
{
    const std::string wanted = StringUtil::getUpperString(std::string(part));
    const std::vector<std::string> texts = widgets::textsOnScreen();
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
        return StringUtil::getUpperString(text).find(wanted) != std::string::npos;
    });
}

std::string GameDriver::popupName() const
{
    const engine::Node* popup = widgets::topPopup();
    return popup ? widgets::className(*popup) : "";
}

std::string GameDriver::describeScreen() const
{
    return widgets::describe();
}

// The path comes back whether or not this call wrote the file: another test may hold the name, or
// the director may not be animating.
std::filesystem::path GameDriver::screenshot(const std::string& name)
{
    const std::filesystem::path folder = outputFolder("screens") / profile_.name;
    waitForBackgroundWork();
    if (engine::director().isAnimating()) {
        // Drawn whether or not the picture is kept, as drawing is what finds a missing asset.
        const engine::Ref<engine::Image> frame = engine().drawFrame();
        writePicture(folder, name, fullTestName(), [&] { return frame->encodePng(); });
    }
    checkTexts();
    return folder / (name + ".png");
}

// Adds a failure without ending the test. Since newFaults() gives a text once, checking at every
// screenshot does not report it again.
void GameDriver::checkTexts()
{
    for (const std::string& text : textCheck_->newFaults(widgets::textsOnScreen()))
        ADD_FAILURE() << "A raw text key or conversion is on screen: \"" << text << '"';
}

std::vector<std::string> GameDriver::takeAssetProblems()
{
    std::vector<std::string> problems;
    for (const std::string& problem : engine().takeAssetProblems()) {
        // An expected tutorial target fails this test and falls to the next branch, whose prefix
        // it shares. It then ends up in the look-up report instead of among the problems returned.
        if (problem.starts_with(kMissingTutorialTarget) && !isExpectedMissingTarget(problem))
            problems.push_back(problem);
        else if (problem.starts_with(kMissingWidget))
            failedLookUps_.insert(problem);
        else if (std::find(problems.begin(), problems.end(), problem) == problems.end())
            problems.push_back(problem);
    }
    return problems;
}

void GameDriver::expectMissingTarget(const std::string& path)
{
    expectedMissingTargets_.insert(path);
}

bool GameDriver::isExpectedMissingTarget(std::string_view problem) const
{
    // The leading ": " makes the whole path count: with "a/b" expected, a problem ending in ":
    // a/b" matches and one ending in ": x/a/b" does not.
    return std::ranges::any_of(expectedMissingTargets_,
                               [&](const std::string& path) { return problem.ends_with(": " + path); });
}

void GameDriver::writeLookUpReport() const
{
    std::string report;
    for (const std::string& line : failedLookUps_)
        report += line + "\n";
    for (const std::string& key : textCheck_->missingKeys())
        report += "missing text: " + key + "\n";

    const std::filesystem::path file = outputFolder("look-ups") / (currentTestName() + ".txt");
    // With nothing to report, the file that an earlier run may have left has to go, or it would
    // pass for this run's.
    if (report.empty())
        files::DeleteFile(file);
    else
        files::writeFileAtomically(file, report);
}

void GameDriver::fail(const std::string& message)
{
    const std::filesystem::path picture = screenshot("failures/" + currentTestName());
    const std::filesystem::path tree = std::filesystem::path(picture).replace_extension(".txt");
    files::writeFileAtomically(tree, describeScreen());
    const std::optional<desktop::Alert> open = alert();
    throw std::runtime_error(StringUtil::format(
        "%s (top popup: \"%s\", alert: \"%s\").\nThe screen: %s\nIts widgets: %s", message, popupName(),
        open ? open->title + ": " + open->message : "", picture.string(), tree.string()));
}

} // namespace test
