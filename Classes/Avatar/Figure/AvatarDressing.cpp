// What the avatar wears, and the rules by which one garment displaces others.

#include "Avatar/Avatar.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {
namespace {

// An empty slot gives null, which counts as not decent, so callers can pass the result of a slot
// lookup directly.
bool isDecent(const Garment* garment)
{
    return garment && garmentValue(garment->catalogueId, &GarmentDataManager::isDecent);
}

bool hasSuperType(const Garment& garment, std::string_view superType)
{
    return garmentValue(garment.catalogueId, &GarmentDataManager::getSuperType) == superType;
}

// Compared in lower case, so the spelling of the filter type in the catalogue may vary in
// capitals.
bool isLeggings(const Garment* garment)
{
    return garment && StringUtil::strtolower(
                          garmentValue(garment->catalogueId, &GarmentDataManager::getUserFilterType)) == "leggings";
}

/// An undergarment that the game put on, not the player.
bool isReplaceable(const Garment* garment)
{
    return garment && (garment->id < 0 || hasSuperType(*garment, "default"));
}

} // namespace

bool Avatar::wearingAnyOf(std::initializer_list<int> slots) const
{
    return std::any_of(slots.begin(), slots.end(), [this](int slot) { return wearingSlot(slot); });
}

// The pointer is borrowed from `worn_`: hold a Ref before clearing the slot if the garment is
// needed afterwards.
Garment* Avatar::getGarmentInSlot(int slot) const
{
    const auto found = worn_.find(slot);
    return found == worn_.end() ? nullptr : found->second.get();
}

// Compares catalogue ids, not objects or garment ids, so another registration of the same item
// counts as worn.
bool Avatar::wearingGarment(const Garment* garment) const
{
    const Garment* held = garment ? getGarmentInSlot(garment->slot) : nullptr;
    return held && held->catalogueId == garment->catalogueId;
}

// A copy with its own references, which lets callers dress and undress the avatar while they loop
// over it.
std::vector<engine::Ref<Garment>> Avatar::getGarments() const
{
    std::vector<engine::Ref<Garment>> garments;
    for (const auto& entry : worn_)
        garments.push_back(entry.second);
    return garments;
}

std::vector<engine::Ref<Garment>> Avatar::getGarmentsNoDefaults() const
{
    auto garments = getGarments();
    std::erase_if(garments, [](const auto& garment) { return garment->isDefault; });
    return garments;
}

GarmentPieceInfo Avatar::getGarmentPieceInfoForLayer(int layer) const
{
    const auto found = layers_.find(layer);
    return found == layers_.end() ? GarmentPieceInfo{} : found->second;
}

// Names one missing thing at a time, and shoes only once the body is covered. Built-in garments
// count as absent here. With chosen pants and nothing above, `bottom` is true and `top` false, so
// the answer is "top"; with neither, it is "body".
std::string Avatar::getGarmentMissingToBeDecent() const
{
    const auto chosen = [this](int slot) {
        const Garment* garment = getGarmentInSlot(slot);
        return garment && !garment->isDefault ? garment : nullptr;
    };
    const bool top = chosen(kSlotBra) || chosen(kSlotUpperBase) || isDecent(chosen(kSlotUpperMid)) ||
                     isDecent(chosen(kSlotUpperOuter));
    const bool bottom = chosen(kSlotUnderwear) || chosen(kSlotLowerMid) || chosen(kSlotLowerOuter);
    const bool body = chosen(kSlotFullBody) || chosen(kSlotOnePiece);

    if (!body && top != bottom)
        return top ? "bottom" : "top";
    // Past the check above, `top` and `bottom` are equal, so a missing top means that both are
    // missing.
    if (!body && !top)
        return "body";
    return chosen(kSlotShoes) ? "" : "shoes";
}

// Looser than the check above on built-ins: they are refused only as underwear and bra, by their
// negative id. In the lower middle slot only leggings count as a bottom.
bool Avatar::validateGarments() const
{
    const auto fromCatalogue = [this](int slot) { return wearingSlot(slot) && getGarmentInSlot(slot)->id >= 0; };
    const bool bottom =
        fromCatalogue(kSlotUnderwear) || wearingSlot(kSlotLowerOuter) || isLeggings(getGarmentInSlot(kSlotLowerMid));
    const bool top = fromCatalogue(kSlotBra) || wearingSlot(kSlotUpperBase) ||
                     isDecent(getGarmentInSlot(kSlotUpperMid)) || isDecent(getGarmentInSlot(kSlotUpperOuter));
    return wearingSlot(kSlotShoes) && (wearingAnyOf({kSlotFullBody, kSlotOnePiece}) || (top && bottom));
}

// The completion is queued even for a null garment, and it runs at the end of a build. With
// `rebuild` false it therefore waits for whichever build comes next.
void Avatar::addGarmentToSlot(Garment* garment, bool rebuild, int version, bool deferred, bool callerFlag)
{
    ++pendingAdds_;
    setAddGarmentsCompleteFunc([this] { addGarmentFinished(); });

    // The avatar may hold the only reference to it, in the slot that is about to be cleared.
    const engine::Ref<Garment> added = garment;
    if (added) {
        // Clears what the new garment displaces from its own side; the dress and one-piece
        // branches below cover the opposite direction, where one garment displaces two.
        makeRoomFor(added->slot);
        AddGarment(added, added->slot);
        if (added->slot == kSlotFullBody)
            prepareDress();
        else if (added->slot == kSlotOnePiece)
            prepareOnePiece();
        else if (added->slot == kSlotHair)
            clearSlot(kSlotHairAccessory);

        for (const Garment::Piece& piece : added->pieces) {
            // Version 3 turns "garment_12" into "garment_12_3". A negative version, or a name
            // without "garment" in it, leaves the name alone.
            const bool versioned = version >= 0 && piece.fileName.find("garment") != std::string::npos;
            const std::string fileName =
                versioned ? piece.fileName + StringUtil::format("_%d", version) : piece.fileName;
            markLayerChanged(piece.layer);
            // One entry per layer: a piece replaces whatever was recorded there, also an earlier
            // piece of the same garment.
            layers_[piece.layer] = {piece.layer, added->id, fileName, callerFlag, true};
        }
        if (added->pieces.empty())
            return;
    }
    if (rebuild)
        buildAvatarTexture(deferred);
    if (added && !added->isDefault)
        addGarmentDelegate(added);
}

// Only the last garment carries the rebuild, so a whole outfit costs one build, and an empty list
// causes none. Garments beyond the end of `versions` get `kNoGarmentVersion`: with three garments
// and one version, that is the second and third.
void Avatar::addGarmentsToSlot(const std::vector<engine::Ref<Garment>>& garments, const std::vector<int>& versions,
                               bool rebuild, bool deferred)
{
    for (std::size_t i = 0; i < garments.size(); ++i) {
        const bool isLast = i + 1 == garments.size();
        addGarmentToSlot(garments[i], rebuild && isLast, i < versions.size() ? versions[i] : kNoGarmentVersion,
                         deferred);
    }
}

// Unknown ids are skipped, and the returned list tells the caller which ones were found, in the
// order given. Garments and versions are filled together so that their indexes match.
std::vector<std::int32_t> Avatar::wearKnownGarments(const std::vector<std::int32_t>& garmentIds)
{
    std::vector<engine::Ref<Garment>> garments;
    std::vector<int> versions;
    std::vector<std::int32_t> worn;
    for (const std::int32_t id : garmentIds) {
        if (Garment* garment = GarmentManager::singleton()->getGarmentForID(id)) {
            garments.emplace_back(garment);
            versions.push_back(GarmentManager::getCatalogueVersion(id));
            worn.push_back(id);
        }
    }
    addGarmentsToSlot(garments, versions, true, true);
    return worn;
}

void Avatar::addRegisteredGarment(int id, bool rebuild, int version, bool deferred)
{
    addGarmentToSlot(GarmentManager::singleton()->getGarmentForID(id), rebuild, version, deferred);
}

// A skirt-side or top-side garment cannot share the figure with a full-body one, nor underwear or
// a bra with a one-piece. The slot itself is emptied in every case.
void Avatar::makeRoomFor(int slot)
{
    if (slot == kSlotLowerOuter || slot == kSlotUpperBase)
        clearSlot(kSlotFullBody);
    if (slot == kSlotUnderwear || slot == kSlotBra)
        clearSlot(kSlotOnePiece);
    clearSlot(slot);
}

void Avatar::prepareDress()
{
    clearSlot(kSlotLowerOuter);
    clearSlot(kSlotUpperBase);
}

void Avatar::prepareOnePiece()
{
    clearSlot(kSlotUnderwear);
    clearSlot(kSlotBra);
}

void Avatar::RemoveGarment(Garment* garment, bool rebuild)
{
    if (!garment)
        return;
    // What is held may be another object than the argument: a twin, or an earlier registration.
    const bool worn = wearingGarment(garment);
    if (worn) {
        // Extracting empties the slot but keeps the garment alive, so its pieces can still be
        // read. The rules asked below already see the slot as free.
        const engine::Ref<Garment> held = worn_.extract(garment->slot).mapped();
        for (const Garment::Piece& piece : held->pieces) {
            // Marked before the erase, while the layer still counts among the held ones.
            markLayerChanged(piece.layer);
            layers_.erase(piece.layer);
        }
        // A tucked top's back shows or hides with the dress and the pants.
        if (tucked_)
            markGroupOf(kLayerTopBack);
    }
    if (rebuild)
        buildAvatarTexture(true);
    removeGarmentDelegate(worn ? nullptr : garment);
}

// Each slot has two cases: covered, a built-in undergarment comes off; uncovered and empty, the
// default goes on. An undergarment that the player chose stays either way. Nothing is rebuilt
// here, since the build calls this itself.
void Avatar::calculateUndergarments()
{
    const auto keepCovered = [this](int slot, bool coveredByClothes) {
        if (coveredByClothes && isReplaceable(getGarmentInSlot(slot))) {
            clearSlot(slot);
        } else if (!coveredByClothes && !wearingSlot(slot)) {
            const int id = GarmentManager::singleton()->getDefaultIDForSlot(slot);
            // Only ids from 1 up have their catalogue version looked up.
            addRegisteredGarment(id, false, id >= 1 ? GarmentManager::getCatalogueVersion(id) : kNoGarmentVersion);
        }
    };
    keepCovered(kSlotBra, wearingAnyOf({kSlotUpperBase, kSlotFullBody, kSlotOnePiece}) ||
                              isDecent(getGarmentInSlot(kSlotUpperMid)));
    // Leggings do not count as cover here, so the default underwear stays beneath them.
    keepCovered(kSlotUnderwear, wearingAnyOf({kSlotLowerOuter, kSlotFullBody, kSlotOnePiece}));
}

// Only a garment of super type "garment" can refuse. An empty slot or another super type never
// prevents tucking.
bool Avatar::canTuck() const
{
    const auto refusesTuck = [this](int slot) {
        const Garment* garment = getGarmentInSlot(slot);
        return garment && hasSuperType(*garment, "garment") && !readGarments()->isTuckable(garment->catalogueId);
    };
    return !refusesTuck(kSlotLowerOuter) && !refusesTuck(kSlotUpperBase);
}

void Avatar::setTuck(bool tucked, bool rebuild)
{
    // Stores the new value and compares the old one in a single step; an unchanged tuck ends here,
    // even when a rebuild was asked for.
    if (std::exchange(tucked_, tucked) == tucked)
        return;
    // Marked also without a rebuild, or the next one would leave the top in its old group.
    for (const int layer : {kLayerTop, kLayerTightPants, kLayerTopBack, kLayerLoosePantsBack})
        markGroupOf(layer);
    if (rebuild)
        buildAvatarTexture(true);
}

// Runs once, at the end of the next build that gets past its body check, and is then forgotten.
void Avatar::setAddGarmentsCompleteFunc(std::function<void()> completion)
{
    completions_.push_back(std::move(completion));
}

// Shows the avatar only when the last outstanding add is done: with three pending, the count goes
// 3, 2, 1 and the third call makes it visible.
void Avatar::addGarmentFinished()
{
    if (pendingAdds_-- == 1)
        setVisible(true);
}

} // namespace velloquin
