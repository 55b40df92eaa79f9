#include "Engine/Base/ReleasePool.h"

#include "Engine/Base/Director.h"
#include "Engine/Base/Object.h"

#include <utility>

namespace engine {

namespace {

thread_local ReleasePool* innermost = nullptr;

ReleasePool& threadPool()
{
    // The main thread's pool is not drained at exit, when the statics that destructors rely on may be gone.
    if (isMainThread()) {
        thread_local auto* const mainPool = new ReleasePool("main thread");
        return *mainPool;
    }
    thread_local ReleasePool workerPool("worker thread");
    return workerPool;
}

} // namespace

ReleasePool::ReleasePool(std::string name) : name_(std::move(name)), outer_(std::exchange(innermost, this)) {}

ReleasePool::~ReleasePool()
{
    drain();
    innermost = outer_;
}

ReleasePool& ReleasePool::current()
{
    return innermost ? *innermost : threadPool();
}

void ReleasePool::add(const Object* object)
{
    objects_.push_back(object);
}

void ReleasePool::drain()
{
    // Destructors may add more.
    while (!objects_.empty()) {
        for (const Object* object : std::exchange(objects_, {}))
            object->release();
    }
}

} // namespace engine
