#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace velloquin {

/// One changed property of a model. Values are kept as a stream writes them, so booleans are "1" and "0".
struct UpdatedProperty {
    std::string name;
    std::string oldValue;
    std::string newValue;

    template <class T>
    static UpdatedProperty of(std::string name, const T& oldValue, const T& newValue)
    {
        std::ostringstream oldText;
        std::ostringstream newText;
        oldText << oldValue;
        newText << newValue;
        return {std::move(name), oldText.str(), newText.str()};
    }

    template <class T>
    void getOldValue(T& value) const
    {
        std::istringstream(oldValue) >> value;
    }

    template <class T>
    void getNewValue(T& value) const
    {
        std::istringstream(newValue) >> value;
    }
};

/// Hears about the changed properties of a model. It must remove itself from the model before it is destroyed.
class Observer {
public:
    /// Called on the reply's worker thread, under the cache's write lock, also when nothing it watches has changed.
    /// Hand the work to the main thread: do not read the cache, touch the scene or add or remove observers here.
    virtual void notify(const char* kindName, std::int32_t id, const std::vector<UpdatedProperty>& changes) = 0;

protected:
    ~Observer() = default;
};

/// Tells observers about changes of the properties they watch.
///
/// The observers are not part of a model's value and have locks of their own, so a reader holding a const model may
/// register and remove them.
class Observable {
public:
    Observable() = default;
    Observable(const Observable& other);
    Observable& operator=(const Observable& other);

    /// False, and the watched names stay as they were, when the observer is already registered.
    bool addObserver(Observer* observer, const std::set<std::string>& names) const;
    bool removeObserver(Observer* observer) const;

    /// The names that anyone ever asked for; a model need not compare other properties.
    bool addObservableProperty(const std::string& name) const;
    bool removeObservableProperty(const std::string& name) const;
    bool isObservableProperty(const std::string& name) const;

    /// Gives every observer those of the changes that it watches.
    void notifyObservers(const char* kindName, std::int32_t id, const std::vector<UpdatedProperty>& changes) const;

private:
    // The observer lock is taken before the name lock.
    mutable std::mutex observerMutex_;
    mutable std::mutex nameMutex_;
    mutable std::map<Observer*, std::set<std::string>> observers_;
    mutable std::set<std::string> names_;
};

} // namespace velloquin
