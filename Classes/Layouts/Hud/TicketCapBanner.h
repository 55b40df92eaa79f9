#pragma once

namespace velloquin {

/// The banner that tells the player that the tickets stand at their cap, with the meter full at `tickets` of `cap`.
void showTicketCapBanner(int tickets, int cap);

} // namespace velloquin
