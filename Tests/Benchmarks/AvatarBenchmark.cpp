#include "Avatar/Avatar.h"
#include "Avatar/GarmentManager.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/AvatarStage.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace velloquin;

namespace {

/// With the figure's hair and makeup, a look of ten garments, with pieces in most groups.
constexpr const char* kLook[] = {"shirt",     "wide_pants", "pumps",           "blazer",
                                 "slim_belt", "fedora",     "cat_eye_glasses", "neck_scarf"};
/// Tried on over the look, in place of its shirt, as a tap in the dressing room does.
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

    /// Paints every group of the look again: each garment comes off and goes back on, and the figure is drawn anew.
    /// Built-ins go back on without a version, the others with their catalogue's, as the dressing room puts them on.
    void rebuildEveryGroup()
    {
        const std::vector<engine::Ref<Garment>> worn = avatar().getGarments();
        std::vector<int> versions;
        for (const auto& garment : worn) {
            versions.push_back(garment->isDefault ? kNoGarmentVersion
                                                  : GarmentManager::getCatalogueVersion(garment->id));
            avatar().RemoveGarment(garment, false);
        }
        avatar().addGarmentsToSlot(worn, versions, true, false);
        avatar().getFigureTexture();
    }

    /// The picture drawn on each layer, by name with its version.
    std::map<int, std::string> piecesOnShow() const
    {
        std::map<int, std::string> pieces;
        for (const auto& garment : stage->avatar().getGarments()) {
            for (const Garment::Piece& piece : garment->pieces) {
                const std::string name = stage->avatar().getGarmentPieceInfoForLayer(piece.layer).fileName;
                if (!isIconFileName(name))
                    pieces[piece.layer] = name;
            }
        }
        return pieces;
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
    const std::map<int, std::string> lookOnShow = figure.piecesOnShow();

    const double everyGroup = yardstick::seconds([&] { figure.rebuildEveryGroup(); });
    if (figure.piecesOnShow() != lookOnShow) {
        std::fprintf(stderr, "Putting the look on again changed its pictures.\n");
        std::exit(1);
    }
    // Each try-on is followed by putting the shirt back, untimed, so that every one is made over the same look.
    const int shirt = look.front();
    const double oneGarment = yardstick::seconds([&] { figure.putOn({triedOn}); }, [&] { figure.putOn({shirt}); });

    const std::string version = std::to_string(interfaceVersion);
    yardstick::report("try_on_one_garment_v" + version, oneGarment, everyGroup, 0.5);
    yardstick::report("try_on_one_garment_v" + version + "_frames", oneGarment, kSixFrames, 1);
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
