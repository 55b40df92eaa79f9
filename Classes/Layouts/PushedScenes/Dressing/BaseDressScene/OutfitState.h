#pragma once

// The outfit in progress: what is being put on, and the two garments in it that need not be the player's.

#include "Avatar/Garment.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingTypes.h"

#include <set>

namespace velloquin {

/// Garments for the avatar's next dressing, each with its catalogue version.
struct GarmentBatch {
    std::vector<engine::Ref<Garment>> garments;
    std::vector<int> versions;

    void add(Garment* garment, int version)
    {
        garments.emplace_back(garment);
        versions.push_back(version);
    }
    void clear() { *this = {}; }
    bool empty() const { return garments.empty(); }
};

/// The one borrowed garment that may be worn. -1 stands for none throughout.
struct Loan {
    static constexpr std::int32_t kClanMember = 1;
    static constexpr std::int32_t kFacebookFriend = 2;

    GarmentId garmentId = kNoGarment;
    /// A friend's user id, or the marker of the clan closet.
    std::int32_t fromUserId = -1;
    /// The kind of lender.
    std::int32_t userType = -1;

    bool isWorn() const { return garmentId != kNoGarment && fromUserId != -1; }
    /// Forgets the garment and its lender. The kind of lender stays.
    void end() { garmentId = fromUserId = -1; }
};

/// The loan of the look that was entered before, when the player enters an event again.
struct Resubmission {
    Loan loan;
    bool didBorrowFromClan = false;
};

struct OutfitState {
    /// What is worn or still to be put on.
    GarmentIds garmentIdsToAdd;
    /// What the next "add_garments_to_slot_worker" puts on.
    GarmentBatch queued;
    bool dressingQueued = false;

    /// The one worn garment that the player does not own.
    GarmentId unownedGarmentId = kNoGarment;
    /// The same, as last stored for this event.
    GarmentId cachedUnownedGarmentId = kNoGarment;

    Loan loan;
    /// The clan that came with the closet last chosen; saved with the loan.
    std::int32_t borrowedClanId = -1;
    /// The loan as the wearing overlay found it, so that a garment taken off there can be put on again.
    Loan wearingLoan;
    Resubmission resubmission;

    /// Downloads that must end before the outfit is put on.
    int downloadCount = 0;
    /// Those of them that `downloadAndWear` watches over.
    std::set<GarmentId> awaitedGarments;
    bool needsToLoadLocalGarments = false;
    bool hasLoadedLocalGarments = false;
    /// The footer takes no touches until the outfit is on again.
    bool footerTouchLocked = false;

    // Statistics, saved with the outfit.
    /// When the dressing time was last taken: the stage entry, each save and each return from the background.
    std::int64_t timeEntered = 0;
    /// When the time of the "stop_dressing" pixels starts: the stage entry, and each move to and from the
    /// background. A save leaves it alone.
    std::int64_t timeOnScreen = 0;
    std::int64_t timeShopping = 0;
    int personClicks = 0;
    GarmentSection currentGarmentSection = GarmentSection::None;

    /// While garments are on their way, an id of `garmentIdsToAdd` that is not worn is still wanted.
    bool isArriving() const { return dressingQueued || !awaitedGarments.empty(); }
};

} // namespace velloquin
