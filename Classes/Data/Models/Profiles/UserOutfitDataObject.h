/*
 * Describes one look as ids, picture data and scores. Garments are named by id and not by pointer,
 * so a copy made with copyModel() does not depend on any other cached model.
 */
#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace velloquin {

/// One saved or entered look.
class UserOutfitDataObject final : public Model<UserOutfitDataObject> {
public:
    static constexpr std::string_view kKind = "UserOutfitData";

    std::string userId; ///< The owner, in decimal.
    std::int32_t eventId = 0;
    std::int32_t personId = 0;
    std::vector<std::int32_t> garments;
    std::string skinTone;
    bool isTucked = false;
    bool isClassicLayout = false;
    // Starts at -1 rather than 0, as the other two borrowed ids do, so an id that was not set
    // differs from 0.
    std::int32_t borrowedUserId = -1;
    std::int32_t borrowedGarmentId = -1;
    std::int32_t borrowedClanId = -1;
    // A set, so whether a garment is unworn can be asked with contains() instead of a scan, and no
    // id is listed twice.
    std::set<std::int32_t> unwornGarments;
    // Starts at 0, not at the -1 of the borrowed ids above.
    std::int32_t burnUnwornGarmentId = 0;

    std::string backgroundImage;
    std::int32_t backgroundImageVersion = 0;
    std::string foregroundImage;
    std::string foregroundMask;
    std::string avatarUrl;
    std::string avatarIconUrl;
    std::string shareAvatarUrl;
    std::string miniShareAvatarUrl;

    std::string label;
    std::int32_t likes = 0;
    float lookRating = 0;
    float bonusLookRating = 0;
    float bonusSeasonRating = 0;
    float bonusClosetRating = 0;
    float lookScoreBeforeStars = 0;
    float lookScoreAfterStars = 0;
    bool isPersonalBest = false;
    bool isTopLook = false;
    bool congratulated = false;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
