// Tells GL objects whether the context they were made in still exists.
#pragma once

namespace engine::gl {

/// Each context that the platform provides gets a new number; 0 means that there is none.
int currentContext();
void noteContextCreated();
void noteContextDestroyed();

/// The base of the owners of GL names. Those die with their context, so an owner that outlives it must not touch them.
class ContextBound {
public:
    ContextBound() = default;
    ContextBound(const ContextBound&) = delete;
    ContextBound& operator=(const ContextBound&) = delete;

    bool isLive() const { return context_ != 0 && context_ == currentContext(); }

private:
    int context_ = currentContext();
};

} // namespace engine::gl
