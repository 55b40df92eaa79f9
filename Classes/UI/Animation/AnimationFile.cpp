/*
 * Turns the JSON text of an animation into a shared, read-only list of keyframes and finds
 * labelled runs in it. Parsing fills the stage size, the frames and the fullscreen flag through
 * small readers, which leave a field's default in place when the value is not of a kind they
 * accept. Searching then works on the finished list alone and answers with indices into it.
 */
#include "UI/Animation/AnimationFile.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelFactory.h"

#include <algorithm>
#include <limits>
#include <mutex>

namespace velloquin {

namespace {

template <class Number>
Number clampedTo(double value)
{
    using Limits = std::numeric_limits<Number>;
    // Clamped while still a double, because casting an out-of-range value to an integer is
    // undefined: 3000000000 becomes 2147483647 for a 32-bit field.
    return static_cast<Number>(std::clamp<double>(value, Limits::lowest(), Limits::max()));
}

template <class Number>
void readNumber(const GameJSONValue& value, Number& field)
{
    if (value.IsNumber())
        field = clampedTo<Number>(value.GetDouble());
}

void readText(const GameJSONValue& value, std::string& field)
{
    if (value.IsString())
        field = value.GetString();
}

/// Keeps the low eight bits, so 300 is 44; only a negative decimal stops at 0.
void readAlpha(const GameJSONValue& value, std::uint8_t& alpha)
{
    // The two branches differ below zero: -1.0 gives 0, while a whole -1 wraps to 255.
    if (value.IsDouble())
        alpha = static_cast<std::uint8_t>(clampedTo<std::uint32_t>(value.GetDouble()));
    else if (value.IsNumber())
        alpha = static_cast<std::uint8_t>(value.GetInt64());
}

VQAnimationFrame readFrame(const GameJSONValue& json)
{
    VQAnimationFrame frame;
    readText(json["label"], frame.label);
    readText(json["effect"], frame.effect);
    readNumber(json["effect_strength"], frame.effectStrength);
    readNumber(json["frame"], frame.frame);
    readNumber(json["time"], frame.time);
    readNumber(json["x"], frame.x);
    readNumber(json["y"], frame.y);
    readNumber(json["scaleX"], frame.scaleX);
    readNumber(json["scaleY"], frame.scaleY);
    readNumber(json["w"], frame.width);
    readNumber(json["h"], frame.height);
    readAlpha(json["alpha"], frame.alpha);
    readNumber(json["anchorX"], frame.anchorX);
    readNumber(json["anchorY"], frame.anchorY);
    frame.y = -frame.y;
    // Runs after the read, so a strength of 0.4 from the file is raised to 1 as well.
    frame.effectStrength = std::max(frame.effectStrength, 1.f);
    return frame;
}

/// Moves are divided by the stage's size, so a side that is missing or not positive keeps its default.
void readStageSide(const GameJSONValue& value, std::int32_t& side)
{
    if (value.GetInt() > 0)
        side = value.GetInt();
}

} // namespace

std::shared_ptr<const AnimationFile> AnimationFile::parse(const std::string& text)
{
    GameJSONDocument document;
    {
        // The shared lock covers only the parse; the reads below touch just the local document.
        const std::lock_guard lock(ModelFactory::jsonMutex);
        if (!document.Parse(text))
            return nullptr;
    }

    auto file = std::make_shared<AnimationFile>();
    readStageSide(document["stageInfo"]["w"], file->stageWidth);
    readStageSide(document["stageInfo"]["h"], file->stageHeight);
    // File order is kept without sorting, and findRun depends on it.
    for (const auto& keyframe : document["keyframes"].elements())
        file->frames.push_back(readFrame(keyframe));
    for (const auto& flag : document["flags"].elements())
        file->fullscreen |= flag.GetString() == "fullscreen";
    return file;
}

// Labels "in", "in", "loop", "in" give {0, 2} for "in"; the later frame is not part of the run. A
// run that reaches the last frame ends at the list's size, and an absent label gives no run.
std::optional<AnimationFile::Run> AnimationFile::findRun(const std::string& label) const
{
    const auto hasLabel = [&](const VQAnimationFrame& frame) { return frame.label == label; };
    const auto first = std::find_if(frames.begin(), frames.end(), hasLabel);
    if (first == frames.end())
        return std::nullopt;
    const auto last = std::find_if_not(first, frames.end(), hasLabel);
    return Run{static_cast<int>(first - frames.begin()), static_cast<int>(last - frames.begin())};
}

} // namespace velloquin
