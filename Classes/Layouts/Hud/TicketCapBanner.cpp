/*
 * Queues a one-banner batch that shows the ticket count against its cap.
 */
#include "Layouts/Hud/TicketCapBanner.h"

#include "Layouts/Hud/NotificationLayout.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Platform/LocalizationManager.h"

namespace velloquin {

void showTicketCapBanner(int tickets, int cap)
{
    NotificationManager::Batch banner;
    // With 50 tickets and a cap of 50, both values are 50, a gain of 0, and the progress is 50 of
    // 50.
    banner.push({.message = localized("ticket_cap_reached"),
                 .type = NotificationData::Type::Reward,
                 .oldValue = tickets,
                 .newValue = tickets,
                 .progressCount = tickets,
                 .progressTotal = cap,
                 .reward = NotificationData::Reward::Tickets});
    NotificationManager::getInstance()->showNotification(std::move(banner));
}

} // namespace velloquin
