#pragma once

#include "Layouts/PopupScenes/Tutorials/VideoPlayerPopupData.h"

#include <string>
#include <vector>

namespace velloquin {

/// The pages of the new player's welcome: a clip, a title, a body and a button label each. The texts are keys.
class NufLaunchPopupSceneData : public VideoPlayerPopupData {
public:
    void parseJson(const GameJSONValue& json) override;

    virtual const std::vector<std::string>& getBtnTextLines() const { return btnTextLines; }
    virtual void setBtnTextLines(std::vector<std::string> lines) { btnTextLines = std::move(lines); }
    virtual const std::vector<std::string>& getTitleTextLines() const { return titleTextLines; }
    virtual void setTitleTextLines(std::vector<std::string> lines) { titleTextLines = std::move(lines); }
    virtual const std::vector<std::string>& getBodyTextLines() const { return bodyTextLines; }
    virtual void setBodyTextLines(std::vector<std::string> lines) { bodyTextLines = std::move(lines); }
    virtual const std::vector<std::string>& getVideoFileNames() const { return videoFileNames; }
    virtual void setVideoFileNames(std::vector<std::string> names) { videoFileNames = std::move(names); }

private:
    std::vector<std::string> btnTextLines;
    std::vector<std::string> titleTextLines;
    std::vector<std::string> bodyTextLines;
    std::vector<std::string> videoFileNames;
};

} // namespace velloquin
