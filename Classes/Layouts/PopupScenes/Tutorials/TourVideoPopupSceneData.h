#pragma once

#include "Layouts/PopupScenes/Tutorials/VideoPlayerPopupData.h"

#include <string>
#include <vector>

namespace velloquin {

/// The pages of a video tour: a clip, a title, a body and a button label each. The texts are keys.
class TourVideoPopupSceneData : public VideoPlayerPopupData {
public:
    TourVideoPopupSceneData();

    void parseJson(const GameJSONValue& json) override;

    virtual const std::vector<std::string>& getBtnTextLines() const { return btnTextLines; }
    virtual void setBtnTextLines(std::vector<std::string> lines) { btnTextLines = std::move(lines); }
    virtual const std::vector<std::string>& getTitleTextLines() const { return titleTextLines; }
    virtual void setTitleTextLines(std::vector<std::string> lines) { titleTextLines = std::move(lines); }
    virtual const std::vector<std::string>& getBodyTextLines() const { return bodyTextLines; }
    virtual void setBodyTextLines(std::vector<std::string> lines) { bodyTextLines = std::move(lines); }
    virtual const std::vector<std::string>& getVideoFileNames() const { return videoFileNames; }
    virtual void setVideoFileNames(std::vector<std::string> names) { videoFileNames = std::move(names); }

    /// The size of the title and body rows.
    engine::Size textRowSize;

private:
    std::vector<std::string> btnTextLines;
    std::vector<std::string> titleTextLines;
    std::vector<std::string> bodyTextLines;
    std::vector<std::string> videoFileNames;
};

} // namespace velloquin
