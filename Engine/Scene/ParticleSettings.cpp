/*
 * Turns property-list text into the settings an emitter runs on. parse() reads the texture, life
 * and count first and gives nothing if one of them is unusable; the other keys each have a
 * default. Some defaults come from values read earlier, so the order of the reads matters.
 */
#include "Engine/Scene/ParticleSettings.h"

#include "Engine/Files/PropertyList.h"

namespace engine {

namespace {

using Range = ParticleSettings::Range;

// Numbers after the second are ignored, and a lone number gets variance 0: "5" gives {5, 0}.
std::optional<Range> readRange(const PropertyList& value)
{
    const std::vector<float> numbers = value.numbers();
    if (numbers.empty())
        return std::nullopt;
    return Range{numbers[0], numbers.size() > 1 ? numbers[1] : 0};
}

Vec2 readPoint(const PropertyList& value)
{
    const std::vector<float> numbers = value.numbers();
    return numbers.size() == 2 ? Vec2(numbers[0], numbers[1]) : Vec2();
}

// Anything but four numbers gives the whole fallback; channels are not filled in one by one.
ColorF readColor(const PropertyList& value, ColorF fallback)
{
    std::vector<float> channels = value.numbers();
    for (float& channel : channels)
        channel = std::clamp(channel, 0.f, 1.f);
    return channels.size() == 4 ? ColorF{channels[0], channels[1], channels[2], channels[3]} : fallback;
}

} // namespace

std::optional<ParticleSettings> ParticleSettings::parse(std::string_view xml)
{
    const auto parsed = PropertyList::parse(xml);
    if (!parsed)
        return std::nullopt;
    const PropertyList& file = *parsed;

    ParticleSettings settings;
    settings.texture = file["texture"].text();
    settings.life = readRange(file["life"]).value_or(Range());
    const float count = file["count"].number();
    // The upper limit is tested while the count is a float, as converting one too large for int is
    // undefined.
    if (settings.texture.empty() || settings.life.value <= 0 || count < 1 || count > kMaxCount)
        return std::nullopt;

    settings.count = static_cast<int>(count);
    settings.additive = file["additive"].text() == "true";
    // Life is above 0 here, so the division holds: 100 particles living 2 seconds give 50 a
    // second.
    settings.rate = std::max(file["rate"].number(count / settings.life.value), 0.f);
    settings.duration = file["duration"].number(settings.duration);
    settings.angle = readRange(file["angle"]).value_or(settings.angle);
    settings.speed = readRange(file["speed"]).value_or(settings.speed);
    settings.gravity = readPoint(file["gravity"]);
    settings.positionVariance = readPoint(file["positionVariance"]);
    settings.startSize = readRange(file["startSize"]).value_or(settings.startSize);
    settings.endSize = readRange(file["endSize"]);
    settings.spin = readRange(file["spin"]).value_or(settings.spin);
    const ColorF start = settings.startColor = readColor(file["startColor"], settings.startColor);
    settings.endColor = readColor(file["endColor"], {start.r, start.g, start.b, 0});
    return settings;
}

} // namespace engine
