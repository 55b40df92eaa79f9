#pragma once

#include "Layouts/Framework/SceneDataBase.h"

namespace velloquin {

/// The story that the article popup shows.
class ArticleLevelTwoPopupSceneData : public SceneDataBase {
public:
    int getModuleDataId() const { return moduleDataId; }
    void setModuleDataId(int storyId) { moduleDataId = storyId; }

    /// The launch popup that carried the story; above 0 the view is reported.
    int getnewsId() const { return newsId; }
    void setnewsId(int id) { newsId = id; }

    /// The close button steps back to the popup below instead of closing them all.
    bool getReturnToClanSearch() const { return returnToClanSearch; }
    void setReturnToClanSearch(bool returns) { returnToClanSearch = returns; }

private:
    bool returnToClanSearch = false;
    int newsId = -1;
    int moduleDataId = -1;
};

} // namespace velloquin
