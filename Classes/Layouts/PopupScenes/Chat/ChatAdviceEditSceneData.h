#pragma once

#include "Layouts/Framework/SceneDataBase.h"
#include "Network/ActionParams.h"

namespace velloquin {

/// What the request for the clan's advice on a look is composed from.
// TODO: not built yet. The composer that reads it is a placeholder.
class ChatAdviceEditSceneData : public SceneDataBase {
public:
    /// The look, as a request for its picture names it.
    ActionParams outfitParams;
    /// Both run, with no node, when the composer closes.
    TapHandler closeHandler;
    TapHandler secondaryCloseHandler;
    /// Whom the handlers call; not owned.
    engine::Node* owner = nullptr;
};

} // namespace velloquin
