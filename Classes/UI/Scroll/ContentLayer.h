#pragma once

#include "Engine/Scene/Layer.h"

#include <functional>
#include <optional>
#include <vector>

namespace velloquin {

/// The moving layer of a list. It visits only the children that the list names, so that a frame costs the same
/// however many culled cells there are.
class ContentLayer : public engine::Layer {
public:
    using Children = std::vector<engine::Ref<engine::Node>>;

    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;

    /// The children worth visiting, in drawing order. Without an answer, all are visited.
    std::function<std::optional<Children>()> shownChildren;
};

} // namespace velloquin
