/*
 * Keeps, for one object, who watches which properties, and passes each watcher its share of a list
 * of changes. Registering an observer also adds its names to a common set, which tells the model
 * what is worth comparing. Two mutexes guard the two collections.
 */
#include "Data/Models/Observable.h"

namespace velloquin {

// Mutexes cannot be copied, so the new object starts with its own and the assignment copies the
// rest.
Observable::Observable(const Observable& other)
{
    *this = other;
}

Observable& Observable::operator=(const Observable& other)
{
    // One object's locks at a time, so that two models may be assigned to each other from two threads.
    auto [observers, names] = [&other] {
        const std::lock_guard observerLock(other.observerMutex_);
        const std::lock_guard nameLock(other.nameMutex_);
        return std::pair(other.observers_, other.names_);
    }();

    // The locks of `other` are released by now, so assigning an object to itself does not lock a
    // mutex twice.
    const std::lock_guard observerLock(observerMutex_);
    const std::lock_guard nameLock(nameMutex_);
    observers_ = std::move(observers);
    names_ = std::move(names);
    return *this;
}

bool Observable::addObserver(Observer* observer, const std::set<std::string>& names) const
{
    const std::lock_guard lock(observerMutex_);
    if (!observers_.emplace(observer, names).second)
        return false;
    for (const std::string& name : names)
        addObservableProperty(name);
    return true;
}

bool Observable::removeObserver(Observer* observer) const
{
    const std::lock_guard lock(observerMutex_);
    // The observer's names stay in names_, since another observer may watch them too.
    return observers_.erase(observer) > 0;
}

bool Observable::addObservableProperty(const std::string& name) const
{
    const std::lock_guard lock(nameMutex_);
    return names_.insert(name).second;
}

bool Observable::removeObservableProperty(const std::string& name) const
{
    const std::lock_guard lock(nameMutex_);
    return names_.erase(name) > 0;
}

bool Observable::isObservableProperty(const std::string& name) const
{
    const std::lock_guard lock(nameMutex_);
    return names_.contains(name);
}

void Observable::notifyObservers(const char* kindName, std::int32_t id,
                                 const std::vector<UpdatedProperty>& changes) const
{
    const std::lock_guard lock(observerMutex_);
    for (const auto& [observer, watched] : observers_) {
        if (!observer)
            continue;
        std::vector<UpdatedProperty> wanted;
        for (const UpdatedProperty& change : changes) {
            if (watched.contains(change.name))
                wanted.push_back(change);
        }
        // Runs under observerMutex_, so removeObserver() on another thread returns only after this
        // call has ended. If `watched` is {cash} and both cash and level changed, `wanted` holds
        // cash alone.
        observer->notify(kindName, id, wanted);
    }
}

} // namespace velloquin
