#pragma once

#include "Data/Models/DataObject.h"
#include "Data/ReadWriteLock.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velloquin {

/// Every model the server has sent, by kind and id, behind one reader/writer lock.
///
/// Screens use readModel(), readModels(), copyModel() and writeModel() below, which take the lock themselves. A model
/// that arrives again is read into the same object, which lives until tearDown().
class ModelsCache {
public:
    using ModelsById = std::map<std::int64_t, std::unique_ptr<DataObject>>;

    /// Guards the maps and every model in them.
    static ReadWriteLock lock_mc;
    /// The numbers of current holders of the lock.
    static const std::atomic<int>& readlock_count;
    static const std::atomic<int>& writelock_count;

    static ModelsCache* singleton();

    /// The model, or null. The caller holds either lock for as long as it uses the result.
    DataObject* get(std::string_view kind, std::int64_t id) const;

    template <class Kind>
    Kind* get(std::int64_t id) const
    {
        return static_cast<Kind*>(get(Kind::kKind, id));
    }

    /// The live map of a kind, or null when none of it was ever stored. The caller holds either lock.
    const ModelsById* getAll(std::string_view kind) const;

    /// Stores a model or reads it again in place; an unknown kind is skipped. The caller holds the write lock.
    void addModel(std::string_view kind, std::int64_t id, const GameJSONValue& json);
    /// addModel() with the "$" and "id" of the JSON.
    void parseAndCreateModel(const GameJSONValue& json);

    /// Stores the elements of a reply's "Models" array. It takes the write lock, so readers see them all at once.
    void storeModels(const GameJSONValue& models);

    /// Stores the "Models" of a saved reply on a worker thread, then calls `done` there, whatever the text held.
    void createModelFromString(std::string text, std::function<void()> done);

    /// Deletes every model. It takes the write lock.
    static void tearDown();

private:
    ModelsCache() = default;

    void parseAndCreateModels(const GameJSONValue& models);

    std::map<std::string, ModelsById, std::less<>> models_;
};

class ModelsCacheReadLock : public ReadGuard {
public:
    ModelsCacheReadLock() : ReadGuard(ModelsCache::lock_mc) {}
};

class ModelsCacheWriteLock : public WriteGuard {
public:
    ModelsCacheWriteLock() : WriteGuard(ModelsCache::lock_mc) {}
};

/// A pointer to a cached model that holds the cache's lock for as long as it lives. It is null when the model is
/// absent or the lock could not be had.
template <class Kind, class Lock>
class [[nodiscard]] LockedModel {
public:
    explicit LockedModel(std::int64_t id) : model_(lock_.isLocked() ? ModelsCache::singleton()->get<Kind>(id) : nullptr)
    {}

    explicit operator bool() const { return model_ != nullptr; }
    Kind* get() const { return model_; }
    Kind* operator->() const { return model_; }
    Kind& operator*() const { return *model_; }

private:
    Lock lock_;
    Kind* model_;
};

/// All cached models of a kind in ascending id, as pointers, holding the read lock for as long as it lives.
template <class Kind>
class [[nodiscard]] LockedModels {
public:
    LockedModels()
    {
        if (const auto* all = lock_.isLocked() ? ModelsCache::singleton()->getAll(Kind::kKind) : nullptr) {
            for (const auto& [id, model] : *all)
                models_.push_back(static_cast<const Kind*>(model.get()));
        }
    }

    auto begin() const { return models_.begin(); }
    auto end() const { return models_.end(); }
    auto size() const { return models_.size(); }
    bool empty() const { return models_.empty(); }

private:
    ModelsCacheReadLock lock_;
    std::vector<const Kind*> models_;
};

/// `if (auto user = readModel<UserDataObject>(id)) show(user->cash);`
/// Reads may nest. Kinds with a fixed id need no argument: `readModel<GameDataObject>()`.
template <class Kind>
LockedModel<const Kind, ModelsCacheReadLock> readModel(std::int64_t id = Kind::kFixedId)
{
    return LockedModel<const Kind, ModelsCacheReadLock>(id);
}

/// `if (auto user = writeModel<UserDataObject>(id)) user->isSaleActive = false;`
/// The thread must hold no other lock of the cache, and must not read the cache while the result lives.
template <class Kind>
LockedModel<Kind, ModelsCacheWriteLock> writeModel(std::int64_t id = Kind::kFixedId)
{
    return LockedModel<Kind, ModelsCacheWriteLock>(id);
}

/// `for (const BrandDataObject* brand : readModels<BrandDataObject>())`
template <class Kind>
LockedModels<Kind> readModels()
{
    return {};
}

/// A snapshot that needs no lock, or nothing when the model is absent.
template <class Kind>
std::optional<Kind> copyModel(std::int64_t id = Kind::kFixedId)
{
    const auto model = readModel<Kind>(id);
    return model ? std::optional<Kind>(*model) : std::nullopt;
}

/// One field, or the fallback when the model is absent: `readField(userId, &UserDataObject::cash)`.
template <class Kind, class Type>
Type readField(std::int64_t id, Type Kind::*field, const std::type_identity_t<Type>& fallback = {})
{
    const auto model = readModel<Kind>(id);
    return model ? (*model).*field : fallback;
}

/// The same for a kind with a fixed id: `readField(&GameDataObject::memoryCapPercent, 0.3f)`.
template <class Kind, class Type>
Type readField(Type Kind::*field, const std::type_identity_t<Type>& fallback = {})
{
    return readField(Kind::kFixedId, field, fallback);
}

} // namespace velloquin
