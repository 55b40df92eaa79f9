// What the store asks of the player's balances, boosts and sales.
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Base/Clock.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Network/ActionManager.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"

namespace velloquin {
namespace {

constexpr int kLowTickets = 9;

auto readUser()
{
    return readModel<UserDataObject>(HudTopLayout::getCachedUserID());
}

} // namespace

int HudTopLayout::getTickets() const
{
    return readBalances().tickets;
}

// Reads the cached model and asks no server. `readBalances()` returns the balances together, so
// this and `getTickets()` each take one field of the same kind of snapshot.
int HudTopLayout::getDiamonds() const
{
    return readBalances().diamonds;
}

bool HudTopLayout::ticketsMaxed() const
{
    return readField(getCachedUserID(), &UserDataObject::ticketCapped);
}

bool HudTopLayout::ticketsLow() const
{
    const auto user = readUser();
    // Strictly below the limit: 8 tickets are low, 9 are not. Without a user model the answer is
    // no, so nothing is called low before the user is known.
    return user && user->tickets < kLowTickets;
}

int HudTopLayout::getDailyUserVideoCount() const
{
    // -1 tells a missing user model apart from a player who has watched no video, which is 0.
    return readField(getCachedUserID(), &UserDataObject::videoViewCount, -1);
}

int HudTopLayout::userBuffRemainingTime() const
{
    const auto user = readUser();
    // Measured against the time of the last server reply, not the device's clock. The result turns
    // negative once the buff has expired, so callers must test for more than 0.
    return user ? user->buff1Expiration - ActionManager::singleton()->getLastServerTime() : 0;
}

bool HudTopLayout::isWalletBuffActive()
{
    const std::int64_t deviceTime = engine::Clock::wallSeconds();
    if (getCachedUserID() != 0) {
        const auto user = readUser();
        if (!user)
            return false;
        // Until a check has remembered the device's time, the newest reply's time stands for now.
        const std::int64_t sinceLastCheck = store_.walletCheckTime != 0 ? deviceTime - store_.walletCheckTime : 0;
        const std::int64_t now = ActionManager::singleton()->getLastServerTime() + sinceLastCheck;
        if (now < user->walletBuffExpireTs)
            return true;
    }
    // Reached only when the buff has run out or no user is cached. The two earlier returns leave
    // the remembered time as it was.
    store_.walletCheckTime = deviceTime;
    return false;
}

bool HudTopLayout::getIsSaleActive() const
{
    if (const auto user = readUser()) {
        const auto& sale = user->saleData;
        const std::int64_t now = ActionManager::singleton()->getServerTime();
        // Both ends are exclusive, and a start time of 0 means that no sale has been set. The flag
        // alone is not enough: now must also lie between the two times.
        return user->isSaleActive && sale.timeStarted != 0 && sale.timeStarted < now && now < sale.timeEnding;
    }
    Pixlog::logEvent("Error", {{"event_type", localized("User Data Model Null in HudTopLayout getIsSaleActive()")}});
    return false;
}

} // namespace velloquin
