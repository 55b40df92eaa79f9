// Any bytes as a sprite sheet's property list, and as a particle file.
#include "Engine/Base/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene/Sprite.h"
#include "Tests/Support/Folders.h"

#include <cstdlib>

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const test::TemporaryFolder folder;
    // Discards the log, which malformed input could otherwise fill on run after run.
    setLogSink([](LogLevel, std::string_view, std::string_view) {});
    const std::string file = folder.path() / "input.plist";
    FileUtils::writeFile(file, {reinterpret_cast<const char*>(data), size});
    // Cached under the name that the sheet is loaded with below; its 64 by 64 size gives the
    // bounds for the frame.
    textureCache().addImage(make<Image>(64, 64), "sheet.png");

    SpriteFrameCache frames;
    if (frames.addSpriteFramesWithFile(file, "sheet.png") && frames.hasSpriteFrame("star")) {
        const Rect shown = make<Sprite>(frames.getSpriteFrameByName("star"))->getTextureRect();
        // A frame that starts at x 60 and is 8 wide ends at 68, past the sheet's 64, and aborts.
        if (!Rect(0, 0, 64, 64).contains({shown.maxX(), shown.maxY()}))
            std::abort();
    }
    frames.removeUnusedSpriteFrames();

    // The same file is read again as particles, which then run for three steps of half a second.
    if (const auto particles = make<ParticleSystem>(); particles->initWithFile(file)) {
        for (int frame = 0; frame < 3; ++frame)
            particles->update(0.5f);
    }
    return 0;
}
