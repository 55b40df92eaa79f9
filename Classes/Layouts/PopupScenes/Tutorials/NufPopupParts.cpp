/*
 * Holds the footer and picture setup that the new player's popups have in common. Both functions
 * keep no state and work only on the data or button passed in.
 */
#include "Layouts/PopupScenes/Tutorials/NufPopupParts.h"

#include "Platform/LocalizationManager.h"
#include "Utilities/StringUtil.h"

namespace velloquin::nuf_popup_parts {

void defineButtons(GenericPopupSceneData& data, const std::array<std::string, 3>& labels,
                   const std::array<TapHandler, 3>& handlers, FooterButtonOptions options)
{
    // Buttons count from 1 and the arrays from 0, so button 3 takes labels[2] and handlers[2]. An
    // empty label skips its number without moving the later ones down.
    for (int index = 1; index <= 3; ++index) {
        const std::string& key = labels[index - 1];
        if (!key.empty())
            data.setupButtonByIndex(index, StringUtil::getUpperString(localized(key), StringUtil::getLocale()),
                                    handlers[index - 1], options);
    }
}

void loadPicture(DynamicButton& button, const std::string& address, DynamicButton::ImageDelegate ready)
{
    button.displayFlags = PictureOptions::kHiddenWhileEmpty;
    button.setOldSize(button.getContentSize());
    button.targetFitMode = PictureOptions::TargetFit::Inside;
    button.setDefaultImageDownloadFolder("outfit", "default");
    button.setURLAndVersion(address, DynamicButton::kNoVersion, false);
    // Set before the download starts, so the callback is in place however soon the picture comes.
    button.onImageReady = ready;
    button.startDownload();
}

} // namespace velloquin::nuf_popup_parts
