/*
 * Lays a black ground over the whole strip, then adds each effect's particle system above it in
 * the order given, so later effects draw over earlier ones.
 */
#include "Layouts/Inbox/Modular/LevelUpEffectStrip.h"

#include "UI/Widgets/Quad.h"
#include "UI/Widgets/VQParticle.h"

namespace velloquin {

namespace {

constexpr engine::Color4 kBlack{0, 0, 0, 255};

} // namespace

void addLevelUpEffectStrip(engine::Node* strip, std::initializer_list<LevelUpEffect> effects)
{
    // A layout without the strip passes null here, which leaves the banner without effects.
    if (!strip)
        return;
    const engine::Size size = strip->getContentSize();
    Quad* ground = Quad::createHorizontalSpacer(size.width, size.height, kBlack);
    ground->setAnchorPoint(engine::kAnchorTopLeft);
    ground->setPosition({0, size.height});
    strip->addChild(ground);
    for (const LevelUpEffect& effect : effects) {
        VQParticle* particles = VQParticle::create(effect.plist);
        if (!particles)
            continue;
        particles->setParticleContentSize(size);
        particles->setAnchorPoint({0.5f, 0.5f});
        // Shares become strip coordinates: {0.5, 0} on a 300 by 100 strip gives (150, 0).
        particles->setPosition({size.width * effect.origin.x, size.height * effect.origin.y});
        strip->addChild(particles);
    }
}

} // namespace velloquin
