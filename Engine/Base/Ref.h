// Owning pointers to reference-counted objects, and the two ways to create such objects.
#pragma once

#include "Engine/Base/Object.h"

#include <concepts>
#include <cstddef>
#include <utility>

namespace engine {

/// Holds one reference. It converts to and from a plain pointer, and T may be incomplete wherever no plain pointer is
/// assigned, so a header can keep a `Ref` to a class that it only declares.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : pointer_(pointer), counted_(pointer) { retain(); }
    Ref(const Ref& other) : pointer_(other.pointer_), counted_(other.counted_) { retain(); }
    Ref(Ref&& other) noexcept { swap(other); }

    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    ~Ref()
    {
        if (counted_)
            counted_->release();
    }

    Ref& operator=(Ref other) noexcept
    {
        swap(other);
        return *this;
    }

    /// Takes over a reference that the caller owns, such as the one an object is born with.
    static Ref adopt(T* pointer)
    {
        Ref ref;
        ref.pointer_ = pointer;
        ref.counted_ = pointer;
        return ref;
    }

    /// Gives the reference to the caller, who must release it.
    [[nodiscard]] T* detach()
    {
        counted_ = nullptr;
        return std::exchange(pointer_, nullptr);
    }

    /// Gives the reference to the current release pool.
    T* autorelease()
    {
        if (counted_)
            counted_->autorelease();
        return detach();
    }

    void reset() { Ref().swap(*this); }

    void swap(Ref& other) noexcept
    {
        std::swap(pointer_, other.pointer_);
        std::swap(counted_, other.counted_);
    }

    T* get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    T& operator*() const { return *pointer_; }
    operator T*() const { return pointer_; }

private:
    void retain() const
    {
        if (counted_)
            counted_->retain();
    }

    T* pointer_ = nullptr;
    const Object* counted_ = nullptr;
};

/// Constructs a T and, if it has a `bool init()`, runs that too: the place for set-up that needs virtual calls or can
/// fail. Null when `init` answers false. Keep the result in a `Ref` (or `auto`); for a plain pointer use `create`.
template <class T, class... Args>
[[nodiscard]] Ref<T> make(Args&&... args)
{
    auto object = Ref<T>::adopt(new T(std::forward<Args>(args)...));
    if constexpr (requires(T & candidate) { static_cast<bool>(candidate.init()); }) {
        if (!object->init())
            return nullptr;
    }
    return object;
}

/// Like `make`, but the object lives until the end of the frame unless something takes a reference to it.
template <class T, class... Args>
T* create(Args&&... args)
{
    return make<T>(std::forward<Args>(args)...).autorelease();
}

} // namespace engine
