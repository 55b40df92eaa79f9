#pragma once

#include "Engine/Scene/Node.h"
#include "Network/NetworkCallbackThread.h"
#include "UI/Widgets/PlacableBaseInterface.h"

namespace velloquin {

/// The base of widgets that are plain nodes and take no touches: labels, containers and the avatar's holder.
class Placable : public engine::Node, public PlacableBaseInterface, public NetworkCallbackThread {
public:
    /// The largest width and height among `node` (this widget when null) and those below it that have children.
    engine::Size findContentSize(engine::Node* node = nullptr);

    void visit(engine::Renderer& renderer, const engine::Transform& toWorld) override;

private:
    void onBeforeVisitScissor();
    void onAfterVisitScissor();
};

} // namespace velloquin
