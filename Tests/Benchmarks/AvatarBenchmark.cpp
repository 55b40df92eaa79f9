#include "Avatar/Avatar.h"
#include "Avatar/GarmentManager.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/AvatarStage.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"

#include <optional>
#include <string>
#include <vector>

using namespace velloquin;

namespace {

/// A whole look, with pieces in most groups, and one garment to put on and take off over it.
constexpr const char* kLook[] = {"shirt", "wide_pants", "pumps", "blazer", "slim_belt", "fedora"};
constexpr const char* kTriedOn = "tee";
/// Six frames at 60 a second.
constexpr double kSixFrames = 0.100;

class Figure {
public:
    explicit Figure(int interfaceVersion) : server({.interfaceVersion = interfaceVersion}), game(&server)
    {
        game.launch();
        stage.emplace(game, server);
    }

    Avatar& avatar() { return stage->avatar(); }

    /// Puts on the garments whose art is already on disk, and waits for the figure to be drawn anew.
    void putOn(const std::vector<int>& ids)
    {
        std::vector<engine::Ref<Garment>> garments;
        std::vector<int> versions;
        for (const int id : ids) {
            garments.emplace_back(GarmentManager::singleton()->getGarmentForID(id));
            versions.push_back(GarmentManager::getCatalogueVersion(id));
        }
        avatar().addGarmentsToSlot(garments, versions, true, false);
        avatar().getFigureTexture();
    }

    void takeOff(int id)
    {
        avatar().RemoveGarment(GarmentManager::singleton()->getGarmentForID(id), true);
        game.settle();
        avatar().getFigureTexture();
    }

    std::vector<int> fetchLook()
    {
        std::vector<int> ids;
        for (const char* cut : kLook)
            ids.push_back(stage->idOf(cut));
        for (const int id : ids)
            stage->fetch(id);
        return ids;
    }

    test::TestServer server;
    test::GameDriver game;
    std::optional<test::AvatarStage> stage;
};

void measureTryOn(int interfaceVersion)
{
    Figure figure(interfaceVersion);
    const std::vector<int> look = figure.fetchLook();
    const int triedOn = figure.stage->idOf(kTriedOn);
    figure.stage->fetch(triedOn);
    figure.putOn(look);

    const double everyGroup = yardstick::seconds([&] {
        figure.avatar().setTuck(!figure.avatar().isTucked(), false);
        for (const int id : look)
            figure.avatar().RemoveGarment(GarmentManager::singleton()->getGarmentForID(id), false);
        figure.putOn(look);
    });
    const double oneGarment = yardstick::seconds([&] {
        figure.putOn({triedOn});
        figure.takeOff(triedOn);
    });
    const std::string version = std::to_string(interfaceVersion);
    // Each run puts the garment on and takes it off again, so half of it is one try-on.
    yardstick::report("try_on_one_garment_v" + version, oneGarment / 2, everyGroup, 0.5);
    yardstick::report("try_on_one_garment_v" + version + "_frames", oneGarment / 2, kSixFrames, 1);
}

void measureManyTryOns(int interfaceVersion)
{
    Figure figure(interfaceVersion);
    const std::vector<int> look = figure.fetchLook();
    const auto tryOn = [&](int times) {
        for (int i = 0; i < times; ++i) {
            const int id = look[i % look.size()];
            figure.putOn({id});
            figure.takeOff(id);
        }
    };
    tryOn(100);
    const double texturesAfterHundred = static_cast<double>(engine::Texture::liveCount());
    tryOn(900);
    const double texturesAfterThousand = static_cast<double>(engine::Texture::liveCount());
    const double cachedMebibytes = engine::textureCache().checkCachedTextureInfo();

    const std::string version = std::to_string(interfaceVersion);
    yardstick::report("textures_after_1000_try_ons_v" + version, texturesAfterThousand, texturesAfterHundred, 1,
                      yardstick::Unit::Count);
    yardstick::report("texture_mib_after_1000_try_ons_v" + version, cachedMebibytes,
                      GarmentManager::getTextureMemoryCap(), 1, yardstick::Unit::Count);
}

} // namespace

YARDSTICK(TryOnClassicAvatar)
{
    measureTryOn(2);
}

YARDSTICK(TryOnModernAvatar)
{
    measureTryOn(3);
}

YARDSTICK(ManyTryOnsClassicAvatar)
{
    measureManyTryOns(2);
}

YARDSTICK(ManyTryOnsModernAvatar)
{
    measureManyTryOns(3);
}
