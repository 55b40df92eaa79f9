/*
 * Reads a leaderboard in two steps: the table covers the board's own values, then init builds the
 * rows from the "data" list.
 */
#include "Data/Models/Feed/LeaderboardDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> LeaderboardDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"title", &Self::title},
        {"subtitle", &Self::subtitle},
        {"type", &Self::type},
        {"icon_format", &Self::iconFormat},
        {"is_friend_leaderboard", &Self::isFriendLeaderboard},
    };
    return kFields;
}

void LeaderboardDataObject::init(const GameJSONValue& json, bool isNew)
{
    // Must come first, because each row below copies the board's iconFormat.
    DataObject::init(json, isNew);
    // Cleared on every call, so a second init replaces the rows instead of adding to them.
    itemValues.clear();
    for (const GameJSONValue& row : json["data"].elements()) {
        // Rows have no icon format in the JSON: a board with "round" gives "round" to each row.
        // Changing the board's value later does not reach rows already built.
        itemValues.push_back({
            .id = row["id"].GetInt64(),
            .imgUrl = row["image"].GetString(),
            .text = row["text"].GetString(),
            .optionalText = row["optional_text"].GetString(),
            .subTitle = row["sub_text"].GetString(),
            .amount = row["amount"].GetString(),
            .level = row["level"].GetString(),
            .rank = row["rank"].GetString(),
            .iconFormat = iconFormat,
            .deepLink = readTextMap(row["deep_link"]),
        });
    }
}

} // namespace velloquin
