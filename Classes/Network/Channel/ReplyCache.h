#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Network/ActionParams.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace velloquin {

/// The replies that the server allows to be used again, and its rules for them. Thread-safe.
/// Times are seconds on the server's clock.
class ReplyCache {
public:
    /// "ttl" is a lifetime in seconds. Any other rule names a static token and the value that a reply belongs to.
    using Rules = std::map<std::string, int>;

    struct Hit {
        GameJSONValue data;
        bool handled = false;
        /// 0 for a reply that only a static token vouches for.
        std::int64_t secondsLeft = 0;
    };

    static constexpr int kUnknownToken = -1;

    /// The reply to this very call, if it is still good. One that is not is forgotten.
    std::optional<Hit> find(const std::string& action, const ActionParams& params, std::int64_t now);

    /// Keeps the reply if the action has rules.
    void store(const std::string& action, const ActionParams& params, const GameJSONValue& data, bool handled,
               std::int64_t now);

    void removeCachedAction(const std::string& action);
    /// Forgets the replies and the rules.
    void clear();

    /// Read a reply's "TimestampMap" and "static_action_map".
    void parseTimeStampMap(const GameJSONValue& map);
    void parseStaticActionsMap(const GameJSONValue& map);

    void addActionCacheAvailable(const std::string& action, Rules rules);
    bool isActionNameCacheable(const std::string& action) const;
    Rules getActionCacheable(const std::string& action) const;
    int getStaticToken(const std::string& name) const;

    static std::string getActionNameParamsKey(const std::string& action, const ActionParams& params);

private:
    struct Entry {
        std::string action;
        GameJSONValue data;
        bool handled;
        std::int64_t cachedAt;
    };

    enum class TokenVerdict { None, Confirmed, Outdated };

    TokenVerdict checkTokens(const Rules& rules) const;

    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    std::map<std::string, Rules> rules_;
    std::map<std::string, int> staticTokens_;
};

} // namespace velloquin
