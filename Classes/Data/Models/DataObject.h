#pragma once

#include "Data/Models/Observable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace velloquin {

class GameJSONValue;
class ModelField;

/// Text by text, in key order: deep links, article elements, file tables.
using TextMap = std::map<std::string, std::string>;

/// The base of every model the server sends. A kind's public fields are named after its JSON keys.
///
/// A cached model is read again in place on a worker thread, so it is used only under the cache's lock (see
/// readModel()). A copy is a snapshot that needs no lock.
class DataObject : public Observable {
public:
    DataObject() = default;
    DataObject(const DataObject&) = default;
    DataObject& operator=(const DataObject&) = default;
    virtual ~DataObject() = default;

    /// A new model of this object's kind, read from the JSON; null for the base.
    virtual std::unique_ptr<DataObject> initWithDocument(const GameJSONValue& json) const;

    /// Reads the kind's field table. Kinds with further rules override it. For a cached model it runs under the
    /// write lock, so it must take neither the cache's lock nor ModelFactory::jsonMutex.
    virtual void init(const GameJSONValue& json, bool isNew);

    virtual std::string getValueByName() const { return {}; }

    /// The text, number or flag ("1", "0") that is read from a JSON key; "" for any other key.
    std::string getValueByName(std::string_view key) const;

    std::string kindName; ///< The "$" member.
    std::int64_t id = 0;

protected:
    /// The kind's table of keys; see ModelField.
    virtual std::span<const ModelField> fields() const;
};

/// What all kinds have in common. `Kind` names its "$" text in `kKind`.
template <class Kind>
class Model : public DataObject {
public:
    /// The kind's number in ModelFactory.
    static inline int instanceId = 0;

    std::unique_ptr<DataObject> initWithDocument(const GameJSONValue& json) const override
    {
        std::unique_ptr<DataObject> model = std::make_unique<Kind>();
        model->init(json, true);
        return model;
    }

protected:
    /// Keeps the rows of a field table short.
    using Self = Kind;
};

} // namespace velloquin
