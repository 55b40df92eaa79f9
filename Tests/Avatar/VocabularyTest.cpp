/*
 * Checks the fixed tables that turn names into slot, layer, suffix, mesh, skin and makeup values,
 * including what they give for unknown input. The last test checks instead that building the
 * registry seeds the process-wide random generator from the clock; it depends on the order of its
 * calls, because it reads and reseeds that same generator.
 */
#include "Avatar/GarmentManager.h"
#include "Engine/Base/Clock.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace velloquin {
namespace {

// Slots and layers come out of the same lookup; a name that is not in it, the empty one included,
// gives `kLayerUnknown`.
TEST(Vocabulary, NamesBecomeSlotsAndLayersAndEverythingElseIsUnknown)
{
    const struct {
        const char* name;
        int number;
    } cases[] = {
        {"underwear", kSlotUnderwear},
        {"upper_base", kSlotUpperBase},
        {"earrings", kSlotEarrings},
        {"makeup_makeup", kLayerMakeup},
        {"upper_base_tight_wrist_top", kLayerTop},
        {"full_body_loose_wrist_bottom", kLayerLoosePants},
        {"upper_base_loose_wrist_bottom", kLayerTopHem},
        {"hat_front", kLayerHatFront},
        {"detail", kLayerUnknown},
        {"real", kLayerUnknown},
        {"", kLayerUnknown},
    };
    for (const auto& [name, number] : cases)
        EXPECT_EQ(GarmentManager::getEnumForString(name), number) << name;
}

TEST(Vocabulary, LayersHaveSuffixesAndPiecesMeshesOrNone)
{
    EXPECT_EQ(GarmentManager::getSuffixForLayer(kLayerJacket), "top");
    EXPECT_EQ(GarmentManager::getSuffixForLayer(kLayerLoosePants), "base");
    EXPECT_EQ(GarmentManager::getSuffixForLayer(kLayerTopHem), "bottom");
    EXPECT_EQ(GarmentManager::getSuffixForLayer(kLayerBagBack), "back");
    // Numbers without a suffix give the word "none", not an empty string.
    for (const int layer : {0, 30, 34, 56, 60})
        EXPECT_EQ(GarmentManager::getSuffixForLayer(layer), "none") << layer;

    EXPECT_EQ(GarmentManager::getMeshForString("upper_outer_left"), "jacket_left");
    // The mesh does not simply follow the ending of the name: this back piece uses a front mesh.
    EXPECT_EQ(GarmentManager::getMeshForString("hair_accessory_back"), "hair_front");
    EXPECT_EQ(GarmentManager::getMeshForString("upper_mid_collar"), "none");
    EXPECT_EQ(GarmentManager::getMeshForString("upper_base"), "none");
}

TEST(Vocabulary, SkinsNameTheirSuffixAndMakeupWithAFallbackForOthers)
{
    const GarmentManager::Skin fair = GarmentManager::getSkinMapValueFor(3);
    EXPECT_EQ(fair.suffix, "_fair");
    EXPECT_EQ(fair.hairId, 207);
    // Both numbers fall back to the same skin, so a caller gets usable values for them too.
    for (const int skin : {0, 7}) {
        const GarmentManager::Skin other = GarmentManager::getSkinMapValueFor(skin);
        EXPECT_EQ(other.suffix, "_medium_dark");
        EXPECT_EQ(other.hairId, 299);
    }

    const struct {
        const char* suffix;
        int makeupId;
    } makeups[] = {{"_dark", 619},  {"_fair", 620}, {"_light_olive", 621}, {"_medium_dark", 622},
                   {"_olive", 623}, {"_tan", 624},  {"_green", 0},         {"", 0}};
    for (const auto& [suffix, makeupId] : makeups)
        EXPECT_EQ(GarmentManager::getDefaultMakeup(suffix), makeupId) << suffix;
    EXPECT_EQ(GarmentManager::getDefaultHair(true), 207);
    EXPECT_EQ(GarmentManager::getDefaultHair(false), GarmentManager::kBuiltInHair);
}

TEST(Registry, ANewRegistrySeedsTheRandomGeneratorFromTheClockOnce)
{
    constexpr std::int64_t kLaunch = 1'700'000'000;
    // Works out the expected draw by seeding anew and dropping `skipped` values. It resets the
    // generator that the registry uses, so the real draws must be taken before it is called.
    const auto drawsAfterSeeding = [](std::int64_t seed, int skipped) {
        srand48(static_cast<long>(seed));
        for (int draw = 0; draw < skipped; ++draw)
            lrand48();
        return lrand48();
    };
    engine::Clock::freeze();
    // An earlier test may have built the registry already; without this the call below would not
    // seed.
    GarmentManager::GarmentManagerTeardown();

    engine::Clock::setWallSeconds(kLaunch);
    GarmentManager::singleton();
    const long first = lrand48();
    // The clock moves on so that a second seeding would show: it would start the sequence of
    // `kLaunch + 1` instead of giving the second value of `kLaunch`.
    engine::Clock::setWallSeconds(kLaunch + 1);
    GarmentManager::singleton();
    const long second = lrand48();
    EXPECT_EQ(first, drawsAfterSeeding(kLaunch, 0));
    EXPECT_EQ(second, drawsAfterSeeding(kLaunch, 1)) << "only the first call seeds";

    GarmentManager::GarmentManagerTeardown();
    engine::Clock::setWallSeconds(kLaunch + 60);
    GarmentManager::singleton();
    const long afterRebuild = lrand48();
    EXPECT_EQ(afterRebuild, drawsAfterSeeding(kLaunch + 60, 0)) << "a rebuilt registry seeds again";
    // Rules out that the old seed was used again, which the later time makes visible.
    EXPECT_NE(afterRebuild, drawsAfterSeeding(kLaunch, 0));

    // Leaves no registry and no frozen clock to the tests that follow.
    GarmentManager::GarmentManagerTeardown();
    engine::Clock::unfreeze();
}

} // namespace
} // namespace velloquin
