#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

/// The hair styles and makeups that a closet level has unlocked, which the dressing room marks as new: the names of
/// the garments, kept in the player's local text "new_hair_makeup" as a sorted list, each name followed by ",".
namespace new_hair_makeup {

/// The names of the garments added to what the text already holds, in the text's form.
std::string merged(const std::string& stored, const std::vector<std::string>& names);

/// Reads the player's record, adds the names of those garments of the catalogue, and writes it back.
void record(const std::vector<std::int32_t>& garmentIds);

/// Asks the dressing room to flag its hair and makeup tabs, through the player's local texts "hair_alert" and
/// "makeup_alert".
void raiseTabAlerts();

} // namespace new_hair_makeup

} // namespace velloquin
