#pragma once

#include "Engine/Base/FastDelegate.h"

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

namespace velloquin {

class DynamicButton;
class SpinningWheelLayout;

/// What the rows of the clan chat share: the loading wheel over a picture, the way a picture is set up to download,
/// and the way a player's profile opens from a row.
namespace chat_rows {

/// A wheel at the middle of `button`, which it rides on until the picture is there; null without the wheel's art.
SpinningWheelLayout* addLoadingImage(DynamicButton* button);

/// How a downloaded picture is laid into its button.
struct PictureLook {
    bool avatarPicture = true;
    bool fill = true;
    bool noMargin = false;
};

/// Clears the button and starts the download of `url`, into the folder of looks. The button refuses names that could
/// leave the cache, so a peer's picture name is safe here as it is.
void startPictureDownload(DynamicButton* button, const std::string& url, PictureLook look,
                          engine::FastDelegate1<DynamicButton*> loaded);

/// The profile popup of the player, over whatever is on top, when the player's profile is cached. False otherwise.
bool openProfile(std::int32_t userId);

} // namespace chat_rows

} // namespace velloquin
