// The fixed vocabulary that turns the catalogue's names into slots, layers and meshes.

#include "Avatar/GarmentManager.h"

#include <algorithm>

namespace velloquin {
namespace {

// A name's position is the number that getEnumForString answers: "underwear" is 0, "shoes" is 5.
// Inserting or moving a name renumbers those after it, so the order has to stay in step with the
// slot constants.
constexpr std::string_view kSlotNames[] = {
    "underwear", "bra",       "makeup",         "lower_base", "lower_mid", "shoes", "lower_outer", "upper_base",
    "gloves",    "upper_mid", "upper_outer",    "full_body",  "one_piece", "bag",   "bracelet",    "necklace",
    "scarf",     "hair",      "hair_accessory", "hat",        "belt",      "rings", "glasses",     "earrings"};

// One row ties a piece name to the layer it is drawn on, to the suffix of that layer and to the
// mesh that bends it. The suffix is set by hand and need not be the end of the name:
// "full_body_loose_wrist_bottom" has "base", and "upper_outer_base" has "top".
struct PieceName {
    std::string_view name;
    GarmentLayer layer;
    const char* layerSuffix;
    const char* mesh;
};

// Several names may share a layer, and a search by layer stops at the first of them. That works
// because rows with the same layer carry the same suffix, which a new row must keep to. Their
// meshes can differ: on kLayerTop, "full_body_loose_wrist_top" bends with "dress" but
// "upper_base_loose_wrist_top" with "top". A mesh is therefore looked up by name and not by layer.
constexpr PieceName kPieceNames[] = {
    {"makeup_makeup", kLayerMakeup, "makeup", "makeup"},
    {"hat_back", kLayerHatBack, "back", "hat_back"},
    {"hair_accessory_back", kLayerHairAccessoryBack, "back", "hair_front"},
    {"hair_behind_torso", kLayerHairBehindTorso, "back", "hair_front"},
    {"hair_back", kLayerHairBack, "back", "hair_front"},
    {"upper_outer_back", kLayerJacketBack, "back", "jacket_top"},
    {"upper_mid_back", kLayerVestBack, "back", "vest_top"},
    {"full_body_loose_wrist_back", kLayerTopBack, "back", "dress"},
    {"full_body_tight_wrist_back", kLayerTopBack, "back", "dress"},
    {"upper_base_loose_wrist_back", kLayerTopBack, "back", "dress"},
    {"upper_base_tight_wrist_back", kLayerTopBack, "back", "dress"},
    {"lower_outer_loose_pants_back", kLayerLoosePantsBack, "back", "dress"},
    {"lower_outer_tight_pants_back", kLayerTightPantsBack, "back", "dress"},
    {"underwear_base", kLayerUnderwear, "base", "underwear"},
    {"lower_base_base", kLayerLowerBase, "base", "pants"},
    {"bra_top", kLayerBra, "top", "bra"},
    {"one_piece_top", kLayerBra, "top", "one_piece"},
    {"full_body_loose_wrist_right_back", kLayerTopRightBack, "right", "right"},
    {"full_body_tight_wrist_right_back", kLayerTopRightBack, "right", "right"},
    {"upper_base_loose_wrist_right_back", kLayerTopRightBack, "right", "right"},
    {"upper_base_tight_wrist_right_back", kLayerTopRightBack, "right", "right"},
    {"upper_mid_right_back", kLayerVestRightBack, "right", "right"},
    {"upper_outer_right_back", kLayerJacketRightBack, "right", "right"},
    {"full_body_tight_wrist_right", kLayerTightSleeveRight, "right", "right"},
    {"upper_base_tight_wrist_right", kLayerTightSleeveRight, "right", "right"},
    {"gloves_right", kLayerGloveRight, "right", "gloves_right"},
    {"full_body_loose_wrist_right", kLayerLooseSleeveRight, "right", "right"},
    {"upper_base_loose_wrist_right", kLayerLooseSleeveRight, "right", "right"},
    {"upper_mid_right", kLayerVestRight, "right", "vest_right"},
    {"upper_outer_right", kLayerJacketRight, "right", "jacket_right"},
    {"lower_mid_base", kLayerLeggings, "base", "pants"},
    {"shoes_below_pant_base", kLayerShoesBelowPants, "base", "shoes"},
    {"lower_outer_tight_pants_base", kLayerTightPants, "base", "pants"},
    {"shoes_above_pant_base", kLayerShoesAbovePants, "base", "shoes"},
    {"full_body_loose_wrist_bottom", kLayerLoosePants, "base", kNoMesh},
    {"full_body_tight_wrist_bottom", kLayerLoosePants, "base", kNoMesh},
    {"lower_outer_loose_pants_base", kLayerLoosePants, "base", "pants"},
    {"lower_outer_loose_pants_loop", kLayerBeltLoops, "loop", "pants"},
    {"lower_outer_tight_pants_loop", kLayerBeltLoops, "loop", "pants"},
    {"upper_base_loose_wrist_bottom", kLayerTopHem, "bottom", kNoMesh},
    {"upper_base_tight_wrist_bottom", kLayerTopHem, "bottom", kNoMesh},
    {"full_body_loose_wrist_top", kLayerTop, "top", "dress"},
    {"full_body_tight_wrist_top", kLayerTop, "top", "dress"},
    {"upper_base_loose_wrist_top", kLayerTop, "top", "top"},
    {"upper_base_tight_wrist_top", kLayerTop, "top", "top"},
    {"upper_mid_top", kLayerVest, "top", "vest_top"},
    {"necklace_base", kLayerNecklace, "base", "necklace"},
    {"belt_base", kLayerBelt, "base", "belt"},
    {"upper_outer_base", kLayerJacket, "top", "jacket_top"},
    {"upper_outer_top", kLayerJacket, "top", "jacket_top"},
    {"bag_back", kLayerBagBack, "back", "clutch"},
    {"full_body_loose_wrist_left_back", kLayerTopLeftBack, "left", "left"},
    {"full_body_tight_wrist_left_back", kLayerTopLeftBack, "left", "left"},
    {"upper_base_loose_wrist_left_back", kLayerTopLeftBack, "left", "left"},
    {"upper_base_tight_wrist_left_back", kLayerTopLeftBack, "left", "left"},
    {"upper_mid_left_back", kLayerVestLeftBack, "left", "left"},
    {"upper_outer_left_back", kLayerJacketLeftBack, "left", "left"},
    {"full_body_tight_wrist_left", kLayerTightSleeveLeft, "left", "left"},
    {"upper_base_tight_wrist_left", kLayerTightSleeveLeft, "left", "left"},
    {"gloves_left", kLayerGloveLeft, "left", "gloves_left"},
    {"bracelet_tight_bracelet_base", kLayerTightBracelet, "base", "bracelet"},
    {"bracelet_loose_bracelet_base", kLayerLooseBracelet, "base", "bracelet"},
    {"rings_base", kLayerRings, "base", "ring"},
    {"full_body_loose_wrist_left", kLayerLooseSleeveLeft, "left", "left"},
    {"upper_base_loose_wrist_left", kLayerLooseSleeveLeft, "left", "left"},
    {"upper_mid_left", kLayerVestLeft, "left", "vest_left"},
    {"upper_outer_left", kLayerJacketLeft, "left", "jacket_left"},
    {"full_body_loose_wrist_collar", kLayerTopCollar, "collar", kNoMesh},
    {"full_body_tight_wrist_collar", kLayerTopCollar, "collar", kNoMesh},
    {"upper_base_loose_wrist_collar", kLayerTopCollar, "collar", kNoMesh},
    {"upper_base_tight_wrist_collar", kLayerTopCollar, "collar", kNoMesh},
    {"upper_mid_collar", kLayerVestCollar, "collar", kNoMesh},
    {"upper_outer_collar", kLayerJacketCollar, "collar", kNoMesh},
    {"bag_front", kLayerBagFront, "front", "strap"},
    {"scarf_base", kLayerScarf, "base", "scarf"},
    {"hair_mid", kLayerHairMid, "mid", "hair_front"},
    {"earrings_base", kLayerEarrings, "base", "earrings"},
    {"glasses_base", kLayerGlasses, "base", "glasses"},
    {"hair_front", kLayerHairFront, "front", "hair_front"},
    {"hair_accessory_front", kLayerHairAccessoryFront, "front", "hair_front"},
    {"hat_front", kLayerHatFront, "front", "hat_front"},
};

// The member pointer chooses the column to search, so one function serves lookups by name and by
// layer. The row it answers lies in the constant table and stays valid for the whole run.
template <class Field, class Value>
const PieceName* findPiece(Field PieceName::*field, const Value& value)
{
    // Names must match in full: "hair" does not find "hair_front". The search is linear and takes
    // the first hit.
    const auto* found = std::find_if(std::begin(kPieceNames), std::end(kPieceNames),
                                     [&](const PieceName& piece) { return piece.*field == value; });
    // Turns the end pointer into null, so that callers can test the result and never read past the
    // table.
    return found == std::end(kPieceNames) ? nullptr : found;
}

} // namespace

// Slots and layers come back as the same plain int, and their numbers can overlap, so the caller
// has to know from the name which kind it asked for: "makeup" gives the slot number 2,
// "makeup_makeup" gives kLayerMakeup.
int GarmentManager::getEnumForString(std::string_view name)
{
    // Slot names are tried first. No name stands in both tables, so the order does not change a
    // result today, but a name added to both would be answered as a slot.
    if (const auto* slot = std::find(std::begin(kSlotNames), std::end(kSlotNames), name); slot != std::end(kSlotNames))
        return static_cast<int>(slot - kSlotNames);
    const PieceName* piece = findPiece(&PieceName::name, name);
    // A name in neither table gives kLayerUnknown, which callers should test for before using the
    // number as a slot or layer.
    return piece ? piece->layer : kLayerUnknown;
}

std::string GarmentManager::getMeshForString(std::string_view pieceName)
{
    const PieceName* piece = findPiece(&PieceName::name, pieceName);
    // kNoMesh has two meanings here: the name is unknown, or its row has no mesh, as with
    // "upper_mid_collar". A caller cannot tell them apart from the result.
    return piece ? piece->mesh : kNoMesh;
}

std::string GarmentManager::getSuffixForLayer(int layer)
{
    // For kLayerLoosePants the first row found is "full_body_loose_wrist_bottom", whose suffix
    // "base" also holds for "lower_outer_loose_pants_base" further down.
    const PieceName* piece = findPiece(&PieceName::layer, layer);
    // A layer without a row, such as a number outside the table, gives the word "none" and not an
    // empty string, so testing the result for emptiness would miss it.
    return piece ? piece->layerSuffix : "none";
}

} // namespace velloquin
