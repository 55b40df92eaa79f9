#pragma once

#include "Layouts/Framework/SceneDataBase.h"
#include "Layouts/Framework/SceneType.h"

#include <cstdint>
#include <map>
#include <string>

namespace velloquin {

class EventStyleSceneData;
class LevelOneData;

/// Opens the main destinations by scene type: picks the class that serves the type in the active interface version,
/// refuses what the tutorial still locks, and marks the bottom bar. Main thread only.
///
///     SwitchSceneManager::switchScene(SceneType::Shop);
class SwitchSceneManager {
public:
    static const SwitchSceneManager mgr;

    /// Without data, a tab scene opens on its default tab.
    static void switchScene(SceneType type, engine::Ref<SceneDataBase> data = {});
    /// By class name. `layoutName` counts only for a class that serves no scene type.
    static void switchScene(const std::string& name, const std::string& layoutName,
                            engine::Ref<SceneDataBase> data = {});

    /// The lowest type that the class serves, in either version; `None` for any other name.
    static SceneType getSceneTypeFromName(const std::string& name);
    /// Empty when the type has no scene in the active version.
    static std::string getNameFromSceneType(SceneType type);
    /// The tab that the type's scene opens on; -1 when it has no scene.
    static int getDefaultFilterMode(SceneType type);
    static engine::Ref<LevelOneData> getLevelOneData(SceneType type);

    /// What the styling scene needs to start an entry for the event.
    static engine::Ref<EventStyleSceneData>
    getEventStyleSceneData(std::int64_t eventId, const std::map<std::int64_t, int>* garmentCounts = nullptr);
};

} // namespace velloquin
