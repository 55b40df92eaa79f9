/*
 * Builds tracking pixels as URLs and hands them to the platform to send. initialize() collects the
 * identifiers and starts a session; logEvent() wraps its pairs for logAction(), which joins the
 * address, the session's fields, the device's fields and the caller's pairs, in that order.
 * MakeURLRequest() then adds the sending time and refuses a URL that is too long. The mutex guards
 * the identifiers and session, and is released before anything is sent.
 */
#include "Platform/Pixlog.h"

#include "Engine/Base/Clock.h"
#include "Platform/Jni/Activity.h"
#include "Platform/PixlogHooks.h"
#include "Platform/PlatformHost.h"
#include "Platform/Services/System.h"
#include "Platform/Settings.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {
namespace {

// The limit itself is already refused: the longest URL sent has 2999 characters.
constexpr std::size_t kUrlLengthLimit = 3000;

// Each pair starts with '&', so the result can only follow a query that has already begun, as
// "?game=" does. Only values are encoded; keys must be fit for a URL as they are.
std::string queryText(const PixelPairs& pairs)
{
    std::string text;
    for (const auto& [key, value] : pairs)
        text += '&' + key + '=' + StringUtil::urlencode(value);
    return text;
}

PixelPairs devicePairs()
{
    return {{"platform", pixLogGetDeviceModel()},         {"version", pixLogGetVersion()},
            {"device_version", pixLogGetDeviceVersion()}, {"debug", 0},
            {"device_region", pixlogGetCountryCode()},    {"language", PlatformHost::current().selectedLanguageCode()}};
}

} // namespace

PixelPairs::PixelPairs(std::initializer_list<TextField> fields)
{
    for (const TextField& field : fields)
        add(field);
}

// Taking a TextField lets callers give numbers as well as texts, as the session age does.
void PixelPairs::add(TextField field)
{
    emplace_back(std::move(field.key), std::move(field.value));
}

Pixlog* Pixlog::getInstance()
{
    // Never deleted, so pixels can still be logged while other static objects are being destroyed.
    static auto* const instance = new Pixlog;
    return instance;
}

void Pixlog::initialize(const std::string& gameName)
{
    const std::string deviceId = android_getAndroidID();
    const std::string advertisingId = android_getAndroidAdvertiserID();
    // The device's own id stands in on Amazon builds and wherever the advertising id is empty; the
    // key changes with it, so the two kinds are not mixed up.
    const bool ownId = android_is_amazon_build() || advertisingId.empty();
    const std::pair<std::string, std::string> custom(ownId ? "velloquin_id" : "google_ad_id",
                                                     ownId ? deviceId : advertisingId);
    {
        // The platform is asked before locking, and the lock ends before the calls below, which
        // take the same mutex themselves.
        const std::scoped_lock lock(mutex_);
        gameName_ = gameName;
        deviceId_ = deviceId;
        advertisingId_ = advertisingId;
        customIdentifier_ = custom;
    }
    addUniqueIdentifier(custom);
    addUniqueIdentifier({"deviceid", pixLogGetDeviceId()});
    addUniqueIdentifier({"mac_address", pixLogGetMACAddress()});
    addUniqueIdentifier({"os", pixLogGetOsName()});
    addUniqueIdentifier({"locale", getCurrentDeviceLocale()});
    generateSessionId();
}

void Pixlog::generateSessionId()
{
    std::string sessionId = android_getRandomUUID();
    const std::scoped_lock lock(mutex_);
    sessionId_ = std::move(sessionId);
    sessionStart_ = engine::Clock::wallSeconds();
}

void Pixlog::addUniqueIdentifier(const std::pair<std::string, std::string>& identifier)
{
    const std::scoped_lock lock(mutex_);
    // A known key gets the new value in its old place, so initializing again does not send an
    // identifier twice.
    const auto known =
        std::ranges::find_if(uniqueIdentifiers_, [&](const auto& other) { return other.first == identifier.first; });
    if (known == uniqueIdentifiers_.end())
        uniqueIdentifiers_.push_back(identifier);
    else
        known->second = identifier.second;
}

std::string Pixlog::getDeviceId() const
{
    const std::scoped_lock lock(mutex_);
    return deviceId_;
}

std::string Pixlog::getAdvertisingId() const
{
    const std::scoped_lock lock(mutex_);
    return advertisingId_;
}

std::pair<std::string, std::string> Pixlog::getCustomIdentifier() const
{
    const std::scoped_lock lock(mutex_);
    return customIdentifier_;
}

std::string Pixlog::getSessionId() const
{
    const std::scoped_lock lock(mutex_);
    return sessionId_;
}

void Pixlog::logEvent(const std::string& actionItem, const PixelPairs& pairs)
{
    // The action item comes first, ahead of the caller's pairs.
    PixelPairs all = {{"action_item", actionItem}};
    all.insert(all.end(), pairs.begin(), pairs.end());
    logAction("Event", all);
}

void Pixlog::logAction(const std::string& action, const PixelPairs& pairs, Endpoint endpoint, bool omitUserId)
{
    const Settings& settings = Settings::get();
    const std::string& address =
        endpoint == Endpoint::RealTime ? settings.realTimePixelEndpoint : settings.pixelEndpoint;
    // An empty address switches off the pixels of that endpoint.
    if (address.empty())
        return;

    Pixlog* logger = getInstance();
    // A pixel logged before initialize() still gets a session id.
    if (logger->getSessionId().empty())
        logger->generateSessionId();
    const std::string start = address + logger->sessionQuery(action, omitUserId) + queryText(devicePairs());
    if (MakeURLRequest(start + queryText(pairs)))
        return;

    // Were the identifiers alone too long, reporting that would never end.
    const PixelPairs tooLong = {{"action_item", "Error"}, {"error_type", "url_character_limit_reached"}};
    // An oversized pixel is replaced by this short report. If the report is refused as well, its
    // pairs equal tooLong and the recursion ends after one step.
    if (pairs != tooLong)
        logAction("Event", tooLong);
}

std::string Pixlog::sessionQuery(const std::string& action, bool omitUserId) const
{
    // One reading serves both age and timestamp, so they agree: a session started at 1000 and
    // logged at 1060 has age 60.
    const std::int64_t now = engine::Clock::wallSeconds();
    const std::scoped_lock lock(mutex_);
    PixelPairs pairs = {{"action", action}};
    for (const auto& identifier : uniqueIdentifiers_) {
        // Leaving out the user id affects this pixel alone; the stored list is unchanged.
        if (!omitUserId || identifier.first != "tivro_id")
            pairs.push_back(identifier);
    }
    pairs.add({"session_id", sessionId_});
    pairs.add({"session_age", now - sessionStart_});
    pairs.add({"device_timestamp", now});
    return "?game=" + StringUtil::urlencode(gameName_) + queryText(pairs);
}

bool Pixlog::MakeURLRequest(std::string url)
{
    // Added before the length is checked, so the time counts towards the limit.
    url += queryText({{"sent_time", engine::Clock::wallSeconds()}});
    if (url.size() >= kUrlLengthLimit)
        return false;
    PixLogNetUrl(url);
    return true;
}

} // namespace velloquin
