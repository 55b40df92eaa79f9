// Reads the figures off the top bar.

#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Tests/Support/GameDriver.h"

#include <cctype>

namespace test {
namespace {

using velloquin::HudTopLayout;

/// The number after an icon of the currency line, whatever groups its digits.
int figureAfter(const char* icon)
{
    const std::string line = velloquin::hud().getText("txt");
    const std::string mark = HudTopLayout::getFontSymbol(icon) + " ";
    const size_t found = line.find(mark);
    if (found == std::string::npos)
        throw std::runtime_error("the top bar shows no " + std::string(icon) + ": \"" + line + "\"");

    int figure = 0;
    for (size_t at = found + mark.size(); at < line.size() && line[at] != '/'; ++at) {
        if (std::isdigit(static_cast<unsigned char>(line[at])))
            figure = figure * 10 + (line[at] - '0');
        else if (line[at] == '\xEE') // The next icon.
            break;
    }
    return figure;
}

} // namespace

int GameDriver::cashShown()
{
    return figureAfter("cash");
}

int GameDriver::ticketsShown()
{
    return figureAfter("ticket");
}

int GameDriver::diamondsShown()
{
    return figureAfter("diamond");
}

} // namespace test
