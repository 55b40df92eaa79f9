#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <array>
#include <string>

namespace velloquin {

struct FooterButtonOptions {
    /// A tap also disables every footer button.
    bool disableAllOnTap = false;
    bool spinnerWhenDisabled = false;
    /// The button is shown even though it has no handler.
    bool showWithoutHandler = false;
};

/// The header and footer of a `GenericPopup`. Its texts may be keys or plain text.
class GenericPopupSceneData : public SceneDataBase {
public:
    /// Only stored: the panel takes the height of its rows.
    enum class PopupHeight : int { Large = 0, Medium = 1, Small = 2 };

    struct FooterButton {
        std::string label;
        TapHandler handler;
        FooterButtonOptions options;

        bool isDefined() const { return handler || options.showWithoutHandler; }
    };

    void parseJson(const GameJSONValue& json) override;

    void setText(std::string titleText, std::string alertText = {}, std::string infoText = {});

    /// Defines footer button 1, 2 or 3. Refused, with false, when the button before it is undefined or when it would
    /// have no handler and is not to be shown without one.
    bool setupButtonByIndex(int index, std::string label, TapHandler handler, FooterButtonOptions options = {});
    /// Whether button 1, 2 or 3 has a handler.
    bool hasButtonAtIndex(int index) const;
    int getButtonCount() const;
    const FooterButton& getButtonAtIndex(int index) const { return buttons_.at(index - 1); }

    /// Called, with no node, when the close button or the back key closes the popup.
    const TapHandler& getCloseHandler() const { return closeHandler; }
    void setCloseHandler(TapHandler handler) { closeHandler = std::move(handler); }
    /// For subclasses of the popup.
    const TapHandler& getSecondaryHandler() const { return secondaryHandler; }
    void setSecondaryHandler(TapHandler handler) { secondaryHandler = std::move(handler); }
    PopupHeight getPopupSize() const { return popupSize; }
    void setPopupSize(PopupHeight size) { popupSize = size; }
    bool getShowCloseButton() const { return showCloseButton; }
    void setShowCloseButton(bool shown) { showCloseButton = shown; }

    std::string title;
    /// The first row of the body, when not empty.
    std::string alert;
    /// Stands in the footer when there are no buttons.
    std::string info;
    /// The least room above and below the panel, in pixels; 0 for the default.
    int phonePaddingOverride = 0;
    int tabletPaddingOverride = 0;

private:
    std::array<FooterButton, 3> buttons_;
    TapHandler closeHandler;
    TapHandler secondaryHandler;
    PopupHeight popupSize = PopupHeight::Large;
    bool showCloseButton = true;
};

} // namespace velloquin
