#pragma once

#include "Avatar/Snapshot.h"
#include "Platform/Services/Pictures.h"
#include "TouchHandler/TouchEventType.h"

/// The ways in which the detail pages share the figure that they show. Without a host, none of them does anything.
namespace velloquin {

class AvatarPlacableLayout;

/// Photographs the live figure, or else the rendered one. Calls back in a later frame.
void photographLook(AvatarPlacableLayout* host, SnapshotCallback callback);

void openShareSheet(const engine::Image* picture, const ShareTexts& texts = ShareTexts::standard());

void shareLookInSheet(AvatarPlacableLayout* host);
void shareLookInPopover(AvatarPlacableLayout* host);
void saveLookToPhotos(AvatarPlacableLayout* host);

/// Asks whether to share the look on Facebook.
void confirmSharingLook(TapHandler share, TapHandler cancel);

} // namespace velloquin
