#pragma once

#include "Engine/Base/Ref.h"
#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velloquin {

class ScalableImageLayout;
class ScrollCell;
class StoryDataObject;
class StoryElementDataObject;

/// The body of the article popup: the story's article elements as cards, spacers, feature pictures that size
/// themselves, and the story's footer, in a vertical list.
///
/// Feature pictures that set their own size are downloaded first; the body is built when the last has arrived or
/// failed, and a picture that failed is left out.
class StoriesLayout : public PlacableLayout {
public:
    explicit StoriesLayout(int storyId);

    void onEnter() override;
    void onExit() override;
    void parseLayout() override;
    std::string getObjectType() const override { return "StoriesLayout"; }
    std::int64_t getObjectDataId() const override { return storyId; }

    void fillLayout();
    void loadCell(ScrollCell* cell);
    void downloadImageDone();
    void onImageClicked(engine::Node* sender);

    bool getHasScalebleImg() const { return hasScalebleImg; }
    void setHasScalebleImg(bool has) { hasScalebleImg = has; }

    /// 2 for a story whose footer enters its event or that has no shop page, else 1.
    static int articleModeOf(const StoryDataObject& story);

private:
    /// Marks a spacer cell in the cell map.
    static constexpr int kSpacerCell = -1000;

    void preparePictures(const StoryDataObject& story);
    void buildWhenReady();
    /// The node of one element, or null when it shows nothing.
    engine::Node* buildElement(const StoryDataObject& story, int elementIndex, int articleMode, bool direct);
    engine::Node* placePicture(int pictureIndex);

    int storyId;
    bool hasScalebleImg = false;
    bool built = false;
    /// Cell index -> the indexes of the article elements that the cell shows.
    std::map<int, std::vector<int>> cellMap;
    std::vector<engine::Ref<ScalableImageLayout>> pictures;
    std::vector<bool> pictureUsed;
    /// The feature element's number -> the link that its picture opens, and the title of the page.
    std::map<int, std::pair<std::string, std::string>> pictureLinks;
    /// Article element index -> index into `pictures`.
    std::map<int, int> pictureOfElement;
    int pendingDownloads = 0;
};

} // namespace velloquin
