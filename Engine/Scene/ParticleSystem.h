// An emitter of textured quads, described by a property list.
#pragma once

#include "Engine/Render/Material.h"
#include "Engine/Scene/Node.h"

#include <memory>
#include <string>

namespace engine {

/// Emits from its own position while it is running. The file's keys are listed in ParticleSettings.h.
class ParticleSystem : public Node {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    /// False when the file or its picture is missing or damaged.
    bool initWithFile(const std::string& file);

    /// Stops emitting; the particles in flight live on.
    void stopSystem();
    /// Removes all particles and emits from the beginning.
    void resetSystem();
    bool isActive() const;
    int getParticleCount() const;

    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    /// Half the width and height of the area in which particles are born.
    void setPositionVariance(Vec2 variance);

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Transform& nodeToWorld) override;

private:
    class Emitter;
    std::unique_ptr<Emitter> emitter_;
    Material material_;
    bool autoRemove_ = false;
};

} // namespace engine
