// The garments and skins that ship with the game.

#include "Avatar/GarmentManager.h"

namespace velloquin {
namespace {

// The suffix both identifies a skin and begins the file names of its two makeups; the ids are the
// ones those makeups are registered under.
struct SkinEntry {
    const char* suffix;
    int goldenEyesId;
    int killingSoftlyId;
};

/// In the order of their numbers.
constexpr SkinEntry kSkins[GarmentManager::kSkinCount] = {
    {"_olive", 623, 1408},       {"_light_olive", 621, 1410}, {"_fair", 620, 1411},
    {"_medium_dark", 622, 1407}, {"_dark", 619, 1406},        {"_tan", 624, 1409},
};
constexpr int kUnknownSkinHairId = 299;
constexpr engine::Vec2 kGoldenEyesOffset{380, 0};
constexpr engine::Vec2 kKillingSoftlyOffset{480, 40};

} // namespace

// The id is the registry's key, while catalogueId is what the garment reports as its catalogue
// entry. They differ for the hairs: one is registered as kBuiltInShortHair but carries 292. The
// one mesh name applies to all the pieces.
struct GarmentManager::BuiltIn {
    struct Piece {
        GarmentLayer layer;
        std::string picture;
        engine::Vec2 offset;
    };

    int id;
    int catalogueId;
    GarmentSlot slot;
    const char* mesh;
    std::vector<Piece> pieces;
};

GarmentManager::Skin GarmentManager::getSkinMapValueFor(int skin)
{
    // Skins are numbered from 1, so skin 3 reads kSkins[2], "_fair". Numbers outside the range, 0
    // included, get the fallback suffix and a different hair.
    if (skin < 1 || skin > kSkinCount)
        return {"_medium_dark", kUnknownSkinHairId};
    return {kSkins[skin - 1].suffix, kDefaultHairId};
}

int GarmentManager::getDefaultMakeup(std::string_view skinSuffix)
{
    for (const SkinEntry& skin : kSkins) {
        // Compares the characters, not the pointers, because one side is a string_view.
        if (skin.suffix == skinSuffix)
            return skin.goldenEyesId;
    }
    return 0;
}

void GarmentManager::registerBuiltIns()
{
    const BuiltIn garments[] = {
        {kBuiltInUnderwear, kBuiltInUnderwear, kSlotUnderwear, "underwear", {{kLayerUnderwear, "underwear"}}},
        {kBuiltInBra, kBuiltInBra, kSlotBra, "bra", {{kLayerBra, "bra"}}},
        {kBuiltInHair,
         kDefaultHairId,
         kSlotHair,
         "hair_front",
         {{kLayerHairFront, "avatar_hair_front", {440, 40}}, {kLayerHairBack, "avatar_hair_back", {440, 160}}}},
        {kBuiltInTutorialHair,
         205,
         kSlotHair,
         "hair_front",
         {{kLayerHairFront, "avatar_hair_nuf_front", {440, 40}}, {kLayerHairBack, "avatar_hair_nuf_back", {440, 160}}}},
        {kBuiltInShortHair, 292, kSlotHair, "hair_front", {{kLayerHairFront, "avatar_hair", {488, 60}}}},
        {kBuiltInTop, kBuiltInTop, kSlotUpperBase, kNoMesh, {{kLayerTop, "2015_SPRING_22110_top_midsize"}}},
    };
    for (const BuiltIn& garment : garments)
        registerBuiltIn(garment);

    // Each skin adds two makeups: "_olive" registers "_olive_golden_eyes" as 623 and
    // "_olive_killing_softly" as 1408.
    for (const SkinEntry& skin : kSkins) {
        registerMakeup(skin.goldenEyesId, std::string(skin.suffix) + "_golden_eyes", kGoldenEyesOffset);
        registerMakeup(skin.killingSoftlyId, std::string(skin.suffix) + "_killing_softly", kKillingSoftlyOffset);
    }
}

Garment* GarmentManager::createModernDefaultMakeup(std::string_view skinSuffix)
{
    const int id = getDefaultMakeup(skinSuffix);
    // An unknown suffix gives null. A known one registers a fresh garment, which replaces the one
    // held under that id.
    return id == 0 ? nullptr : registerMakeup(id, std::string(skinSuffix) + "_golden_eyes", kGoldenEyesOffset);
}

Garment* GarmentManager::registerMakeup(int id, const std::string& picture, engine::Vec2 offset)
{
    return registerBuiltIn({id, id, kSlotMakeup, "makeup", {{kLayerMakeup, picture, offset}}});
}

Garment* GarmentManager::registerBuiltIn(const BuiltIn& builtIn)
{
    std::vector<Garment::Piece> pieces;
    for (const BuiltIn::Piece& piece : builtIn.pieces) {
        // Offset and mesh are stored under the full name, suffix and extension included, for
        // instance "underwear_hd.png". loadGarmentPiece looks them up by the piece's file name, so
        // the two must match exactly.
        const std::string fileName = piece.picture + getScreenSuffix();
        pieces.push_back({piece.layer, fileName});
        addOffsetToGarmentPiece(fileName, piece.offset);
        addMeshToGarmentPiece(fileName, builtIn.mesh);
    }
    Garment* garment = createAndAddGarment(std::move(pieces), builtIn.slot, builtIn.id);
    garment->catalogueId = builtIn.catalogueId;
    garment->isDefault = true;
    // Has to follow createAndAddGarment, which may just have recorded the catalogue's version for
    // this id; the built-in picture is to be loaded without one.
    setVersionForID(builtIn.id, kNoGarmentVersion);
    return garment;
}

} // namespace velloquin
