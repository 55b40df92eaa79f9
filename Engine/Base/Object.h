// The base of everything that is shared by reference counting.
#pragma once

#include <atomic>

namespace engine {

/// An object is born with one reference and deletes itself when the last one goes. Create it with `make` or `create`
/// and hold it with `Ref` (all in Ref.h). The count may be changed from any thread.
class Object {
public:
    Object() = default;
    /// A copy is a new object, with a count of its own.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    void retain() const { referenceCount_.fetch_add(1, std::memory_order_relaxed); }
    void release() const;
    /// Hands one reference to this thread's innermost release pool; on the main thread that is the end of the frame.
    void autorelease() const;
    int getReferenceCount() const { return referenceCount_.load(std::memory_order_relaxed); }

private:
    mutable std::atomic<int> referenceCount_{1};
};

} // namespace engine
