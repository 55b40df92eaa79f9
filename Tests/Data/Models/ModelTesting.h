#pragma once

#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace velloquin {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

/// A mistake in a test's JSON must not pass for an empty model.
inline GameJSONValue validJson(const std::string& text)
{
    GameJSONDocument document;
    if (!document.Parse(text))
        throw std::invalid_argument(document.GetParseError() + ": " + text);
    return document;
}

/// A stand-alone model that has read each of the replies in turn.
template <class Kind>
Kind modelAfter(std::initializer_list<std::string> replies)
{
    Kind model;
    for (const std::string& reply : replies)
        model.init(validJson(reply), &reply == replies.begin());
    return model;
}

/// Puts models, separated by commas, into the cache as a reply does.
inline void receive(const std::string& models)
{
    ModelsCache::singleton()->storeModels(validJson("[" + models + "]"));
}

/// Notes each notification as "name:old>new " for every change.
struct RecordingObserver final : Observer {
    void notify(const char*, std::int32_t, const std::vector<UpdatedProperty>& changes) override
    {
        std::string& call = calls.emplace_back();
        for (const UpdatedProperty& change : changes)
            call += change.name + ":" + change.oldValue + ">" + change.newValue + " ";
    }

    std::vector<std::string> calls;
};

} // namespace velloquin
