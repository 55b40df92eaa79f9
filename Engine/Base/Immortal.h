// Process-wide objects that outlive every static destructor and detached thread.
#pragma once

namespace engine {

/// The one T, made on first use and never destroyed.
template <class T>
T& immortal()
{
    static T* const instance = new T();
    return *instance;
}

} // namespace engine
