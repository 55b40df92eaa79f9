#pragma once

#include <atomic>

namespace velloquin {

/// Base of the narrow interfaces through which a lower layer reaches the one above it. The interface's own virtual
/// functions are its harmless defaults, and answer until the shell installs an implementation.
template <class Host>
class Installable {
public:
    static Host& current()
    {
        static Host* const fallback = new Host; // Never destroyed: detached threads may ask during exit.
        Host* host = installed_.load();
        return host ? *host : *fallback;
    }

    /// The host is not owned and must outlive its use. Null brings the defaults back.
    static void install(Host* host) { installed_.store(host); }

    virtual ~Installable() = default;

private:
    static inline std::atomic<Host*> installed_ = nullptr;
};

} // namespace velloquin
