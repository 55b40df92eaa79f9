#pragma once

#include "Utilities/Delegate.h"

#include <vector>

namespace velloquin {

/// Handlers of one event, each held once and called in the order they were added.
template <class... Args>
class DelegateSet {
public:
    using Handler = Delegate<void(Args...)>;

    /// An unbound handler, or one that is already there, is not added.
    void add(const Handler& handler)
    {
        for (const Handler& present : handlers_) {
            if (present == handler)
                return;
        }
        if (handler)
            handlers_.push_back(handler);
    }

    void remove(const Handler& handler) { std::erase(handlers_, handler); }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }

    /// Works on a copy, so a handler may add or remove handlers while it runs.
    void operator()(Args... args) const
    {
        const std::vector<Handler> handlers = handlers_;
        for (const Handler& handler : handlers)
            handler(args...);
    }

private:
    std::vector<Handler> handlers_;
};

} // namespace velloquin
