#pragma once

#include "Layouts/PopupScenes/Tutorials/VideoPlayerPopupData.h"

#include <string>
#include <utility>
#include <vector>

namespace velloquin {

/// The pages of a paged video popup, the new player's welcome or a video tour: a clip, a title, a body and a button
/// label each. The texts are keys.
class PagedVideoPopupData : public VideoPlayerPopupData {
public:
    /// What one page shows.
    struct Page {
        std::string video;
        std::string title;
        std::string body;
        std::string button;
    };

    /// Reads the generic popup's keys, the clip's size and looping and the pages' lists; the first page's video and
    /// title become the popup's.
    void parseJson(const GameJSONValue& json) override;

    /// As many as there are videos.
    int pageCount() const { return static_cast<int>(videoFileNames.size()); }
    /// Page `index`, empty outside the pages; a list shorter than the videos leaves its last pages without that text.
    Page page(int index) const;

    // The page lists' accessors, virtual and in this order after the generic popup data's; a setter replaces the
    // whole list.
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
