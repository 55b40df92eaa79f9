#pragma once

#include "Data/Models/DataObject.h"
#include "Data/Models/GarmentBitSet.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velloquin {

/// What a player owns and may wear, cached under the user id. Id 0 is the fake closet.
class UserGarmentsDataObject final : public Model<UserGarmentsDataObject> {
public:
    static constexpr std::string_view kKind = "UserGarmentsData";

    /// A hair style or makeup look that a higher closet value unlocks.
    struct lockedGarmSet {
        std::int32_t id = 0;
        std::string text;
        std::string value;
    };

    using Ids = std::vector<std::int32_t>;
    using IdPairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
    /// Tag names and their ids, in the server's order.
    using Tags = std::vector<std::pair<std::string, std::int32_t>>;

    void init(const GameJSONValue& json, bool isNew) override;

    bool checkIsOwned(std::int64_t garmentId) const { return owned_.contains(garmentId); }
    const GarmentBitSet& ownedSet() const { return owned_; }

    /// The garments not yet worn in an event as every screen counts them: those the dressing room set aside for a
    /// resubmission when there are any, otherwise the server's.
    const Ids& unwornGarments() const
    {
        return resubmitUnusedGarments.empty() ? unusedGarments : resubmitUnusedGarments;
    }
    /// Whether the garment is among unwornGarments(), in one bit test: a closet of thousands is asked for each tile.
    /// An id outside the garment set's range (below 0, or from its limit on) is never unworn, as it is never owned.
    bool isUnworn(std::int64_t garmentId) const { return unworn_.contains(garmentId); }

    void setGarments(Ids ids);
    void setUnusedGarments(Ids ids);
    void setBorrowableGarments(Ids ids) { borrowableGarments = std::move(ids); }
    void setUnlockedHair(Ids ids) { unlockedHair = std::move(ids); }
    void setUnlockedMakeup(Ids ids) { unlockedMakeup = std::move(ids); }
    void setUnlockedHairAccessories(Ids ids) { unlockedHairAccessories = std::move(ids); }
    void setResubmitUnusedGarments(Ids ids);
    void setLockedHair(std::vector<lockedGarmSet> sets) { lockedHair = std::move(sets); }
    void setLockedMakeup(std::vector<lockedGarmSet> sets) { lockedMakeup = std::move(sets); }

    std::vector<std::int32_t>
        garments; ///< In the server's order. Change it with setGarments(), which keeps checkIsOwned() in step.
    /// Not yet worn in an event. Change it with setUnusedGarments(), which keeps isUnworn() in step.
    std::vector<std::int32_t> unusedGarments;
    std::vector<std::int32_t> borrowableGarments;
    std::vector<std::int32_t> unlockedHair;
    std::vector<std::int32_t> unlockedMakeup;
    std::vector<std::int32_t> unlockedHairAccessories;

    /// Set by the dressing room with setResubmitUnusedGarments(); replies leave it alone.
    Ids resubmitUnusedGarments;
    std::vector<lockedGarmSet> lockedHair;
    std::vector<lockedGarmSet> lockedMakeup;

    IdPairs favoriteHair;                    ///< A garment id, and 1 for its whole style or 0 for the one colour.
    std::vector<std::string> favoriteMakeup; ///< Names of looks.
    IdPairs favoriteModernMakeup;            ///< A garment id and its face id.

    Tags hairStyleTags;
    Tags makeupStyleTags;
    Tags hairColorTags;
    Tags makeupColorTags;
    std::map<std::int32_t, std::string> tagResources; ///< By tag id.

private:
    std::span<const ModelField> fields() const override;

    void indexOwnedGarments();
    void indexUnwornGarments();
    void readFavorites(const GameJSONValue& favorites);
    void readTagData(const GameJSONValue& tagData);

    GarmentBitSet owned_;
    GarmentBitSet unworn_;
};

} // namespace velloquin
