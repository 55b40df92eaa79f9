#pragma once

// What the two profile popups, classic and modern, do alike as they open.

#include "Engine/Base/Ref.h"
#include "TouchHandler/TouchEventType.h"

#include <string>

namespace velloquin {

class ModalPopupScene;
class ModalProfileSceneData;
class PlacableScrollView;

/// Whether the popup shows the current player.
bool isOwnProfile(const ModalProfileSceneData& data);

/// "localization_your_profile" for the player's own, else "Profile:Name", with the name that the data's models give.
std::string profilePopupTitle(const ModalProfileSceneData& data);

/// Chooses the page with or without its footer, makes the list "content" in it and, for another player, turns the
/// footer into the report button. Returns the list.
PlacableScrollView* setUpProfilePage(ModalPopupScene& popup, const ModalProfileSceneData& data,
                                     const TapHandler& onReport);

/// Opens the report about the player.
void reportProfile(const ModalProfileSceneData& data);

} // namespace velloquin
