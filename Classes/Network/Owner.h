#pragma once

#include "Engine/Base/Object.h"

#include <cstddef>
#include <type_traits>

namespace velloquin {

/// On whose behalf a server call or a work order runs: just pass `this`. Only compared, never followed.
///
/// An engine object is known by its Object base, so that a base class's destructor cancels what a derived class
/// started wherever multiple inheritance puts the two.
class Owner {
public:
    Owner() = default;
    Owner(std::nullptr_t) {}

    template <class T>
    Owner(const T* object)
    {
        if constexpr (std::is_convertible_v<const T*, const engine::Object*>)
            address_ = static_cast<const engine::Object*>(object);
        else
            address_ = object;
    }

    explicit operator bool() const { return address_ != nullptr; }
    bool operator==(const Owner&) const = default;

private:
    const void* address_ = nullptr;
};

} // namespace velloquin
