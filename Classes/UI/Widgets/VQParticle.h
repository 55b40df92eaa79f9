#pragma once

#include "Engine/Scene/ParticleSystem.h"

namespace velloquin {

/// A particle effect that stays inside the panel or list it is placed in.
class VQParticle : public engine::ParticleSystem {
public:
    /// Autoreleased; null when the file cannot be loaded.
    static VQParticle* create(const std::string& fileName);

    /// The size of the clip, which begins at the parent's left edge.
    void setParticleContentSize(engine::Size size) { particleContentSize_ = size; }
    engine::Size getParticleContentSize() const { return particleContentSize_; }

    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;

private:
    engine::Rect clipRect(const engine::Transform& parentToWorld) const;
    void beginScissor(engine::Renderer& renderer, engine::Rect clip);
    void endScissor(engine::Renderer& renderer);

    engine::Size particleContentSize_;
    bool scissorWasEnabled_ = false;
    engine::Rect savedScissorBox_;
};

} // namespace velloquin
