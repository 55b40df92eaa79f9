/*
 * Forwards installs, identities, events and revenue to the attribution services' platform calls.
 * It keeps no state and checks no arguments, so callers decide when and how often to report.
 */
#include "Platform/Services/Attribution.h"

#include "Platform/Jni/Activity.h"

namespace velloquin {

void adjustTrackOpen()
{
    android_adjustTrackEventOpen();
}

void adjustTrackRevnue(double amount, const std::string& currency)
{
    android_adjustTrackRevenue(amount, currency);
}

void adjustTrackTivroID(const std::string& userId, const std::string& facebookId)
{
    android_adjustTrackTivroID(userId, facebookId);
}

void setNorvUserId(const std::string& userId)
{
    android_initializeNorv(userId);
}

void setNorvRevenue(double usd)
{
    android_norvTrackRevenueInUSD(usd);
}

void setNorvTrackEvent(const std::string& name)
{
    android_norvTrackEvent(name);
}

void trackNanigansEvent(const std::string& type, const std::string& name, const std::string& userId)
{
    android_trackNaniganEvent(type, name, userId);
}

// Chosen when the fourth argument is a number, as in 4.99 with "USD"; a text there selects the
// form without effect. The type and name are not passed on.
void trackNanigansEvent(const std::string& /*type*/, const std::string& /*name*/, const std::string& userId,
                        double value, const std::string& currency)
{
    android_trackNaniganPurchase(userId, value, currency);
}

} // namespace velloquin
