/*
 * Works out, for a results screen, whether a look won its prize, how many score prizes a rating
 * reaches and whether a missed garment can be offered. The functions keep no state between calls
 * and do not call one another. Each starts from the event's model; the first and last also read
 * the server's message in EventResultsData. Only the offer has a side effect, a log entry.
 */
#include "Layouts/PopupScenes/Events/Results/ResultPrizes.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Inbox/UserMessageDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/Results/EventResultsData.h"
#include "Platform/Pixlog.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

bool didWinPrize(const EventResultsData& data)
{
    const auto event = readModel<EventDataObject>(data.eventId);
    if (event && event->eventQue == "tour") {
        const auto message = readModel<UserMessageDataObject>(data.messageId);
        return message && message->itemAmount != 0;
    }
    // An event whose model cannot be read skips the catalogue test, so the status alone decides.
    if (event && event->eventQue != "nuf") {
        if (!readGarments(StringUtil::convert<std::int32_t>(event->getPrizeItem())))
            return false;
    }
    return data.messageData["status"].GetString() == "win";
}

int countPrizesWon(std::int64_t eventId, float rating)
{
    int count = 0;
    if (const auto event = readModel<EventDataObject>(eventId)) {
        for (const auto& [threshold, kinds] : event->scorePrizes) {
            // A threshold equal to the rating counts: with thresholds 3, 4 and 5, a rating of 4
            // takes in the prizes under 3 and 4.
            if (threshold > rating)
                continue;
            for (const auto& [kind, values] : kinds)
                count += static_cast<int>(std::ranges::count_if(values, StringUtil::isPresent));
        }
    }
    return count;
}

std::optional<MissedPrizeOffer> makeMissedPrizeOffer(const EventResultsData& data, const EventDataObject* event)
{
    const std::string prize = event ? event->getPrizeItem() : "";
    if (prize.empty())
        return std::nullopt;
    const std::int32_t garmentId = StringUtil::convert<std::int32_t>(prize);
    // With no closet at hand the ownership test is skipped and the offer can still be made.
    if (const UserGarmentsDataObject* closet = HudTopLayout::getInstance()->getUserGarments();
        closet && std::ranges::count(closet->garments, garmentId) > 0)
        return std::nullopt;
    const GameJSONValue& message = data.messageData;
    if (message.Empty() || data.messageRead)
        return std::nullopt;
    // Only a discount of exactly 0 stops the offer; a game model that cannot be read does not.
    if (const auto game = readModel<GameDataObject>(); game && game->oneTimeOfferDiscountPercent == 0)
        return std::nullopt;
    if (!message.HasMember("rewards_cost"))
        return std::nullopt;
    // The log comes after every test that can refuse, so an entry always stands for an offer that
    // is returned.
    Pixlog::logAction("Event", {{"action_item", "one_time_popup"},
                                {"garment_id", prize},
                                {"action_taken", "popup_shown"},
                                {"user_id", HudTopLayout::getCachedUserIDAsString()}});
    return MissedPrizeOffer{.prize = prize,
                            .garmentId = garmentId,
                            .cost = message["rewards_cost"].GetInt(),
                            .canAfford = message["rewards_afford"].GetBool()};
}

} // namespace velloquin
