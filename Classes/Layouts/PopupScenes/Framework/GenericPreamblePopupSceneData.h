/*
 * Carries what an introductory popup shows in its body, filled through setters and read once when
 * the popup enters; the header and footer stay with the base class.
 */
#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// The rows of a `GenericPreamblePopup`. Its texts are shown as given.
class GenericPreamblePopupSceneData : public GenericPopupSceneData {
public:
    const std::string& getImage() const { return image; }
    void setImage(std::string url) { image = std::move(url); }
    int getVersion() const { return version; }
    void setVersion(int imageVersion) { version = imageVersion; }

    /// The title under the picture, not the header's.
    const std::string& getTitle() const { return rowTitle_; }
    // The base's public title is left alone. JSON parsing is inherited unchanged, so a "title"
    // read from there goes to the header and not to this row.
    void setTitle(std::string text) { rowTitle_ = std::move(text); }
    const std::string& getBody() const { return body; }
    void setBody(std::string text) { body = std::move(text); }

    const std::string& getBtnText() const { return btnText; }
    void setBtnText(std::string text) { btnText = std::move(text); }
    const TapHandler& getLaunchHandler() const { return launchHandler; }
    void setLaunchHandler(TapHandler handler) { launchHandler = std::move(handler); }

private:
    std::string image;
    int version = 0;
    std::string rowTitle_;
    std::string body;
    std::string btnText;
    // Kept apart from the footer's numbered buttons, so it does not count in getButtonCount().
    TapHandler launchHandler;
};

} // namespace velloquin
