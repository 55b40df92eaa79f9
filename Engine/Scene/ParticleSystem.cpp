/*
 * Simulates particles in the node's own space and draws each as a coloured quad. initWithFile()
 * loads the settings and material and starts the emitter; update() then ages, moves, removes and
 * adds particles, and draw() turns the survivors into quads. A particle stores its motion and what
 * was drawn for it at birth, while its colour is worked out afresh from its age. The emitter may
 * be inactive while its last particles still fly, so being finished means both inactive and empty.
 */
#include "Engine/Scene/ParticleSystem.h"

#include "Engine/Base/Diagnostics.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/ParticleSettings.h"

#include <numbers>
#include <random>

namespace engine {

namespace {

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float life = 0;
    float startSize = 0;
    float endSize = 0;
    float spin = 0;
};

Vec2 direction(float degrees)
{
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    return {std::cos(radians), std::sin(radians)};
}

} // namespace

// Keeps the particles and the clock of emission. Between calls of advance(), each particle's life
// is above 0 and its age below its life, which quadOf() relies on when it divides.
class ParticleSystem::Emitter {
public:
    void restart()
    {
        particles.clear();
        active = true;
        elapsed_ = 0;
        owed_ = 0;
    }

    void advance(float dt)
    {
        for (Particle& particle : particles) {
            particle.age += dt;
            particle.velocity += settings.gravity * dt;
            particle.position += particle.velocity * dt;
        }
        // Removing the dead before emitting frees their room for births in the same step.
        std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.life; });
        if (active && dt > 0)
            emit(dt);
    }

    VertexQuad quadOf(const Particle& particle, float opacity) const
    {
        const float progress = particle.age / particle.life;
        const auto channel = [&](float ColorF::*member, float factor = 1) {
            return static_cast<int>(std::lerp(settings.startColor.*member, settings.endColor.*member, progress) *
                                    factor * 255);
        };
        const Color4 color(channel(&ColorF::r), channel(&ColorF::g), channel(&ColorF::b), channel(&ColorF::a, opacity));
        // One vector holds both turn and size. The minus makes a positive spin clockwise: 90
        // degrees a second, after one second at size 16, gives about (0, -16).
        const Vec2 across =
            direction(-particle.spin * particle.age) * std::lerp(particle.startSize, particle.endSize, progress);
        const Transform placement{across.x, across.y, -across.y, across.x, particle.position.x, particle.position.y};

        VertexQuad quad = makeQuad({-0.5, -0.5, 1, 1}, color.premultiplied());
        for (Vertex& vertex : quad)
            vertex.position = placement.apply(vertex.position);
        return quad;
    }

    ParticleSettings settings;
    std::vector<Particle> particles;
    bool active = false;

private:
    void emit(float dt)
    {
        const auto room = static_cast<float>(settings.count - static_cast<int>(particles.size()));
        // At 50 a second, a step of 0.05 owes 2.5: two are born and 0.5 is carried over. The limit
        // to the free room keeps a full emitter from saving up births for later. A particle whose
        // drawn life is not above 0 is dropped but still paid for.
        for (owed_ = std::min(owed_ + settings.rate * dt, room); owed_ >= 1; --owed_) {
            if (const Particle particle = newParticle(); particle.life > 0)
                particles.push_back(particle);
        }
        // Counted after emitting, so the step that reaches the duration still emits in full.
        elapsed_ += dt;
        active = settings.duration < 0 || elapsed_ < settings.duration;
    }

    Particle newParticle()
    {
        Particle particle;
        particle.position.x = pick({0, settings.positionVariance.x});
        particle.position.y = pick({0, settings.positionVariance.y});
        const Vec2 heading = direction(pick(settings.angle));
        particle.velocity = heading * pick(settings.speed);
        particle.life = pick(settings.life);
        particle.startSize = std::max(pick(settings.startSize), 0.f);
        // Without an end size, the particle's own drawn start size is kept; there is no second
        // draw.
        particle.endSize = settings.endSize ? std::max(pick(*settings.endSize), 0.f) : particle.startSize;
        particle.spin = pick(settings.spin);
        return particle;
    }

    // Evenly spread: {90, 10} gives 80 to 100.
    float pick(ParticleSettings::Range range)
    {
        return range.value + range.variance * std::uniform_real_distribution<float>(-1, 1)(random_);
    }

    /// Seeded alike every time, so that a frame can be reproduced.
    std::mt19937 random_;
    float elapsed_ = 0;
    /// The fraction of a particle carried over to the next frame.
    float owed_ = 0;
};

ParticleSystem::ParticleSystem() : emitter_(std::make_unique<Emitter>()) {}

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithFile(const std::string& file)
{
    const auto xml = fileUtils().readFile(file);
    auto settings = xml ? ParticleSettings::parse(*xml) : std::nullopt;
    if (!settings) {
        reportAssetProblem(xml ? AssetProblem::DamagedFile : AssetProblem::MissingFile, file);
        return false;
    }
    Texture* texture = textureCache().addImage(settings->texture);
    if (!texture)
        return false;
    // The material and emitter are untouched up to here, so a failed load leaves the running
    // effect as it was.
    material_ = {.texture = texture, .blend = settings->additive ? kBlendAdditive : kBlendPremultiplied};
    emitter_->settings = std::move(*settings);
    resetSystem();
    return true;
}

void ParticleSystem::stopSystem()
{
    emitter_->active = false;
}

void ParticleSystem::resetSystem()
{
    emitter_->restart();
}

bool ParticleSystem::isActive() const
{
    return emitter_->active;
}

int ParticleSystem::getParticleCount() const
{
    return static_cast<int>(emitter_->particles.size());
}

void ParticleSystem::setPositionVariance(Vec2 variance)
{
    emitter_->settings.positionVariance = variance;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float dt)
{
    emitter_->advance(dt);
    // Comes last, because leaving the parent may destroy the node.
    if (autoRemove_ && !isActive() && getParticleCount() == 0)
        removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const Transform& nodeToWorld)
{
    if (!renderer.isRasterising())
        return;
    for (const Particle& particle : emitter_->particles)
        renderer.addQuad(material_, emitter_->quadOf(particle, getDisplayedOpacity() / 255.f), nodeToWorld,
                         getGlobalZOrder());
}

} // namespace engine
