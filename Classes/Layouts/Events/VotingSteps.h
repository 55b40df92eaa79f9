#pragma once

#include "TouchHandler/TouchEventType.h"

#include <memory>
#include <string>

namespace velloquin {

class DynamicButton;
class NetworkCallbackThread;
class VotingRound;
struct OutfitPair;

// Steps that both voting boards take alike.

/// Fetches the pictures of every pair of the batch but the first into the cache under the name that a look's picture
/// button reads, so that the next pairs show at once.
void prefetchLookPictures(const VotingRound& round, const NetworkCallbackThread* owner);

/// The pictures of a pair, decoded ahead: while this lives, the textures stay in the cache for the pair's buttons.
struct DecodedPictures;
/// Decodes the fetched-ahead pictures of a pair while the results of the last vote show, so that the pair's buttons
/// find them ready instead of decoding them after the results have gone. A picture not fetched yet is left to the
/// buttons. Null without a pair.
std::shared_ptr<DecodedPictures> decodeLookPictures(const OutfitPair& pair);

/// A look's picture, or the event's foreground, between pairs.
void clearLookPicture(DynamicButton* picture, bool keepContent);
/// Shows a picture that has loaded.
void revealLookPicture(DynamicButton* picture);
/// The file name of a button's picture with its version, for the pixel of a failed picture; "NONE" without a button.
std::string lookPictureName(const DynamicButton* button);

/// The dialog that offers to try again or leave, after its pixel. `source` names the board.
void showVotingRetryDialog(const std::string& source, const std::string& eventType, const std::string& name,
                           TapHandler tryAgain, TapHandler exit);

/// What the tickets were when the voting help first showed, if they were at their cap then.
struct TicketNote {
    bool capped = false;
    int tickets = 0;
    int cap = 0;
};
/// Notes the tickets unless they were noted capped before.
void noteTicketsIfCapped(TicketNote& note);
/// The banner at the end of voting, when the tickets were capped.
void showTicketCapBanner(const TicketNote& note);

} // namespace velloquin
