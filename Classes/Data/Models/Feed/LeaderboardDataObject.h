/*
 * Holds a leaderboard and its rows, both readable through getters or directly through the public
 * members. Calling init fills the board and rebuilds the list of rows. The getters for texts, maps
 * and lists return references into the object, while the setters store copies.
 */
#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

/// One leaderboard with its rows.
class LeaderboardDataObject final : public Model<LeaderboardDataObject> {
public:
    static constexpr std::string_view kKind = "LeaderboardData";

    /// One row. Its numbers are texts, as the server formats them.
    struct LeaderBoardItem {
        const std::string& getImgUrl() const { return imgUrl; }
        void setImgUrl(const std::string& value) { imgUrl = value; }
        const std::string& getText() const { return text; }
        void setText(const std::string& value) { text = value; }
        const std::string& getOptionalText() const { return optionalText; }
        void setOptionalText(const std::string& value) { optionalText = value; }
        const std::string& getSubTitle() const { return subTitle; }
        void setSubTitle(const std::string& value) { subTitle = value; }
        const std::string& getAmount() const { return amount; }
        void setAmount(const std::string& value) { amount = value; }
        const std::string& getLevel() const { return level; }
        void setLevel(const std::string& value) { level = value; }
        const std::string& getRank() const { return rank; }
        void setRank(const std::string& value) { rank = value; }
        const std::string& getIconFormat() const { return iconFormat; }
        void setIconFormat(const std::string& value) { iconFormat = value; }
        const TextMap& getDeepLink() const { return deepLink; }
        void setDeepLink(const TextMap& value) { deepLink = value; }
        // Adds one entry and keeps the others, whereas setDeepLink replaces the whole map. A key
        // that exists already has its value overwritten.
        void AddDeepLink(const std::string& key, const std::string& value) { deepLink[key] = value; }

        // 64 bits wide, so don't store it in a 32-bit integer.
        std::int64_t id = 0;
        std::string imgUrl;
        std::string text;
        std::string optionalText;
        std::string subTitle;
        std::string amount;
        std::string level;
        // Sorting rows by this text would not give the ranking: "10" comes before "9".
        std::string rank;
        std::string iconFormat;
        TextMap deepLink;
    };

    // Any reference or iterator to a row becomes invalid here, since the list is cleared and
    // refilled.
    void init(const GameJSONValue& json, bool isNew) override;

    const std::string& getTitle() const { return title; }
    void setTitle(const std::string& value) { title = value; }
    // Returns the board's subtitle, spelled in lower case, not the subTitle of a row.
    const std::string& getSubTitle() const { return subtitle; }
    void setSubTitle(const std::string& value) { subtitle = value; }
    // Reads the member named type, under a longer name.
    const std::string& getLeaderboardType() const { return type; }
    void setLeaderboardType(const std::string& value) { type = value; }
    // Callers that keep the rows beyond the next init or setItemValues need a copy of the list,
    // not this reference.
    const std::vector<LeaderBoardItem>& getItemValues() const { return itemValues; }
    void setItemValues(const std::vector<LeaderBoardItem>& value) { itemValues = value; }

    std::string title;
    std::string subtitle;
    std::string type;
    // Copied into each row while init runs.
    std::string iconFormat;
    bool isFriendLeaderboard = false;

    std::vector<LeaderBoardItem> itemValues;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
