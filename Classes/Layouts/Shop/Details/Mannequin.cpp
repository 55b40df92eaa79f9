/*
 * Dresses the figure of a garment's page in layers: built-in hair, then either the saved outfit or
 * plain placeholders, and last the garment itself. Both routes take their placeholders from one
 * table, but the outfit route looks at what the avatar wears by then, while the lone route looks
 * only at the garment's slot.
 */
#include "Layouts/Shop/Details/Mannequin.h"

#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/GarmentManager.h"

#include <algorithm>

namespace velloquin {
namespace {

/// One of the catalogue's default garments, and what makes it needless.
struct Placeholder {
    int garmentId;
    /// When an outfit has something in one of these.
    std::vector<int> outfitSlots;
    /// When a garment shown alone goes in one of these. Any other that covers the same part pushes the placeholder
    /// off again as it is put on.
    std::vector<int> loneSlots;
};

constexpr int kPlaceholderTop = -1;
constexpr int kPlaceholderBottom = -2;
constexpr int kPlaceholderShoes = -3;

// kSlotFullBody stands only in the outfit lists, so a full-body garment shown alone first gets the
// placeholder top and bottom.
const Placeholder kPlaceholders[] = {
    {kPlaceholderTop,
     {kSlotUpperBase, kSlotFullBody, kSlotBra, kSlotOnePiece},
     {kSlotUpperBase, kSlotOnePiece, kSlotBra}},
    {kPlaceholderBottom,
     {kSlotLowerBase, kSlotFullBody, kSlotOnePiece, kSlotUnderwear, kSlotLowerMid, kSlotLowerOuter},
     {kSlotLowerBase, kSlotLowerMid, kSlotUnderwear, kSlotOnePiece}},
    {kPlaceholderShoes, {kSlotShoes}, {kSlotShoes}},
};

void wear(Avatar& avatar, int garmentId)
{
    if (Garment* garment = GarmentManager::singleton()->getGarmentForID(garmentId))
        avatar.addGarmentToSlot(garment, false, GarmentManager::getCatalogueVersion(garmentId));
}

void dressInSavedOutfit(AvatarPlacableLayout& host, const Garment& garment)
{
    Avatar& avatar = *host.getAvatar();
    const GarmentManager::SavedOutfit& outfit = GarmentManager::singleton()->savedOutfit;
    avatar.addGarmentsToSlot(outfit.garments, outfit.versions, true, true);
    host.applyRecentPurchasedGarments(false);
    // Goes on before the check below, so that its slot counts as filled: shoes on show keep the
    // placeholder shoes away.
    wear(avatar, garment.id);
    for (const Placeholder& placeholder : kPlaceholders) {
        // An outfit of just a one-piece gets neither top nor bottom, only the shoes.
        if (std::ranges::none_of(placeholder.outfitSlots, [&](int slot) { return avatar.wearingSlot(slot); }))
            wear(avatar, placeholder.garmentId);
    }
}

void dressInPlaceholders(Avatar& avatar, const Garment& garment)
{
    for (const Placeholder& placeholder : kPlaceholders) {
        // Shoes shown alone get the top and the bottom, as kSlotShoes stands only in the third
        // row.
        if (std::ranges::count(placeholder.loneSlots, garment.slot) == 0)
            wear(avatar, placeholder.garmentId);
    }
}

} // namespace

void dressMannequin(AvatarPlacableLayout& host, Garment& garment)
{
    Avatar& avatar = *host.getAvatar();
    wear(avatar, GarmentManager::kBuiltInShortHair);
    if (GarmentManager::singleton()->savedOutfit.active)
        dressInSavedOutfit(host, garment);
    else
        dressInPlaceholders(avatar, garment);
    avatar.addGarmentToSlot(&garment, true, GarmentManager::getCatalogueVersion(garment.id), false);
}

bool canTuckMannequin(const Avatar& avatar)
{
    const Garment* top = avatar.getGarmentInSlot(kSlotUpperBase);
    // The placeholder top fills the same slot as a real one, so a test of the slot alone would
    // offer to tuck it.
    return top && top->id != kPlaceholderTop && avatar.wearingSlot(kSlotLowerOuter) && avatar.canTuck();
}

} // namespace velloquin
