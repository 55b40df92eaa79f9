#pragma once

#include "Data/Models/DataObject.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace velloquin {

/// Turns a JSON object into a model of the kind that its "$" member names. It knows every kind from the start.
class ModelFactory {
public:
    /// Held around the parse of server replies, saved replies, and layout and animation files. Not recursive; a
    /// thread that needs the cache's write lock as well takes that first.
    static std::mutex jsonMutex;

    static ModelFactory* singleton();

    /// Registers a prototype, unless the name is taken. Returns the number of kinds.
    int addInstance(const std::string& name, std::unique_ptr<DataObject> prototype);

    /// A new model that is not in the cache; null for an unknown kind.
    std::unique_ptr<DataObject> create(const GameJSONValue& json) const;
    /// The same from JSON text; null when it does not parse.
    std::unique_ptr<DataObject> create(std::string_view text) const;

    /// As create(), but null for a model of any other kind.
    template <class Kind>
    std::unique_ptr<Kind> createAs(const GameJSONValue& json) const
    {
        return std::unique_ptr<Kind>(static_cast<Kind*>(createOfKind(Kind::kKind, json).release()));
    }

private:
    ModelFactory() = default;

    std::unique_ptr<DataObject> createOfKind(std::string_view kind, const GameJSONValue& json) const;

    std::map<std::string, std::unique_ptr<DataObject>> prototypes_;
};

} // namespace velloquin
