/*
 * Drives reading and lookup from the field table of the actual kind, which the virtual fields()
 * supplies. The base has an empty table, so init() reads nothing there and getValueByName()
 * returns empty text.
 */
#include "Data/Models/DataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::unique_ptr<DataObject> DataObject::initWithDocument(const GameJSONValue&) const
{
    return nullptr;
}

void DataObject::init(const GameJSONValue& json, bool)
{
    for (const ModelField& field : fields())
        field.read(json, *this);
}

std::string DataObject::getValueByName(std::string_view key) const
{
    for (const ModelField& field : fields()) {
        if (field.key() == key)
            return field.text(*this);
    }
    return {};
}

std::span<const ModelField> DataObject::fields() const
{
    return {};
}

} // namespace velloquin
