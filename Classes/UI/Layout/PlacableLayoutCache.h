#pragma once

#include "Engine/Base/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace velloquin {

class PlacableLayout;

/// Parsed layouts that have left the scene and wait to be used again, by layout name.
class PlacableLayoutCache {
public:
    /// The one cache. It is never destroyed, since its layouts cannot outlive the engine.
    static PlacableLayoutCache& cache;

    void addLayout(PlacableLayout* layout);
    /// Takes out the layout last added under that name, autoreleased; null when there is none.
    PlacableLayout* getLayout(const std::string& name);
    void clearCache(const std::string& name);
    void clearCache();

private:
    std::map<std::string, std::vector<engine::Ref<PlacableLayout>>> layouts_;
};

} // namespace velloquin
