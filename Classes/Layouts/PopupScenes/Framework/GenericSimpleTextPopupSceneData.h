/*
 * Holds a dialog's message with the texts and handlers of its buttons. On entering, the popup
 * offers each non-empty text to the footer as a button, and a tap on that button comes back here
 * for the handler.
 */
#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// The text and buttons of a `GenericSimpleTextPopup`. A button without a text is left out, and one without a handler
/// closes the popup.
class GenericSimpleTextPopupSceneData : public GenericPopupSceneData {
public:
    void parseJson(const GameJSONValue& json) override;

    const std::string& getBody() const { return body; }
    void setBody(std::string text) { body = std::move(text); }

    const std::string& getBtn1Text() const { return btn1Text; }
    // Texts are to be filled from the first button up: with this one empty and the second set, a
    // footer with no buttons yet refuses index 2, as its count is still 0.
    void setBtn1Text(std::string text) { btn1Text = std::move(text); }
    const std::string& getBtn2Text() const { return btn2Text; }
    void setBtn2Text(std::string text) { btn2Text = std::move(text); }
    const std::string& getBtn3Text() const { return btn3Text; }
    void setBtn3Text(std::string text) { btn3Text = std::move(text); }

    // Looked up at the moment of the tap, so a handler set while the dialog is open still counts.
    // The back key uses it even when button 1 has no text.
    const TapHandler& getBtn1Handler() const { return btn1Handler; }
    void setBtn1Handler(TapHandler handler) { btn1Handler = std::move(handler); }
    const TapHandler& getBtn2Handler() const { return btn2Handler; }
    void setBtn2Handler(TapHandler handler) { btn2Handler = std::move(handler); }
    const TapHandler& getBtn3Handler() const { return btn3Handler; }
    void setBtn3Handler(TapHandler handler) { btn3Handler = std::move(handler); }

private:
    std::string body;
    std::string btn1Text;
    std::string btn2Text;
    std::string btn3Text;
    TapHandler btn1Handler;
    TapHandler btn2Handler;
    TapHandler btn3Handler;
};

} // namespace velloquin
