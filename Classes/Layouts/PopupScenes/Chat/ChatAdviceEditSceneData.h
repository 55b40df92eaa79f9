#pragma once

#include "Layouts/Framework/SceneDataBase.h"
#include "Network/ActionParams.h"

#include <cstdint>
#include <string>

namespace velloquin {

class BaseDressScene;

/// What a request for the clan's advice on a look is composed from: the look as a request for its picture names it,
/// or a picture at hand, and whom to tell when the composer closes or has posted the request.
class ChatAdviceEditSceneData : public SceneDataBase {
public:
    std::string getObjectType() const { return "ChatAdviceEditSceneData"; }

    /// Called with no node when the composer closes.
    TapHandler closeCallback;
    /// Called with no node once the request is posted to the chat.
    TapHandler sentCallback;
    /// The parameters of "GetOutfitUrl" for the look: "event_id", "garments", "skin_tone", "is_tucked",
    /// "skin_version", "person_id". The composer reads only "event_id".
    ActionParams lookParams;
    /// When set, the picture of every look added, in place of asking the server.
    std::string presetLookUrl;
    /// Read only with a preset picture.
    std::int64_t presetEventId = 0;
    /// The dressing scene that opened the advice flyout; not owned. Null for the composer of its own.
    BaseDressScene* dressingScene = nullptr;
};

} // namespace velloquin
