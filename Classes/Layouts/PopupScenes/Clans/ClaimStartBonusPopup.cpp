#include "Layouts/PopupScenes/Clans/ClaimStartBonusPopup.h"

#include "Engine/Actions/Actions.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Platform/LocalizationManager.h"

namespace velloquin {

REGISTER_SCENE(ClaimStartBonusPopup);

void ClaimStartBonusPopup::onEnter()
{
    parseIfEmpty();
    ClaimPieceBasePopup::onEnter();
    const int count = static_cast<int>(pendingPieces().size());
    addModule(createSpacer());
    addModule(createMessage(localized("claim_start_bonus_sub_title_1")));
    addModule(createSpacer());
    PlacableLayout* row = addRunwayRewardLayout(count, 0, -1);
    setRewardRow(row);
    row->setVisible(false);
    addModule(row);
    addModule(createSpacer());
    addFrenzyBoard();
    addModule(createSpacer());
    addRunwayRewardCollectorLayout();
    // Shrunk to the rows only now that they are in: the panel kept the generic layout's full height, an empty stretch
    // of paper under the rows on a phone. The hidden rows that show later keep their room.
    resizePopupToContent();
}

void ClaimStartBonusPopup::startAnimations()
{
    const int count = static_cast<int>(pendingPieces().size());
    for (int slot = 1; slot <= count; ++slot)
        addRunwayRewardScaleAction(slot, durations_.scale, continuation());
    pushAnimationToQueue(QueuedAction{
        engine::actions::sequence({engine::actions::delay(durations_.animation), continuation()}), nullptr});
    ActionGroup flips = createFlipGroup(1, count, durations_.flip, 0, 0);
    carryOnAfterLastFlip(flips);
    pushAnimationToQueue(std::move(flips));
    for (int slot = 1; slot <= count; ++slot)
        pushAnimationToQueue(createRunwayRewardFadeAction(slot, durations_.fade, continuation(), slot - 1));
    ClaimPieceBasePopup::startAnimations();
    if (rewardRow())
        rewardRow()->setVisible(true);
}

void ClaimStartBonusPopup::pieceLoadedCallback(DynamicButton*) {}

} // namespace velloquin
