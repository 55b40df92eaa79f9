// Callbacks that can be compared and tested for emptiness.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Delegate;

/// A callback that can be compared, so that a handler is added only once and can be removed again.
///
///     view->loadCellDelegate = {this, &ClosetList::loadCell};
///     view->loadMoreDelegate = [this] { requestNextPage(); };
///
/// The target may take the delegate's arguments or none at all. Two delegates are equal when they bind the same
/// method of the same object, or are copies of one lambda. The object is not kept alive. Calling an unbound delegate
/// does nothing, and a delegate may be reassigned or destroyed while it runs.
template <class... Args>
class Delegate<void(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class Object, class Class, class Function>
    Delegate(Object* object, Function Class::*method)
    {
        static_assert(sizeof method <= sizeof method_);
        if (!object || !method)
            return;
        target_ = static_cast<Class*>(object);
        std::memcpy(method_.data(), &method, sizeof method);
        invoke_ = &invokeMethod<Class, Function>;
    }

    template <class Callable>
    requires(!std::is_same_v<Callable, Delegate> &&
             (std::is_invocable_v<Callable&, Args...> || std::is_invocable_v<Callable&>)) Delegate(Callable callable)
    {
        if constexpr (std::is_pointer_v<Callable> ||
                      (std::is_constructible_v<bool, Callable&> && !std::is_convertible_v<Callable&, bool>)) {
            if (!callable)
                return;
        }
        closure_ = std::shared_ptr<void>(new Callable(std::move(callable)));
        target_ = closure_.get();
        invoke_ = &invokeClosure<Callable>;
    }

    void operator()(Args... args) const
    {
        if (!invoke_)
            return;
        const Delegate running = *this;
        running.invoke_(running, std::forward<Args>(args)...);
    }

    explicit operator bool() const { return invoke_ != nullptr; }
    bool empty() const { return invoke_ == nullptr; }
    void clear() { *this = Delegate(); }

    bool operator==(const Delegate& other) const { return target_ == other.target_ && method_ == other.method_; }
    /// Whether it calls a method of that object.
    bool isBoundTo(const void* object) const { return object && target_ == object; }

private:
    template <class Class, class Function>
    static void invokeMethod(const Delegate& self, [[maybe_unused]] Args... args)
    {
        Function Class::*method;
        std::memcpy(&method, self.method_.data(), sizeof method);
        auto* object = static_cast<Class*>(self.target_);
        if constexpr (std::is_invocable_v<decltype(method), Class*, Args...>)
            (object->*method)(std::forward<Args>(args)...);
        else
            (object->*method)();
    }

    template <class Callable>
    static void invokeClosure(const Delegate& self, [[maybe_unused]] Args... args)
    {
        auto& callable = *static_cast<Callable*>(self.target_);
        if constexpr (std::is_invocable_v<Callable&, Args...>)
            callable(std::forward<Args>(args)...);
        else
            callable();
    }

    void (*invoke_)(const Delegate&, Args...) = nullptr;
    void* target_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    std::shared_ptr<void> closure_;
};

using FastDelegate0 = Delegate<void()>;
template <class A>
using FastDelegate1 = Delegate<void(A)>;
template <class A, class B>
using FastDelegate2 = Delegate<void(A, B)>;
template <class A, class B, class C>
using FastDelegate3 = Delegate<void(A, B, C)>;

} // namespace engine
