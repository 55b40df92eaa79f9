#pragma once

#include "Layouts/PopupScenes/Tutorials/VideoPlayerPopupData.h"

#include <string>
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
    int pageCount() const { return static_cast<int>(videoFileNames_.size()); }
    /// Page `index`, empty outside the pages; a list shorter than the videos leaves its last pages without that text.
    Page page(int index) const;

    const std::vector<std::string>& getBodyTextLines() const { return bodyTextLines_; }

private:
    std::vector<std::string> btnTextLines_;
    std::vector<std::string> titleTextLines_;
    std::vector<std::string> bodyTextLines_;
    std::vector<std::string> videoFileNames_;
};

} // namespace velloquin
