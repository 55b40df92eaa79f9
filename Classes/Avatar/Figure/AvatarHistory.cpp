// The avatar's undo and redo.

#include "Avatar/Avatar.h"
#include "Avatar/AvatarHost.h"
#include "Avatar/GarmentManager.h"

#include <algorithm>

namespace velloquin {
namespace {

/// Built-in garments come and go by the dressing rules, but makeup is always the player's choice.
bool followsHistory(const Garment& garment)
{
    return !garment.isDefault || garment.slot == kSlotMakeup;
}

} // namespace

historyOutfit Avatar::currentOutfit(Loan loan, bool withBuiltIns) const
{
    historyOutfit outfit{{}, body_.skin, body_.personId, tucked_, loan.garmentId, loan.fromUser, loan.userType};
    for (const auto& garment : getGarments()) {
        if (withBuiltIns || followsHistory(*garment))
            outfit.garmentIds.push_back(garment->id);
    }
    return outfit;
}

void Avatar::saveToHistory(std::int32_t borrowedGarmentId, std::int32_t borrowedFromUser, std::int32_t borrowedUserType)
{
    // A new step discards everything that could be redone. With five entries and the position at
    // 2, entries 0 and 1 stay, the new one becomes entry 2, and the position moves to 3, one past
    // the end.
    history_.resize(std::clamp(historyIter_, 0, static_cast<int>(history_.size())));
    history_.push_back(currentOutfit({borrowedGarmentId, borrowedFromUser, borrowedUserType}, true));
    historyIter_ = static_cast<int>(history_.size());
}

void Avatar::undo(std::int32_t borrowedGarmentId, std::int32_t borrowedFromUser, std::int32_t borrowedUserType)
{
    if (!canUndo() || historyIter_ > static_cast<int>(history_.size()))
        return;
    // At the end of the list the present look is not recorded yet, so it is added for redo to
    // return to. With three entries and the position at 3, the list grows to four and entry 2 is
    // applied; a redo then applies entry 3.
    if (historyIter_ == static_cast<int>(history_.size()))
        history_.push_back(currentOutfit({borrowedGarmentId, borrowedFromUser, borrowedUserType}, false));
    applyOutfit(history_[--historyIter_]);
}

void Avatar::redo()
{
    if (canRedo())
        applyOutfit(history_.at(++historyIter_));
}

/// True when the person changes: the new body is built once it has arrived, and not before.
bool Avatar::restoreBody(const historyOutfit& outfit)
{
    // Without a modern body the skin file is what identifies the body, and a change of it does not
    // hold back the rebuild of the clothes.
    if (!usesModernBody()) {
        if (outfit.bodyFile != body_.skin)
            initFromFile(outfit.bodyFile, false, false);
        return false;
    }
    if (outfit.personId == body_.personId)
        return false;
    initWithPersonData(outfit.personId, false, false);
    return true;
}

// The outfit is taken by value, so it does not depend on the history entry it came from.
void Avatar::applyOutfit(historyOutfit outfit)
{
    const bool personChanged = restoreBody(outfit);

    // What to add is settled before anything is removed, because the removals must know whether an
    // add will follow and do the rebuild for them.
    std::vector<engine::Ref<Garment>> queued;
    std::vector<int> versions;
    bool wearsListedBuiltIn = false;
    for (const std::int32_t id : outfit.garmentIds) {
        Garment* garment = GarmentManager::singleton()->getGarmentForID(id);
        if (!garment)
            continue;
        // A worn built-in stays on, but its tuck is drawn again.
        const bool worn = wearingGarment(garment) && getGarmentInSlot(garment->slot)->id == id;
        wearsListedBuiltIn |= worn && garment->isDefault;
        if (worn)
            continue;
        queued.emplace_back(garment);
        versions.push_back(garment->isDefault ? kNoGarmentVersion : GarmentManager::getCatalogueVersion(id));
    }

    const bool mayRebuild = !personChanged;
    for (const auto& garment : getGarments()) {
        const bool listed = std::count(outfit.garmentIds.begin(), outfit.garmentIds.end(), garment->id) > 0;
        // Unlisted built-ins other than makeup are left to the dressing rules.
        if (!listed && followsHistory(*garment))
            RemoveGarment(garment, mayRebuild && queued.empty());
    }
    setTuck(outfit.isTucked, mayRebuild && (wearsListedBuiltIn || queued.empty()));
    borrowed_ = {outfit.borrowedGarmentID, outfit.borrowedFromUser, outfit.borrowedUserType};
    // Not deferred, so the build runs within this call.
    addGarmentsToSlot(queued, versions, mayRebuild, false);

    if (usesModernBody()) {
        body_.ready = true;
        showLoadingWheel(false);
    }
}

} // namespace velloquin
