/*
 * Runs the top bar in either of two interfaces: in the classic one the overrides hand over to
 * HudTopLayout. In the modern one the balances go from the user's model into shown_ and from there
 * into a single line of text. Full updates, alert updates and the count-up of a currency meet in
 * showModelBalances(), which they reach only while the bar has a placer.
 */
#include "Layouts/HudTopLayout/HudTopLayout3.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Shell/GameApplication.h"

namespace velloquin {

void HudTopLayout3::parseLayout()
{
    layoutName = isClassic() ? "hud" : "base_header";
    if (!isClassic())
        landing.layoutName = "base";
    HudTopLayout::parseLayout();
}

void HudTopLayout3::setUpBar()
{
    if (isClassic()) {
        HudTopLayout::setUpBar();
        return;
    }
    setUpCommonWidgets();
    setChildSwallowsTouches("btn_help", true);
    if (GameApplication::isUserInTutorial() && !linkChosen.facebook && !linkChosen.email)
        createSignInHeader();
}

void HudTopLayout3::updateHUDItems()
{
    if (isClassic()) {
        HudTopLayout::updateHUDItems();
    } else if (getPlacer()) {
        revealChatIfEnabled();
        showModelBalances();
        submitLeaderboardScores();
        rePositionHUDForSaleAlert();
    }
}

void HudTopLayout3::updateAlertTxt()
{
    if (isClassic())
        HudTopLayout::updateAlertTxt();
    else if (getPlacer())
        showModelBalances();
}

void HudTopLayout3::updateTweenAction(float value, const std::string& key)
{
    // The step's value is dropped for these three keys and the line is redrawn from the model, so
    // the balance jumps to its final figure.
    if (!isClassic() && (key == "cash" || key == "diamonds" || key == "tickets"))
        updateHUDItems();
    else
        HudTopLayout::updateTweenAction(value, key);
}

void HudTopLayout3::showModelBalances()
{
    // With no model to read, the figures copied last stay and the line is still rebuilt from them.
    if (readModel<UserDataObject>(getCachedUserID()))
        shown_ = readBalances();
    setHUDText(getCash(), getTickets(), getTicketsCap(), getDiamonds());
}

void HudTopLayout3::setHUDText(int cash, int tickets, int ticketsCap, int diamonds)
{
    std::string line = formatBalances({cash, tickets, ticketsCap, diamonds}) + " " + getFontSymbol("plus_btn");
    if (const std::string promotion = getIapPromoText(); !promotion.empty())
        line += " <blue_1>" + promotion + "</>";
    if (const std::string message = readField(getCachedUserID(), &UserDataObject::hudMessage); !message.empty())
        line += " - " + message;
    setCurrencyText(line);
}

} // namespace velloquin
