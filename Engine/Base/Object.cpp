#include "Engine/Base/Object.h"

#include "Engine/Base/ReleasePool.h"

namespace engine {

namespace {

/// The count of an object that is being deleted: so high that a `Ref` taken by a destructor cannot delete it again.
constexpr int kDying = 1 << 29;

} // namespace

void Object::release() const
{
    if (referenceCount_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        referenceCount_.store(kDying, std::memory_order_relaxed);
        delete this;
    }
}

void Object::autorelease() const
{
    ReleasePool::current().add(this);
}

} // namespace engine
