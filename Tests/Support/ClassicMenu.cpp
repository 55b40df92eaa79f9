/*
 * Presses back twice, with the menu open and then closed, and counts "exitGame" calls: none, then
 * one. The game must not have asked to quit before.
 */
#include "Tests/Support/ClassicMenu.h"

#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Tests/Support/GameDriver.h"

#include <gtest/gtest.h>

namespace test {

using velloquin::hud;

void checkTheBackKeyClosesTheMenuElseQuits(GameDriver& game)
{
    hud().settingsBtnPressed(nullptr);
    game.settle();
    ASSERT_TRUE(hud().isMenuOpen());
    game.back();
    game.settle();
    EXPECT_FALSE(hud().isMenuOpen());
    EXPECT_TRUE(game.serviceCalls("exitGame").empty());
    game.back();
    EXPECT_EQ(game.serviceCalls("exitGame").size(), 1u);
}

} // namespace test
