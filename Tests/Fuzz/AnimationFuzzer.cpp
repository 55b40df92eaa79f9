// Any text either gives no animation, or one whose every run can be played and killed.

#include "Engine/Actions/ActionManager.h"
#include "Engine/Base/ReleasePool.h"
#include "UI/Animation/AnimationManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Widgets/PlacableContainer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace velloquin;

// Parses the input once, then plays the labels of its first 16 frames at most, one after another,
// on a single shared actor. Each label gets a new VQAnimation over the same parsed file, runs for
// 16 steps of 0.25, 4 seconds in all, and is killed before the next begins. The final count of 1
// means that only the local handle still holds the actor.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = AnimationFile::parse({reinterpret_cast<const char*>(data), size});
    if (!file)
        return 0;

    constexpr std::size_t kFramesTried = 16;
    Placer::setStage(1536, 2048);
    const engine::ReleasePool pool;
    const auto actor = engine::make<PlacableContainer>();
    actor->onEnter();
    for (std::size_t index = 0; index < std::min(file->frames.size(), kFramesTried); ++index) {
        const auto animation = engine::make<VQAnimation>("animation_fuzzed", file);
        animation->setAnimActor(actor);
        // The flag alternates with the index: false for frame 0, true for frame 1.
        if (!animation->playAnimationLabel(file->frames[index].label, index % 2 == 1))
            std::abort();
        for (std::size_t step = 0; step < kFramesTried; ++step)
            engine::actionManager().update(0.25f);
        AnimationManager::getInstance()->killAllAnimations();
    }
    actor->onExit();
    if (actor->getReferenceCount() != 1)
        std::abort();
    return 0;
}
