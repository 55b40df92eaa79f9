#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

/// One line of an event or campaign module. It is the only kind sent under its class name.
class ModuleLineItemDataObject final : public Model<ModuleLineItemDataObject> {
public:
    static constexpr std::string_view kKind = "ModuleLineItemDataObject";

    // The types of line, which also name their layouts.
    static constexpr const char* MODULE_LINE_ITEM_BULLET = "series_bullet";
    static constexpr const char* MODULE_LINE_ITEM_CHECK = "series_check";
    static constexpr const char* MODULE_LINE_ITEM_CHECK_MINI = "series_check_mini";
    static constexpr const char* MODULE_LINE_ITEM_DIVIDER = "series_divider";
    static constexpr const char* MODULE_LINE_ITEM_INFO = "series_info";
    static constexpr const char* MODULE_LINE_ITEM_PROGRESS = "series_progress";
    static constexpr const char* MODULE_LINE_ITEM_SPACER_BIG = "series_spacer_big";
    static constexpr const char* MODULE_LINE_ITEM_SPACER_SMALL = "series_spacer_small";
    static constexpr const char* MODULE_LINE_ITEM_TITLE = "series_title";
    static constexpr const char* MODULE_LINE_ITEM_HEADER = "series_header";
    static constexpr const char* MODULE_LINE_ITEM_FOOTER = "series_footer";
    static constexpr const char* MODULE_LINE_ITEM_LINKS = "series_links";
    static constexpr const char* MODULE_LINE_ITEM_COMPLETE = "feed_series";
    static constexpr const char* MODULE_LINE_ITEM_SERIES_PROGERSS = "generic_series_progress";
    static constexpr const char* MODULE_LINE_ITEM_SERIES_TEXT = "generic_series_txt";

    struct prizeStruct {
        std::string type;
        std::int32_t amount = 0;
        std::int32_t min = 0; ///< The first rank that wins a leaderboard prize.
        std::int32_t max = 0; ///< The last one.
    };

    void init(const GameJSONValue& json, bool isNew) override;

    std::string type;
    std::string text;
    std::string title;
    std::string subTitle;
    std::string description;
    float fill = 0; ///< The progress shown, from 0 to 1.
    bool state = false;
    bool isNew = false;
    std::int32_t storyId = -1;

    std::vector<prizeStruct> participationPrizes;
    std::vector<prizeStruct> leaderboardPrizes;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
