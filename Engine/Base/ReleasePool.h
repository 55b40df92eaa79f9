// Deferred release of references.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Object;

/// While a pool exists, it takes the objects that its thread autoreleases, and releases them when it goes out of scope.
/// Pools nest. Beneath them every thread has a pool of its own; the main thread's is drained after each frame.
class ReleasePool {
public:
    explicit ReleasePool(std::string name = {});
    ReleasePool(const ReleasePool&) = delete;
    ReleasePool& operator=(const ReleasePool&) = delete;
    ~ReleasePool();

    /// The calling thread's innermost pool.
    static ReleasePool& current();

    void add(const Object* object);
    void drain();
    const std::string& getName() const { return name_; }

private:
    std::string name_;
    std::vector<const Object*> objects_;
    ReleasePool* outer_;
};

} // namespace engine
