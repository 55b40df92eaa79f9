#pragma once

#include "Engine/Base/Ref.h"
#include "TouchHandler/TouchEventType.h"

#include <cstdint>

/// What the screens that show a player have in common: the round picture, and the way to the profile.
namespace velloquin {

class ModalProfileSceneData;
class PopupScene;
class ProfilePicLayout;

/// Fills `holder` with the player's picture and level. Null without a holder.
ProfilePicLayout* addProfilePicture(engine::Node* holder, std::int32_t userId, const TapHandler& onTap = {});
/// Fills it with an empty frame, for a player who stays unnamed.
void addAnonymousPicture(engine::Node* holder, std::int32_t userId);

/// Opens the profile in place of the top popup. Null when none opened.
PopupScene* openProfilePopup(engine::Ref<ModalProfileSceneData> data);
/// The same, with the top popup sliding out to the left. The tapped widget takes no second tap meanwhile.
void slideToProfilePopup(engine::Ref<ModalProfileSceneData> data, engine::Node* sender = nullptr);

} // namespace velloquin
