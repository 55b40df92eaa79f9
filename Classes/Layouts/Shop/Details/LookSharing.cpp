/*
 * Photographs the figure of a detail page and hands the picture to a share sheet, a popover or the
 * photo library. All three ways go through photographLook, which delivers later, so their work
 * sits in the callback, and with a null host that callback never runs.
 */
#include "Layouts/Shop/Details/LookSharing.h"

#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/AbsentFeatures.h"
#include "Platform/Services/Facebook.h"
#include "UI/ImageHelper.h"

namespace velloquin {

void photographLook(AvatarPlacableLayout* host, SnapshotCallback callback)
{
    if (!host)
        return;
    if (Avatar* avatar = host->getAvatar())
        avatar->takeSnap(host, std::move(callback));
    else
        host->takeSnap(host, std::move(callback));
}

void openShareSheet(const engine::Image* picture, const ShareTexts& texts)
{
    // Replaces the request callback with an empty one before the sheet opens, so that one set
    // earlier isn't kept for this share.
    setRequestSentCallback({});
    showShareOptions(ShareKind::Image, texts, picture);
}

void shareLookInSheet(AvatarPlacableLayout* host)
{
    photographLook(host, [](engine::Image* picture) { openShareSheet(picture); });
}

void shareLookInPopover(AvatarPlacableLayout* host)
{
    photographLook(host, [](engine::Image* picture) {
        constexpr engine::Vec2 kAnchor{600, 750};
        constexpr int kLookKind = 3;
        showSharingOptions(picture, kAnchor, ShareTexts::standard(), kLookKind, true);
    });
}

void saveLookToPhotos(AvatarPlacableLayout* host)
{
    // The picture goes unused: saveToPhoto gets just an extension and a flag, and the snapshot's
    // callback serves to time the call.
    photographLook(host, [](engine::Image*) { ImageHelper::saveToPhoto(".png", true); });
}

void confirmSharingLook(TapHandler share, TapHandler cancel)
{
    showConfirmation({.title = localized("facebook_share"),
                      .body = localized("share_this_look_facebook"),
                      .yesLabel = localized("share"),
                      .noLabel = localized("cancel"),
                      .yesHandler = std::move(share),
                      .noHandler = std::move(cancel)},
                     {.hidePrevious = true});
}

} // namespace velloquin
