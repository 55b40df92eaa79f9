#pragma once

#include <map>
#include <string>

/// Tells the attribution and analytics services who plays and what they spend.
namespace velloquin {

void adjustTrackOpen();
void adjustTrackRevnue(double amount, const std::string& currency);
void adjustTrackTivroID(const std::string& userId, const std::string& facebookId);

void setNorvUserId(const std::string& userId);
void setNorvRevenue(double usd);
void setNorvTrackEvent(const std::string& name);

void trackNanigansEvent(const std::string& type, const std::string& name, const std::string& userId);
/// A purchase.
void trackNanigansEvent(const std::string& /*type*/, const std::string& /*name*/, const std::string& userId,
                        double value, const std::string& currency);
// These two forms have no effect on this platform.
inline void trackNanigansEvent(const std::string&, const std::string&, const std::string&, const std::string&,
                               const std::string&)
{}
inline void trackNanigansEvent(const std::string&, const std::string&, const std::map<std::string, std::string>&) {}

} // namespace velloquin
