#pragma once

#include "Engine/Base/FastDelegate.h"
#include "Engine/Forward.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace velloquin {

/// Loads picture files in the background, each once however many widgets wait for it. Main thread only.
class DynamicHelper {
public:
    /// The texture is null when the file cannot be loaded.
    using Callback = engine::FastDelegate1<engine::Texture*>;

    static DynamicHelper* Get();

    /// The owner is not kept alive: it cancels before it goes.
    void loadImage(const std::string& path, Callback callback, const engine::Object* owner);
    /// The load itself goes on.
    void cancelLoadImage(const std::string& path, const engine::Object* owner);

private:
    struct DynamicStruct {
        Callback callback;
        const engine::Object* owner;
    };

    void loadedCallback(engine::Texture* texture, const std::string& path);

    std::unordered_map<std::string, std::deque<DynamicStruct>> _waitingObjectsLookup;
    /// Being told of a result, and still cancellable: one widget's callback may close another's screen.
    std::unordered_map<std::string, std::deque<DynamicStruct>> due_;
};

} // namespace velloquin
