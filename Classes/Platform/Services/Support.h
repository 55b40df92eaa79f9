#pragma once

#include <string>

/// What the support desk and the push-segmentation service are told about the player. Main thread only.
namespace velloquin {

/// The player's spending tier as the support desk names it; empty without the player's model.
std::string getHelpshiftUserType();
/// The tier and the player's tags, joined by commas.
std::string getHelpshiftUserTags();
void addHelpshiftTag(const std::string& tags);
/// Sends the player's tags, name, id and e-mail address.
void processHelpshiftTags();
void showFaq();
void logoutFromHelpShift();

void batchTagging();
void clearBatchAttribute();

} // namespace velloquin
