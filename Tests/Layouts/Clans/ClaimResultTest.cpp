#include "Layouts/PopupScenes/Clans/ClaimPieceResultPopup.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloquin {
namespace {

float stepsBelow(float value, int steps)
{
    for (int step = 0; step < steps; ++step)
        value = std::nextafter(value, 0.f);
    return value;
}

TEST(ClaimResult, AGoalIsMetAtOrAboveItOrWithinAMillionthThatIsAlsoFourFloatSteps)
{
    const struct {
        float score;
        float goal;
        bool met;
    } cases[] = {
        {5.8f, 5.8f, true},
        {5.9f, 5.8f, true},
        {stepsBelow(5.8f, 2), 5.8f, true},  // two steps, under a millionth
        {stepsBelow(5.8f, 4), 5.8f, false}, // four steps near 5.8 are more than a millionth
        {5.79f, 5.8f, false},
        {stepsBelow(0.5f, 4), 0.5f, true}, // four small steps, well within a millionth
        {stepsBelow(0.5f, 5), 0.5f, false},
        {0, 0, true},
        {-0.0f, 0.0f, true},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(ClaimPieceResultPopup::isGoalMet(entry.score, entry.goal), entry.met)
            << entry.score << " against " << entry.goal;
}

} // namespace
} // namespace velloquin
