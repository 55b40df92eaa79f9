#pragma once

#include "Platform/TextField.h"

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace velloquin {

/// The pairs of a pixel event, in the order in which they are sent: {{"garment_id", id}, {"source", "shop"}}.
class PixelPairs : public std::vector<std::pair<std::string, std::string>> {
public:
    PixelPairs() = default;
    PixelPairs(std::initializer_list<TextField> fields);
    PixelPairs(std::vector<std::pair<std::string, std::string>> pairs) : vector(std::move(pairs)) {}

    void add(TextField field);
};

/// Sends usage events to the analytics collector, one fire-and-forget GET each. Callable from any thread.
class Pixlog {
public:
    enum class Endpoint { Standard, RealTime };

    static Pixlog* getInstance();

    /// The usual event: "Event" with "action_item" = `actionItem`, then `pairs`.
    ///
    ///     Pixlog::logEvent("LikeBrand", {{"brand_id", brandId}});
    static void logEvent(const std::string& actionItem, const PixelPairs& pairs = {});

    static void logAction(const std::string& action, const PixelPairs& pairs = {},
                          Endpoint endpoint = Endpoint::Standard, bool omitUserId = false);

    /// Reads the device's identifiers and starts a new session.
    void initialize(const std::string& gameName);
    void generateSessionId();

    /// Adds a pair to every later event, or replaces the value of its key in place.
    void addUniqueIdentifier(const std::pair<std::string, std::string>& identifier);

    std::string getDeviceId() const;
    std::string getAdvertisingId() const;
    std::pair<std::string, std::string> getCustomIdentifier() const;
    std::string getSessionId() const;

private:
    Pixlog() = default;

    std::string sessionQuery(const std::string& action, bool omitUserId) const;
    /// False when the address is too long to be sent.
    static bool MakeURLRequest(std::string url);

    mutable std::mutex mutex_;
    std::string gameName_;
    std::string deviceId_;
    std::string advertisingId_;
    std::pair<std::string, std::string> customIdentifier_;
    std::string sessionId_;
    std::int64_t sessionStart_ = 0;
    std::vector<std::pair<std::string, std::string>> uniqueIdentifiers_;
};

} // namespace velloquin
