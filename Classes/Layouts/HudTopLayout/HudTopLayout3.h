#pragma once

#include "Layouts/HudTopLayout/HudTopLayout.h"

namespace velloquin {

/// The class of the one top bar. In the modern interface its currency line never counts up, and carries the store's
/// promotion and the server's message; in the classic one it behaves as its base.
class HudTopLayout3 final : public HudTopLayout {
public:
    void parseLayout() override;
    void updateHUDItems() override;
    void updateAlertTxt() override;
    void updateTweenAction(float value, const std::string& key) override;
    void disableCashTicketDiamondsForNuf() override {}
    void enableCashTicketDiamondsAfterNuf() override {}

    void setHUDText(int cash, int tickets, int ticketsCap, int diamonds);

    /// The figures last copied from the user's model.
    int getCash() const { return shown_.cash; }
    void setCash(int cash) { shown_.cash = cash; }
    int getTickets() const { return shown_.tickets; }
    void setTickets(int tickets) { shown_.tickets = tickets; }
    int getTicketsCap() const { return shown_.ticketCap; }
    void setTicketsCap(int cap) { shown_.ticketCap = cap; }
    int getDiamonds() const { return shown_.diamonds; }
    void setDiamonds(int diamonds) { shown_.diamonds = diamonds; }

protected:
    void setUpBar() override;

private:
    static bool isClassic() { return getUserUIVersion() == kClassicVersion; }
    void showModelBalances();

    Balances shown_;
};

} // namespace velloquin
