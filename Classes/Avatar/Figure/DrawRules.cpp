/*
 * Decides, for one outfit, in which group a layer is painted and which other layers cut it.
 * findGarmentGroup tries the cases that depend on the outfit first and then a fixed table;
 * calculateMask lists the held layers that cut a piece; layersMaskedBy goes the other way, from a
 * mask to the layers it touches. The three read the same outfit flags and change nothing. A rule
 * changed in calculateMask has to be weighed in layersMaskedBy too, since nothing ties the two
 * together.
 */
#include "Avatar/Figure/DrawRules.h"

#include "Avatar/GarmentSlots.h"

namespace velloquin {
namespace {

/// In drawing order. The right arm lies after the first group, the body after the second, the left arm after
/// kOverClothes.
enum Group {
    // The values run from 0 to 8 and leave findGarmentGroup as plain ints, so a new entry also has
    // to raise kGroupCount, now 9.
    kBehindAll,
    kRightSleeves,
    kFace,
    kUnderwear,
    kLegwear,
    kUnderClothes,
    kOverClothes,
    kLeftSleeves,
    kFront
};

struct GroupRange {
    // Both ends belong to the range.
    int first;
    int last;
    Group group;
};

// Searched from the top, and the first range that holds the layer wins. Ranges compare layer
// numbers, so renumbering the layer constants can move pieces to another group with no change
// here.
constexpr GroupRange kGroupRanges[] = {
    {kLayerMakeup, kLayerHatBack, kFace},
    {kLayerHairAccessoryBack, kLayerHairBehindTorso, kBehindAll},
    {kLayerHairBack, kLayerHairBack, kFace},
    {kLayerJacketBack, kLayerTightPantsBack, kBehindAll},
    {kLayerUnderwear, kLayerBra, kUnderwear},
    {kLayerTopRightBack, kLayerJacketRightBack, kBehindAll},
    {kLayerTightSleeveRight, kLayerJacketRight, kRightSleeves},
    {kLayerLeggings, kLayerShoesBelowPants, kLegwear},
    {kLayerBagBack, kLayerBagBack, kLeftSleeves},
    {kLayerTightSleeveLeft, kLayerJacketLeft, kLeftSleeves},
    {kLayerTopCollar, kLayerGlasses, kFront},
    {kLayerHairFront, kLayerHatFront, kFront},
};

/// Collects masks, passing over the layers that nothing is worn on.
struct MaskList {
    // Refers to the rules' own set, so a list must not outlive the DrawRules it was made from.
    const std::set<int>& held;
    std::vector<int> layers;

    // Adds each held candidate in the order written, which becomes the order of masking.
    void byEach(std::initializer_list<int> candidates)
    {
        for (const int layer : candidates) {
            if (held.contains(layer))
                layers.push_back(layer);
        }
    }

    // Adds at most one mask, the earliest candidate that is held: with both kinds of pants held,
    // the loose ones alone are added when they are named first.
    void byFirstHeld(std::initializer_list<int> candidates)
    {
        for (const int layer : candidates) {
            if (held.contains(layer))
                return layers.push_back(layer);
        }
    }
};

} // namespace

std::optional<int> DrawRules::findGarmentGroup(int layer) const
{
    // Tucking swaps pants and top. Tucked, these layers go to kOverClothes and the top to
    // kUnderClothes; untucked, the other way round. This comes before the table, which knows
    // nothing of the outfit.
    if (layer >= kLayerTightPants && layer <= kLayerBeltLoops)
        return tucked ? kOverClothes : kUnderClothes;
    if (layer == kLayerTop)
        return tucked ? kUnderClothes : kOverClothes;

    // The top's back is hidden only when the top is tucked, no dress is worn and pants are held.
    // If one of these fails, it gets its group from the table.
    const bool wearingPants = heldLayers.contains(kLayerLoosePants) || heldLayers.contains(kLayerTightPants);
    if (layer == kLayerTopBack && tucked && !wearingDress && wearingPants)
        return std::nullopt;

    for (const GroupRange& range : kGroupRanges) {
        if (layer >= range.first && layer <= range.last)
            return range.group;
    }
    return kOverClothes;
}

// For a top worn with loose pants, a jacket and a belt, the result is pants, jacket, belt when
// tucked, and jacket, belt when not.
std::vector<int> DrawRules::calculateMask(int layer, std::string_view fileName) const
{
    MaskList masks{heldLayers};
    switch (layer) {
    case kLayerHairBack:
    case kLayerHairMid:
    case kLayerHairFront:
    case kLayerHairAccessoryFront:
        masks.byEach({kLayerHatFront});
        break;
    case kLayerVestBack:
    case kLayerVest:
        masks.byEach({kLayerJacket, kLayerBelt});
        break;
    case kLayerTopBack:
    case kLayerTop:
        if (tucked)
            masks.byFirstHeld({kLayerLoosePants, kLayerTightPants});
        masks.byEach({kLayerVest, kLayerJacket, kLayerBelt});
        break;
    case kLayerTightPants:
        masks.byEach({kLayerShoesAbovePants});
        // Tight pants take the shoes as their first mask, then share the masks of the loose ones.
        [[fallthrough]];
    case kLayerLoosePantsBack:
    case kLayerLoosePants:
        if (!tucked)
            masks.byEach({kLayerTop});
        masks.byEach({kLayerVest, kLayerJacket});
        break;
    case kLayerTightPantsBack:
        masks.byEach({kLayerShoesAbovePants});
        break;
    case kLayerUnderwear:
        // A file with "underwear" in its name leaves the switch here with no masks at all.
        if (fileName.find("underwear") != std::string_view::npos)
            break;
        masks.byFirstHeld({kLayerLeggings, kLayerLoosePants, kLayerTightPants});
        masks.byEach({kLayerTop});
        break;
    case kLayerBra:
        masks.byFirstHeld({kLayerTop, kLayerVest, kLayerJacket});
        if (wearingOnePiece)
            masks.byFirstHeld({kLayerLeggings, kLayerLoosePants, kLayerTightPants});
        break;
    case kLayerTopRightBack:
    case kLayerTightSleeveRight:
    case kLayerLooseSleeveRight:
        masks.byEach({kLayerJacketRight, kLayerVestRight});
        break;
    case kLayerVestRightBack:
    case kLayerVestRight:
        masks.byEach({kLayerJacketRight});
        break;
    case kLayerGloveRight:
        masks.byEach({kLayerLooseSleeveRight, kLayerVestRight});
        break;
    case kLayerShoesAbovePants:
        masks.byEach({kLayerLoosePants});
        break;
    case kLayerTopHem:
        masks.byEach({kLayerJacketHem, kLayerVestHem, kLayerBelt});
        break;
    case kLayerVestHem:
        masks.byEach({kLayerJacketHem, kLayerBelt});
        break;
    case kLayerTopLeftBack:
    case kLayerTightSleeveLeft:
    case kLayerLooseSleeveLeft:
        masks.byEach({kLayerJacketLeft, kLayerVestLeft});
        break;
    case kLayerVestLeftBack:
    case kLayerVestLeft:
        masks.byEach({kLayerJacketLeft});
        break;
    case kLayerGloveLeft:
        masks.byEach({kLayerLooseSleeveLeft, kLayerVestLeft});
        break;
    case kLayerTightBracelet:
        // A held loose sleeve rules out vest and jacket as masks here, even when no tight sleeve
        // is held and the list stays empty.
        if (heldLayers.contains(kLayerLooseSleeveLeft))
            masks.byEach({kLayerTightSleeveLeft});
        else
            masks.byFirstHeld({kLayerVestLeft, kLayerJacketLeft});
        break;
    case kLayerLooseBracelet:
        masks.byFirstHeld({kLayerLooseSleeveLeft, kLayerVestLeft, kLayerJacketLeft});
        break;
    default:
        break;
    }
    return masks.layers;
}

// A returned layer stands for its whole group, so one name is enough for several pieces that are
// painted together.
std::vector<int> DrawRules::layersMaskedBy(int layer) const
{
    const auto andTuckedTop = [this](std::vector<int> layers) {
        if (tucked)
            layers.insert(layers.end(), {kLayerTop, kLayerTopBack});
        return layers;
    };
    switch (layer) {
    case kLayerLeggings:
        return {kLayerUnderwear};
    case kLayerTightPants:
    case kLayerLoosePants:
        // A tucked top's back has no group while pants hide it, so its usual group is named through a neighbour.
        return tucked ? andTuckedTop({kLayerUnderwear, kLayerJacketBack}) : std::vector<int>{kLayerUnderwear};
    case kLayerShoesAbovePants:
        return {kLayerTightPantsBack};
    case kLayerTop:
        return {kLayerUnderwear, kLayerJacketBack, kLayerLoosePants};
    case kLayerVest:
    case kLayerJacket:
        return andTuckedTop({kLayerUnderwear, kLayerJacketBack, kLayerLoosePants});
    case kLayerBelt:
        return andTuckedTop({kLayerJacketBack});
    case kLayerHatFront:
        return {kLayerHairBack};
    default:
        return {};
    }
}

} // namespace velloquin
