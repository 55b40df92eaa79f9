/*
 * Keeps replies under a key made of the action and its parameters, and decides at lookup whether
 * one may still be used. The server's maps supply the rules of each action and the current static
 * tokens; `store` keeps a reply only for an action with rules, and `find` weighs its lifetime and
 * tokens. One non-recursive mutex guards all three maps, so a method that holds it must not call
 * another that locks.
 */
#include "Network/Channel/ReplyCache.h"

namespace velloquin {
namespace {

constexpr const char* kLifetimeRule = "ttl";

} // namespace

std::optional<ReplyCache::Hit> ReplyCache::find(const std::string& action, const ActionParams& params, std::int64_t now)
{
    const std::scoped_lock lock(mutex_);
    const auto rules = rules_.find(action);
    if (rules == rules_.end())
        return std::nullopt;
    const auto entry = entries_.find(getActionNameParamsKey(action, params));
    if (entry == entries_.end())
        return std::nullopt;

    const auto lifetime = rules->second.find(kLifetimeRule);
    const bool hasLifetime = lifetime != rules->second.end();
    // Cached at 1000 with a "ttl" of 60, a reply has 15 seconds left at 1045 and is expired at
    // 1060.
    const std::int64_t secondsLeft = hasLifetime ? entry->second.cachedAt + lifetime->second - now : 0;
    const TokenVerdict tokens = checkTokens(rules->second);

    if ((hasLifetime && secondsLeft <= 0) || tokens == TokenVerdict::Outdated) {
        entries_.erase(entry);
        return std::nullopt;
    }
    // Without a lifetime only a matching token makes the reply usable. It is not erased here,
    // because the token may still become known.
    if (!hasLifetime && tokens != TokenVerdict::Confirmed)
        return std::nullopt;
    return Hit{entry->second.data, entry->second.handled, secondsLeft};
}

// Takes no lock: `find` calls it with the mutex held.
ReplyCache::TokenVerdict ReplyCache::checkTokens(const Rules& rules) const
{
    TokenVerdict verdict = TokenVerdict::None;
    for (const auto& [name, value] : rules) {
        const auto token = staticTokens_.find(name);
        // "ttl" passes through this loop too, and is skipped as long as no static token has that
        // name.
        if (value <= 0 || token == staticTokens_.end() || token->second == kUnknownToken)
            continue;
        // One mismatch outweighs every match. With rules a=3 and b=5, tokens a=3 and b=6 give
        // Outdated, while a=3 and an unknown b give Confirmed.
        if (token->second != value)
            return TokenVerdict::Outdated;
        verdict = TokenVerdict::Confirmed;
    }
    return verdict;
}

void ReplyCache::store(const std::string& action, const ActionParams& params, const GameJSONValue& data, bool handled,
                       std::int64_t now)
{
    const std::scoped_lock lock(mutex_);
    // A newer reply to the same call replaces the older one and restarts its lifetime.
    if (rules_.contains(action))
        entries_.insert_or_assign(getActionNameParamsKey(action, params), Entry{action, data, handled, now});
}

void ReplyCache::removeCachedAction(const std::string& action)
{
    const std::scoped_lock lock(mutex_);
    // The key also holds the parameters, so the action is compared on the entry itself; this
    // removes its replies for all parameters.
    std::erase_if(entries_, [&](const auto& entry) { return entry.second.action == action; });
}

void ReplyCache::clear()
{
    const std::scoped_lock lock(mutex_);
    entries_.clear();
    // The static tokens stay, unlike the rules.
    rules_.clear();
}

void ReplyCache::parseTimeStampMap(const GameJSONValue& map)
{
    for (const auto& [action, ruleValues] : map.members()) {
        Rules rules;
        for (const auto& [name, value] : ruleValues.members()) {
            if (value.GetInt64() > 0)
                rules[name] = static_cast<int>(value.GetInt64());
        }
        // Replaces the action's earlier rules as a whole. The lock is taken in there for each
        // action, so it must not be held here.
        addActionCacheAvailable(action, std::move(rules));
    }
}

void ReplyCache::parseStaticActionsMap(const GameJSONValue& map)
{
    const std::scoped_lock lock(mutex_);
    // Merges into the known tokens: a name that the map lacks keeps its value.
    for (const auto& [name, value] : map.members())
        staticTokens_[name] = value.GetInt();
}

void ReplyCache::addActionCacheAvailable(const std::string& action, Rules rules)
{
    const std::scoped_lock lock(mutex_);
    rules_[action] = std::move(rules);
}

bool ReplyCache::isActionNameCacheable(const std::string& action) const
{
    const std::scoped_lock lock(mutex_);
    return rules_.contains(action);
}

ReplyCache::Rules ReplyCache::getActionCacheable(const std::string& action) const
{
    const std::scoped_lock lock(mutex_);
    const auto rules = rules_.find(action);
    return rules == rules_.end() ? Rules() : rules->second;
}

int ReplyCache::getStaticToken(const std::string& name) const
{
    const std::scoped_lock lock(mutex_);
    const auto token = staticTokens_.find(name);
    return token == staticTokens_.end() ? kUnknownToken : token->second;
}

// Both `find` and `store` build their key here, so they must be given the same parameters. "Look"
// with id 7 gives "Look,id=7".
std::string ReplyCache::getActionNameParamsKey(const std::string& action, const ActionParams& params)
{
    std::string key = action;
    for (const auto& [name, value] : params)
        key += ',' + name + '=' + value;
    return key;
}

} // namespace velloquin
