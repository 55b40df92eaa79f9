#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"
#include "UI/Pictures/DynamicButton.h"

#include <array>
#include <string>

namespace velloquin {

/// What the new player's popups share.
namespace nuf_popup_parts {

/// Defines footer button n for each label that is not empty: the label is a text key, shown localized and in the
/// capitals of the player's language.
void defineButtons(GenericPopupSceneData& data, const std::array<std::string, 3>& labels,
                   const std::array<TapHandler, 3>& handlers, FooterButtonOptions options);

/// Loads a picture of the content server into the button, fitted inside its area and hidden until it has come.
void loadPicture(DynamicButton& button, const std::string& address, DynamicButton::ImageDelegate ready);

} // namespace nuf_popup_parts

} // namespace velloquin
