#pragma once

#include "Data/Json/GameJSONValue.h"

#include <cstdint>
#include <string>

/// The steps shared by the replies that start or refresh a session: install, sign-in and user data.
namespace velloquin::account_reply {

/// The first element of "UserData"; 0 when there is none.
std::int32_t userId(const GameJSONValue& reply);
/// Makes the reply's user the session's. Without one it offers a restart, naming `handler`, and answers false.
bool takeUser(const GameJSONValue& reply, const std::string& handler);
void takeSessionId(const GameJSONValue& reply);
/// Which game data to ask for, where the catalogues are, the filter key and the story about voting.
void takeGameDataDetails(const GameJSONValue& reply);
/// "UseTcp": whether requests go by the socket or by HTTP.
void takeTransport(const GameJSONValue& reply);
/// The menu alerts of "NewData".
void takeAlerts(const GameJSONValue& reply);
/// "UseTcp", and the menu alerts of "NewData".
void takeTransportAndAlerts(const GameJSONValue& reply);
void takeInstructionSets(const GameJSONValue& reply);
/// Does nothing without the user's model.
void selectLanguageOfUser(std::int32_t userId);

/// The end of a sign-in that names its account: the account's session, then on to the loading of its data.
void takeSignedInUser(const GameJSONValue& reply);

/// Stores the session's user and token for the next launch.
void persistUser();
void forgetStoredUser();

/// The "title" of a refusal, or else its "status".
std::string refusalTitle(const GameJSONValue& reply);
/// Whether the reply's "ResponseMetadata" has a "message".
bool hasMetadataMessage(const GameJSONValue& reply);
std::string metadataMessage(const GameJSONValue& reply);
/// Forgets the stored user and, unless the player has been told already, shows the fatal alert.
void installFailed(const GameJSONValue& reply, bool handled);

} // namespace velloquin::account_reply
