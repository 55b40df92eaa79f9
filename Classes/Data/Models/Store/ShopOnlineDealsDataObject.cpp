/*
 * Maps a partner deal's JSON keys to members, with texts, dates and flags in one table.
 */
#include "Data/Models/Store/ShopOnlineDealsDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> ShopOnlineDealsDataObject::fields() const
{
    // Dates, flags and the priority are only stored. No row drops a deal that has ended or is not
    // production ready; that choice is left to the code that reads the model.
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"img_url", &Self::imgUrl},
        {"version", &Self::version},
        {"title", &Self::title},
        {"brand_title", &Self::brandTitle},
        {"sub_title", &Self::subTitle},
        {"url", &Self::url},
        {"start_date", &Self::startDate},
        {"end_date", &Self::endDate},
        {"exclusive", &Self::exclusive},
        {"sort_priority", &Self::sortPriority},
        {"production_ready", &Self::productionReady},
        {"tag", &Self::tag},
        {"diamond_rewards", &Self::diamondRewards},
        {"diamond_rewards_info", &Self::diamondRewardsInfo},
        {"code", &Self::code},
        {"special_deal_text", &Self::specialDealText},
        {"rules_link", &Self::rulesLink},
        {"do_not_translate", &Self::doNotTranslate},
    };
    // Only a pointer and a length are returned, so calling this often costs no copy of the rows.
    return kFields;
}

} // namespace velloquin
